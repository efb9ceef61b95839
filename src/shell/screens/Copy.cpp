/*
 * Chooses the shell's error texts by comparing Copy::LANG with a fixed table at each call, so a
 * language change affects later calls only.
 */
#include "shell/screens/Copy.h"

#include "runtime/base/Text.h"

namespace shell {

namespace {

struct ErrorTexts {
    std::string_view language;
    std::string_view defaultError;
    std::string_view tryAgain;
};

// English must stay first: currentTexts() falls back to entry 0.
constexpr ErrorTexts TEXTS[] = {
    {Copy::EN, "This content doesn't seem to be working.", "Try again"},
    {Copy::CY, "Mae'n ymddangos nad yw'r cynnwys yma'n gweithio.", "Triwch eto"},
    {Copy::GD, "Chan eil seo ag obair an-dràsta.", "Feuch a-rithist"},
    {Copy::GA, "Is cosúil nach bhfuil an t-inneachar seo ag feidhmiú.", "Triail arís é"},
};

const ErrorTexts& currentTexts()
{
    for (const auto& texts : TEXTS) {
        if (texts.language == Copy::LANG)
            return texts;
    }
    return TEXTS[0];
}

} // namespace

// Without "-gb", find() gives npos and the whole code stays: "en-us" matches no entry and gets
// English.
void Copy::setLanguage(std::string_view lang)
{
    const auto code = runtime::toLower(lang);
    LANG = code.substr(0, code.find("-gb"));
}

std::string_view Copy::DEFAULT_ERROR()
{
    return currentTexts().defaultError;
}

std::string_view Copy::TRY_AGAIN()
{
    return currentTexts().tryAgain;
}

} // namespace shell
