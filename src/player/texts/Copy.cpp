/*
 * Keeps one table of translations for the whole process and looks in it at each call, so a
 * translation shows from the next call on and a key that is absent gives English.
 */
#include "player/texts/Copy.h"

#include <array>
#include <map>

namespace player {

namespace {

std::map<std::string, std::string, std::less<>> translations;

} // namespace

std::string CopyEntry::operator()() const
{
    const auto found = translations.find(_key);
    return found == translations.end() ? std::string(_english) : found->second;
}

std::string Copy::getVolumeCopy(int step)
{
    static constexpr std::array STEPS{audioToolTipVolume1, audioToolTipVolume2, audioToolTipVolume3,
        audioToolTipVolume4, audioToolTipVolume5, audioToolTipVolume6, audioToolTipVolume7, audioToolTipVolume8,
        audioToolTipVolume9, audioToolTipVolume10, audioToolTipVolume11};
    // Step 1 is at index 0; steps 0 and 12 fall outside and give an empty text.
    return step >= 1 && step <= std::ssize(STEPS) ? STEPS[step - 1]() : "";
}

void Copy::translate(std::string_view key, std::string_view text)
{
    translations[std::string(key)] = text;
}

void Copy::reset()
{
    translations.clear();
}

} // namespace player
