#pragma once

#include "support/ScriptedAdaptive.h"
#include "support/ScriptedHttp.h"
#include "support/ScriptedMedia.h"

namespace support {

enum class Delivery { Rtmp, Adaptive, Mp4, Mp3 };

/// One item of a scripted playlist, and what media selection says of it.
struct ScriptedItem {
    /// Its version id, which is part of every stream name and media URL too.
    std::string id = "p01";
    std::string kind = "programme";
    Delivery delivery = Delivery::Rtmp;
    double durationS = 60;
    /// Over adaptive HTTP a live item can be rewound.
    bool live = false;
    bool simulcast = false;
    /// In fail-over order.
    std::vector<std::string> suppliers = {"first", "second"};
    /// The rungs of an RTMP item. Other items have the first alone.
    std::vector<int> kbps = {800};
    std::string captionsUrl;
    /// When given, the authorisation lives so many seconds. Only one of 1400 or more is renewed.
    int authLifeS = 0;
    /// More children for the playlist's item, such as "<guidance>...</guidance>".
    std::string extraXml;
};

/// All of the broadcaster's servers on virtual time: playlists, media selection, the network status file, page
/// statistics and the suppliers' media. Declare it after the clock, the deployment and the network.
///
///     const auto url = origin.publish({{.id = "ident", .kind = "ident", .durationS = 5}, {}});
///     origin.cdn("first").lacks();
///     ... load `url`, with `origin.mediationUrl()` or any template on the deployment's selection host ...
///     clock.advance(70s);
class ScriptedOrigin {
public:
    explicit ScriptedOrigin(ScriptedHttp& http);

    /// Everything of the items then plays. Gives the playlist's URL, which is a new one each time.
    std::string publish(const std::vector<ScriptedItem>& items = {{}}, std::string_view extraXml = "");
    /// The media selection template, with its "{id}" and "{filter}".
    std::string mediationUrl() const;
    /// In place of the item's media, until it is published again.
    void answerSelection(const std::string& id, HttpAnswer answer);
    /// With an error such as "geolocation".
    void refuseSelection(const std::string& id, std::string_view errorId);
    /// Decides what a probe of the status file finds, and nothing else.
    void setNetworkUp(bool up);

    /// The RTMP and file server of a supplier.
    ScriptedServer& cdn(std::string_view supplier) { return media.server(hostOf(supplier)); }
    /// Every media address of the supplier holds it.
    static std::string hostOf(std::string_view supplier);

    /// The ids that media selection was asked for, in order.
    const std::vector<std::string>& selections() const { return _selections; }
    /// How many playlist, selection, probe and media requests there have been. Hanging up is not one.
    std::size_t requestCount() const;

    ScriptedMedia media;
    ScriptedAdaptive adaptive;

private:
    void serveMedia(const ScriptedItem& item);
    HttpAnswer select(const runtime::HttpRequest& request);

    ScriptedHttp& _http;
    std::map<std::string, HttpAnswer> _selectionAnswers;
    std::vector<std::string> _selections;
    int _playlistCount = 0;
};

} // namespace support
