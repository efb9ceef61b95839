#pragma once

#include "player/records/Data.h"

namespace player {

struct PlaylistItemKind {
    static constexpr std::string_view ADVERT = "advert";
    static constexpr std::string_view AUDIO = "audio";
    static constexpr std::string_view DEPRECATED_RADIO_PROGRAMME = "radioProgramme";
    static constexpr std::string_view IDENT = "ident";
    static constexpr std::string_view PROGRAMME = "programme";
    static constexpr std::string_view WARNING = "warning";
    static constexpr std::array PROGRAMME_ITEM_KINDS{PROGRAMME, AUDIO, DEPRECATED_RADIO_PROGRAMME};
};

/// The item that is playing or about to play. It reads the library's `Item` and `ItemInfo` alike.
struct PlaylistItemInfo final : Data {
    explicit PlaylistItemInfo(const runtime::Value& source = nullptr);

    OptionalText kind;
    bool isLive = false;
    bool isLiveRewind = false;
    OptionalText captionsUrl;
    bool canPause = false;
    /// Seconds.
    double duration = runtime::NaN;
    OptionalText identifier;
    bool simulcast = false;
    /// Hosts know it under this spelling.
    OptionalText mediatorIdentifer;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

/// What kind of media is current.
struct MediaInfo final : Data {
    static constexpr std::string_view TYPE_SIMULCAST = "simulcast";
    static constexpr std::string_view TYPE_WEBCAST = "webcast";
    static constexpr std::string_view TYPE_ON_DEMAND = "on.demand";
    static constexpr std::array AUDIO_ITEM_KINDS{
        PlaylistItemKind::AUDIO, PlaylistItemKind::DEPRECATED_RADIO_PROGRAMME, PlaylistItemKind::WARNING};

    static bool isAudioKind(std::string_view kind);
    /// By the record's "kind".
    static bool isAudio(const runtime::Value& record);

    explicit MediaInfo(const runtime::Value& source = nullptr);

    std::string_view type() const;
    bool audio() const { return kind && isAudioKind(*kind); }
    /// Media on demand can always pause, whatever was set.
    bool canPause() const { return !live || (liveRewind && _canPause); }
    void setCanPause(bool canPause) { _canPause = canPause; }

    OptionalText kind;
    bool live = false;
    bool liveRewind = false;
    bool simulcast = false;
    /// Seconds.
    double duration = runtime::NaN;
    bool subtitled = false;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;

    bool _canPause = false;
};

} // namespace player
