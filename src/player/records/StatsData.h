/*
 * Keeps the vocabulary of usage beacons next to the record that supplies their values. The text
 * members start from the constants or empty, so a record built without a source is already usable,
 * and parsing then replaces what the source provides.
 */
#pragma once

#include "core/Version.h"
#include "player/records/Data.h"

namespace player {

/// What identifies the player in usage beacons, where they go and whether they are sent.
struct StatsData final : Data {
    static constexpr std::string_view APP_NAME = "Pellmora";
    static constexpr std::string_view APP_TYPE = "web";
    static constexpr std::string_view DAX_TYPE = "hidden";
    static constexpr std::string_view MEDIAPLAYER_TYPE = "video";
    static constexpr std::string_view DEFAULT_COUNTER_NAME = "vantor.player.page";
    // This is a plain word, not an address, so code that needs to know whether a playlist was
    // given has to compare with it rather than test for empty.
    static constexpr std::string_view DEFAULT_PLAYLIST_URL = "unknown";

    // These names differ from the keys that `doParse` reads: a source says "appName" where the
    // constant here says "app_name".
    static constexpr std::string_view FIELD_COUNTER_NAME = "name";
    static constexpr std::string_view FIELD_DAX_TYPE = "ns_type";
    static constexpr std::string_view FIELD_APP_NAME = "app_name";
    static constexpr std::string_view FIELD_APP_TYPE = "app_type";
    static constexpr std::string_view FIELD_APP_VERSION = "app_version";
    static constexpr std::string_view FIELD_MEDIAPLAYER_NAME = "mediaplayer_name";
    static constexpr std::string_view FIELD_MEDIAPLAYER_TYPE = "mediaplayer_type";
    static constexpr std::string_view FIELD_MEDIAPLAYER_VERSION = "mediaplayer_version";
    static constexpr std::string_view FIELD_CONTROL_ID = "control_id";
    static constexpr std::string_view FIELD_ACTION_TYPE = "action_type";
    static constexpr std::string_view FIELD_PLAYLIST_URL = "playlist_url";

    static constexpr std::string_view ACTION_CLICK = "click";
    static constexpr std::string_view ACTION_KEY_PRESS = "key_press";
    static constexpr std::string_view ACTION_DOUBLE_CLICK = "double_click";
    static constexpr std::string_view ACTION_DRAG = "drag";

    explicit StatsData(const runtime::Value& source = nullptr);

    // Braces are needed here, since a string view converts to a string only explicitly and `=`
    // would not compile.
    std::string counterName{DEFAULT_COUNTER_NAME};
    std::string appName{APP_NAME};
    std::string appType{APP_TYPE};
    // Starts as an empty text, not as unset; being optional, it can tell the two apart, which the
    // plain strings around it can't.
    OptionalText appVersion = "";
    std::string daxSessionID;
    /// Empty asks for the default.
    std::string daxBaseURL;
    std::string playlistURL{DEFAULT_PLAYLIST_URL};
    /// A source's "noTracking" can switch this off, but never on.
    bool daxReportingEnabled = true;
    // Starts equal to `appName` but is separate from it: a source that renames the app leaves this
    // one at `APP_NAME`.
    std::string mediaPlayerName{APP_NAME};
    std::string mediaPlayerType{MEDIAPLAYER_TYPE};
    std::string mediaPlayerVersion{core::common::Version::VERSION_STRING};

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
