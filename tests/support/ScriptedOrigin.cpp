/*
 * Turns scripted items into playlist and media selection XML and sets up the HTTP, adaptive and
 * streaming servers to match. `publish` registers an item's selection answer and its media before
 * it returns the playlist's URL. A later selection request arrives in `select`, which finds the
 * answer by the id in the URL's path. `answerSelection` writes to the same table, so the latest
 * answer for an id holds.
 */
#include "support/ScriptedOrigin.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"

#include <algorithm>

namespace support {

using namespace runtime;

namespace {

using Attributes = std::vector<std::pair<std::string_view, Value>>;

std::string setting(std::string_view key)
{
    return Deployment::current().text(key);
}

std::string playlistFolder()
{
    return "http://www." + Deployment::current().texts("domains.playlist").at(0) + "/playlists/";
}

std::string selectionSite()
{
    return "http://" + setting("hosts.mediaSelection") + "/";
}

std::string statusFile()
{
    return "http://" + setting("hosts.networkStatus") + "/dorvak/network_status.txt";
}

/// Leaves out the attributes that are empty, false or 0.
std::string element(const std::string& name, const Attributes& attributes, const std::string& children = "")
{
    auto xml = "<" + name;
    for (const auto& [key, value] : attributes) {
        if (value.truthy())
            xml += " " + std::string(key) + "=\"" + value.toText() + "\"";
    }
    return xml + ">" + children + "</" + name + ">";
}

std::string itemXml(const ScriptedItem& item)
{
    const bool rewindable = item.live && item.delivery == Delivery::Adaptive;
    // A live item passes a duration of 0, which `element` drops, so its XML carries no duration at
    // all.
    return element("item",
        {{"kind", item.kind}, {"identifier", item.id}, {"group", item.id}, {"live", item.live},
            {"liverewind", rewindable}, {"simulcast", item.simulcast}, {"duration", item.live ? 0 : item.durationS}},
        element("title", {}, item.id) + element("mediator", {{"identifier", item.id}}) + item.extraXml);
}

std::vector<int> rungsOf(const ScriptedItem& item)
{
    // With an empty `kbps` an RTMP item gets no media, while for the other deliveries `at` throws.
    return item.delivery == Delivery::Rtmp ? item.kbps : std::vector{item.kbps.at(0)};
}

std::string fileName(const ScriptedItem& item, int kbps)
{
    const std::map<Delivery, std::string> extensions{
        {Delivery::Rtmp, ".mp4"}, {Delivery::Adaptive, ".f4m"}, {Delivery::Mp4, ".mp4"}, {Delivery::Mp3, ".mp3"}};
    // The selection XML and `serveMedia` must agree on this name, or the media is not found. Item
    // "p01" at 800 kbps over RTMP gives "p01-800.mp4".
    return item.id + "-" + std::to_string(kbps) + extensions.at(item.delivery);
}

std::string connectionXml(const ScriptedItem& item, int kbps, std::size_t rank)
{
    const auto host = ScriptedOrigin::hostOf(item.suppliers[rank]);
    // `element` would leave out a priority of 0, so they count from 1: of the default suppliers,
    // "first" gets 1 and "second" gets 2.
    Attributes attributes{{"supplier", item.suppliers[rank]}, {"priority", rank + 1}};
    if (item.authLifeS > 0) {
        // The three attributes come together or not at all. Only the offset follows `authLifeS`;
        // the expiry time is a fixed text.
        attributes.insert(attributes.end(),
            {{"authString", "auth=token"}, {"authExpiresOffset", item.authLifeS},
                {"authExpires", "2015-06-15T13:00:00Z"}});
    }
    // The "mp4:" prefix does not hide the clip that `serveMedia` registers without it, because a
    // scripted server matches names against the end of the stream name.
    const auto place = item.delivery == Delivery::Rtmp
        ? Attributes{{"protocol", "rtmp"}, {"server", host}, {"application", item.live ? "live" : "ondemand"},
              {"identifier", "mp4:" + fileName(item, kbps)}}
        : Attributes{{"protocol", "http"}, {"href", "http://" + host + "/" + fileName(item, kbps)},
              {"transferFormat", item.delivery == Delivery::Adaptive ? "hds" : "plain"}};
    attributes.insert(attributes.end(), place.begin(), place.end());
    return element("connection", attributes);
}

std::string mediaXml(const ScriptedItem& item, int kbps)
{
    auto attributes = item.delivery == Delivery::Mp3
        ? Attributes{{"kind", "audio"}, {"type", "audio/mpeg"}, {"encoding", "mp3"}}
        : Attributes{{"kind", "video"}, {"type", "video/mp4"}, {"encoding", "h264"}, {"width", 640}, {"height", 360}};
    attributes.insert(attributes.end(),
        {{"bitrate", kbps}, {"expires", "2015-07-15T12:00:00Z"}, {"duration", item.live ? 0 : item.durationS}});

    std::string connections;
    for (std::size_t rank = 0; rank < item.suppliers.size(); ++rank)
        connections += connectionXml(item, kbps, rank);
    return element("media", attributes, connections);
}

std::string selectionXml(const std::string& children)
{
    const auto xmlns = "http://" + setting("mediaSelection.namespaceHost") + "/2008/mp/mediaselection";
    return element("mediaSelection", {{"xmlns", xmlns}}, children);
}

std::string selectionXml(const ScriptedItem& item)
{
    std::string media;
    for (const int kbps : rungsOf(item))
        media += mediaXml(item, kbps);
    if (!item.captionsUrl.empty()) {
        media += element("media", {{"service", "captions"}, {"kind", "captions"}, {"type", "application/ttaf+xml"}},
            element("connection", {{"protocol", "http"}, {"href", item.captionsUrl}}));
    }
    return selectionXml(media);
}

} // namespace

ScriptedOrigin::ScriptedOrigin(ScriptedHttp& http)
    : _http(http)
{
    // The responder keeps `this`, so the origin has to outlive the last selection request.
    _http.respond(selectionSite(), [this](const HttpRequest& request) { return select(request); });
    _http.answerPrefix("http://" + setting("hosts.pageStatistics") + "/", {});
    setNetworkUp(true);
}

std::string ScriptedOrigin::publish(const std::vector<ScriptedItem>& items, std::string_view extraXml)
{
    auto children = element("title", {}, "A playlist").append(extraXml);
    for (const auto& item : items) {
        children += itemXml(item);
        answerSelection(item.id, {.body = selectionXml(item)});
        serveMedia(item);
    }

    // The counter rises before use, so the first playlist is "1.xml" and the second "2.xml".
    // Earlier URLs keep their own playlists.
    const auto url = playlistFolder() + std::to_string(++_playlistCount) + ".xml";
    const auto xmlns = "http://" + setting("mediaSelection.namespaceHost") + "/2008/playlist";
    _http.answer(url, {.body = element("playlist", {{"xmlns", xmlns}}, children)});
    return url;
}

std::string ScriptedOrigin::mediationUrl() const
{
    return selectionSite() + "select/{id}{filter}";
}

void ScriptedOrigin::answerSelection(const std::string& id, HttpAnswer answer)
{
    _selectionAnswers[id] = std::move(answer);
}

void ScriptedOrigin::refuseSelection(const std::string& id, std::string_view errorId)
{
    // The error sits in the same root element as real media would, and replaces whatever answer
    // the id had.
    answerSelection(id, {.status = 403, .body = selectionXml(element("error", {{"id", errorId}}))});
}

void ScriptedOrigin::setNetworkUp(bool up)
{
    _http.answerPrefix(statusFile(), up ? HttpAnswer{.body = "status=up"} : HttpAnswer::unreachable());
}

std::string ScriptedOrigin::hostOf(std::string_view supplier)
{
    return std::string(supplier) + ".cdn.localhost";
}

std::size_t ScriptedOrigin::requestCount() const
{
    // Media requests include "close" entries, which are left out here. One playlist, one selection
    // and the media requests "connect", "play" and "close" make 1 + 1 + 2 = 4.
    const auto streamRequests =
        std::ranges::count_if(media.requests(), [](const auto& request) { return !request.starts_with("close"); });
    return _http.urls(playlistFolder()).size() + _selections.size() + _http.urls(statusFile()).size()
        + static_cast<std::size_t>(streamRequests) + adaptive.streams().size();
}

void ScriptedOrigin::serveMedia(const ScriptedItem& item)
{
    for (const int kbps : rungsOf(item)) {
        const auto name = fileName(item, kbps);
        const int width = item.delivery == Delivery::Mp3 ? 0 : 640;
        // Each rung goes to the adaptive server and to the suppliers' servers, whatever the item's
        // delivery. The width of 0 for MP3 makes the clip sound only.
        adaptive.serve(name, item.live ? AdaptiveProgramme::dvr() : AdaptiveProgramme::onDemand(item.durationS));
        for (const auto& supplier : item.suppliers) {
            cdn(supplier).serves(name,
                {.durationS = item.durationS, .live = item.live, .width = width, .kbps = static_cast<double>(kbps)});
        }
    }
}

HttpAnswer ScriptedOrigin::select(const HttpRequest& request)
{
    // Without the query and with a slash at the end, an id matches only as a whole path segment:
    // "/select/p01?x=1" becomes "/select/p01/", which holds "/p01/" but not "/p0/". If a path
    // holds several known ids, the first in sorted order wins.
    const auto path = request.url.substr(0, request.url.find('?')) + "/";
    for (const auto& [id, answer] : _selectionAnswers) {
        if (contains(path, "/" + id + "/")) {
            // Only an id with an answer is recorded, so a request that ends in 404 adds nothing to
            // `selections` or `requestCount`.
            _selections.push_back(id);
            return answer;
        }
    }
    return {.status = 404};
}

} // namespace support
