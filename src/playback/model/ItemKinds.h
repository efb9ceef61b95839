#pragma once

#include <array>
#include <string_view>

namespace playback {

/// Kinds of playlist items, the ids of their alternate versions, and reasons for having none.
struct ItemKinds {
    static constexpr std::string_view ADVERT = "advert";
    static constexpr std::string_view ALTERNATE_DEFAULT = "default";
    static constexpr std::string_view ALTERNATE_GUIDANCE_FREE = "guidanceFree";
    static constexpr std::string_view ALTERNATE_SIGNED = "signed";
    static constexpr std::string_view AUDIO = "audio";
    static constexpr std::string_view CONTENT = "content";
    static constexpr std::string_view DEPRECATED_RADIO_PROGRAMME = "radioProgramme";
    static constexpr std::string_view ENDBOARD = "endboard";
    static constexpr std::string_view IDENT = "ident";
    static constexpr std::string_view IMAGE = "image";
    static constexpr std::string_view NO_MEDIA = "noMedia";
    static constexpr std::string_view NO_REASON = "noReason";
    static constexpr std::string_view POST_AVAILABILITY = "postAvailability";
    static constexpr std::string_view POST_LIVE_AVAILABILITY = "postLiveAvailability";
    static constexpr std::string_view PRE_AVAILABILITY = "preAvailability";
    static constexpr std::string_view PROGRAMME = "programme";
    static constexpr std::string_view REGION_RESTRICTION = "regionRestriction";
    static constexpr std::string_view SIMULCAST_OFF_AIR = "offAir";
    static constexpr std::string_view WARNING = "warning";

    static constexpr std::array PLAYABLE_ITEM_KINDS{PROGRAMME, AUDIO, DEPRECATED_RADIO_PROGRAMME, IDENT, WARNING};
    static constexpr std::array PROGRAMME_ITEM_KINDS{PROGRAMME, AUDIO, DEPRECATED_RADIO_PROGRAMME};
    static constexpr std::array AUDIO_ITEM_KINDS{AUDIO, DEPRECATED_RADIO_PROGRAMME};

    static bool isPlayable(std::string_view kind);
    static bool isProgramme(std::string_view kind);
    static bool isAudio(std::string_view kind);
};

struct AvailabilityClass {
    static constexpr std::string_view LIVE_REWIND = "liverewind";
    static constexpr std::string_view ON_DEMAND = "ondemand";
    static constexpr std::string_view PSEUDO_ON_DEMAND = "pseudo-ondemand";
};

/// Why a playlist has no items.
struct PlaylistProviderNoItemReasons {
    static constexpr std::string_view NO_MEDIA = "noMedia";
    static constexpr std::string_view NO_PLAYABLE_ITEMS = "noPlayableItems";
    static constexpr std::string_view NO_REASON = "noReason";
    static constexpr std::string_view POST_AVAILABILITY = "postAvailability";
    static constexpr std::string_view POST_LIVE_AVAILABILITY = "postLiveAvailability";
    static constexpr std::string_view PRE_AVAILABILITY = "preAvailability";
    static constexpr std::string_view REGION_RESTRICTION = "regionRestriction";
    static constexpr std::string_view SIMULCAST_OFF_AIR = "offAir";
};

} // namespace playback
