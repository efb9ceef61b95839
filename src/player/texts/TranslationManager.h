#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class XmlNode;
}

namespace player {

class VantorURLLoader;

/// Sets the `Locale` and fills `Copy` from a translation file, once, before any view exists.
class TranslationManager : public runtime::EventDispatcher {
public:
    static constexpr auto LOAD_TIMEOUT_MILLISECS = 2000ms;

    /// Raises `Event::COMPLETE` once whatever happens, and before returning when there is nothing to
    /// fetch. "{lang}" in the path stands for the language; an empty path means the deployment's.
    void init(std::string_view path, std::string_view lang);
    void destroy();
    /// Reads the root's `message` elements, and completes.
    void applyTranslationXML(const runtime::XmlNode& document);

protected:
    virtual std::shared_ptr<VantorURLLoader> createLoader();

private:
    void onLoaded();
    void giveUp(std::string_view reason);
    void complete();

    std::shared_ptr<VantorURLLoader> _loader;
    runtime::Timeout _timeout;
    std::string _languageUrl;
};

} // namespace player
