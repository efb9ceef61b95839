#pragma once

#include "player/records/Data.h"

namespace player {

/// The state of a cast device, as the host reports it.
struct ChromecastInfo final : Data {
    static constexpr std::string_view BUFFERING = "BUFFERING";
    static constexpr std::string_view PLAYING = "PLAYING";
    static constexpr std::string_view PAUSED = "PAUSED";
    static constexpr std::string_view IDLE = "IDLE";
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::string_view CONNECTING = "CONNECTING";
    static constexpr std::string_view STOPPED = "STOPPED";
    static constexpr std::string_view FINISHED = "FINISHED";
    /// The player's own state, while it waits for the host to cast.
    static constexpr std::string_view ATTEMPTING_CAST = "ATTEMPTING_CAST";

    explicit ChromecastInfo(const runtime::Value& source = nullptr);

    bool casting = false;
    bool available = false;
    OptionalText lastStateUpdate;
    /// Seconds.
    double lastCurrentTimeUpdate = runtime::NaN;
    OptionalText id;
    bool subtitlesEnabled = false;
    double floatVolume = runtime::NaN;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
