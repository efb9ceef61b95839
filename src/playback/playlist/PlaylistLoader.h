#pragma once

#include "playback/playlist/PlaylistParser.h"
#include "playback/playlist/XMLLoader.h"

namespace playback {

/// Turns a URL into `PlaylistProviderEvent`s, or into one `InternalErrorEvent`.
class PlaylistLoader final : public runtime::EventDispatcher, public ILoaderResponder {
public:
    explicit PlaylistLoader(std::shared_ptr<const PlaylistOptions> options);

    /// A URL that is not allowed is refused inside this call, without a request.
    void load(std::optional<std::string_view> url);
    /// Reports the containers and then the playlist; or, with nothing to play, the playlist and then an error.
    void parseXMLPlaylist(const runtime::XmlNode& document);

    void onFault(const runtime::ErrorEvent& fault) override;
    void onResult(const runtime::Event& completion) override;
    /// Abandons a load without a report.
    void destroy() override;

private:
    void onCreated() override;
    void fail(std::int32_t code);

    PlaylistParser _parser;
    std::shared_ptr<XMLLoader> _xmlLoader;
    std::string _url;
};

} // namespace playback
