#pragma once

#include "runtime/base/Event.h"

namespace runtime {

/// Why adaptive playback failed. The comments mark the conditions that HDS can meet.
enum class MediaError {
    /// The server could not be reached, fell silent, answered with an error of its own, or sent a garbled fragment.
    Io = 1,
    Security,
    Async,
    Argument,
    /// A URL is neither http nor https.
    UrlSchemeInvalid,
    /// The server answered 4xx.
    HttpClientError,
    ElementLoadFailed,
    PluginVersionInvalid,
    PluginImplementationInvalid,
    SoundPlayFailed,
    ConnectionRejected,
    ConnectionApplicationInvalid,
    ConnectionFailed,
    ConnectionTimedOut,
    /// The media cannot be decoded.
    StreamPlayFailed,
    /// A fragment was lost after playback had begun, and the buffer has been played out.
    StreamNotFound,
    FileStructureInvalid,
    NoSupportedTrack,
    DrmUpdateFailed,
    DvrSubscriptionFailed,
    DvrContentOffline,
    DvrStreamInfoFailed,
    /// The manifest or its bootstrap is malformed, or lists nothing to play.
    ManifestInvalid,
};

class MediaErrorEvent : public Event {
public:
    static constexpr std::string_view MEDIA_ERROR = "mediaError";

    explicit MediaErrorEvent(MediaError error)
        : Event(MEDIA_ERROR)
        , _error(error)
    {
    }

    MediaError error() const { return _error; }

private:
    MediaError _error;
};

} // namespace runtime
