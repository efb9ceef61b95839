/*
 * Loads the translation file of one language and passes its messages on to Copy. Success, a failed
 * load and a passed time limit all end in complete(), which dispatches COMPLETE whether texts were
 * translated or stay English. That can happen within init() itself, so listeners must be added
 * before it is called.
 */
#include "player/texts/TranslationManager.h"

#include "player/loaders/VantorURLLoader.h"
#include "player/records/UIOptions.h"
#include "player/texts/Copy.h"
#include "player/texts/Locale.h"
#include "runtime/base/Log.h"
#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"

namespace player {

void TranslationManager::init(std::string_view path, std::string_view lang)
{
    const auto language = Language::validateLanguage(lang);
    if (!language)
        return complete();
    // Set before the load, so the locale keeps this code even when the load fails and the texts
    // stay English.
    Locale::setCode(*language);
    if (language == LocaleOption::DEFAULT_LANG)
        return complete();

    _languageUrl = runtime::replaceFirst(path.empty() ? LocaleOption::defaultPath() : path, "{lang}", *language);
    _timeout.start(LOAD_TIMEOUT_MILLISECS, {this, [this] { giveUp("timed out"); }});
    _loader = createLoader();
    _loader->setErrorFunction({this, [this] { giveUp("IOError"); }});
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &TranslationManager::onLoaded});
    _loader->load({.url = _languageUrl});
}

void TranslationManager::destroy()
{
    runtime::release(_loader);
    _timeout.cancel();
}

void TranslationManager::applyTranslationXML(const runtime::XmlNode& document)
{
    for (const auto* message : document.children("message", runtime::XmlNode::ANY_NAMESPACE)) {
        const auto content = message->stringForm();
        // A blank message keeps its English text, rather than being replaced by an empty one.
        if (const auto text = runtime::trim(content); !text.empty())
            Copy::translate(message->attributeText("name"), text);
    }
    complete();
}

std::shared_ptr<VantorURLLoader> TranslationManager::createLoader()
{
    return runtime::make<VantorURLLoader>();
}

void TranslationManager::onLoaded()
{
    // A file that cannot be read is left to the time limit.
    if (const auto document = runtime::parseXml(_loader->data()))
        applyTranslationXML(*document);
}

void TranslationManager::giveUp(std::string_view reason)
{
    runtime::trace("TranslationManager " + std::string(reason) + " attempting to load " + _languageUrl);
    runtime::trace("TranslationManager defaulting to English");
    complete();
}

void TranslationManager::complete()
{
    // The loader and the timer go first, so a time limit still running cannot end the same load
    // twice.
    destroy();
    dispatchEvent(runtime::Event(runtime::Event::COMPLETE));
}

} // namespace player
