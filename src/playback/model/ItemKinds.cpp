#include "playback/model/ItemKinds.h"

#include <algorithm>

namespace playback {

bool ItemKinds::isPlayable(std::string_view kind)
{
    return std::ranges::count(PLAYABLE_ITEM_KINDS, kind) > 0;
}

bool ItemKinds::isProgramme(std::string_view kind)
{
    return std::ranges::count(PROGRAMME_ITEM_KINDS, kind) > 0;
}

bool ItemKinds::isAudio(std::string_view kind)
{
    return std::ranges::count(AUDIO_ITEM_KINDS, kind) > 0;
}

} // namespace playback
