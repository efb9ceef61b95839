/*
 * Answers HTTP requests with a stream computed from the requested name and from the public fields
 * as they stand at that moment. The manifest leads to the rungs, their bootstraps list fragments,
 * and a fragment's name is turned back into a bitrate and a number. Bootstraps and fragments work
 * from the same moving edge, so the lists and the available fragments change together.
 */
#include "runtime/adaptive/ScriptedCdn.h"

#include "runtime/adaptive/HdsBytes.h"
#include "runtime/base/Text.h"
#include "runtime/media/Amf.h"

#include <cmath>

using namespace runtime;
using support::HttpAnswer;

namespace {

const std::string ROOT = "http://cdn/";

// Rounds to the nearest millisecond, so 1.9996 s becomes 2000.
std::uint32_t msOf(double seconds)
{
    return toUint32(std::round(seconds * 1000));
}

} // namespace

ScriptedCdn::ScriptedCdn()
{
    // The handler captures this object's address, so the object must not move while requests can
    // still arrive.
    http.respond(ROOT, [this](const HttpRequest& request) { return answer(request.url.substr(ROOT.size())); });
}

std::vector<std::string> ScriptedCdn::takeFragmentRequests()
{
    std::vector<std::string> names;
    for (const auto& url : http.urls()) {
        if (contains(url, "Frag"))
            names.push_back(url.substr(ROOT.size()));
    }
    // This also drops the manifest and bootstrap requests, which are not returned.
    http.forgetRequests();
    return names;
}

HttpAnswer ScriptedCdn::answer(const std::string& name) const
{
    const int bitrate = toInt32(parseLeadingInteger(name));
    if (name == "index.f4m")
        return {.body = manifest({1500, 400, 800}, multiLevel), .delay = 10ms};
    if (name.ends_with(".f4m"))
        return {.body = manifest({bitrate}, false), .delay = 10ms};
    if (name.ends_with(".abst"))
        return {.body = bootstrap(bitrate), .delay = 10ms};
    // With a renumbering of 100, "800Seg1-Frag103" means fragment 3 at bitrate 800.
    return fragment(bitrate, toInt32(parseNumber(split(name, "Frag").at(1))) - renumbering);
}

std::string ScriptedCdn::manifest(const std::vector<int>& bitrates, bool links) const
{
    std::string text = dvr ? "<dvrInfo windowDuration='" + numberText(window) + "'/>" : "";
    const auto metadata = hds::base64(encodeAmf({"onMetaData", Value::record({{"width", 640}, {"height", 360}})}));
    for (const int bitrate : bitrates) {
        std::string rung = "<media bitrate='@' href='@.f4m'/>";
        if (!links) {
            rung = "<media bitrate='@' url='@' bootstrapInfoId='@'><metadata>" + metadata + "</metadata></media>";
            rung += inlineBootstraps ? "<bootstrapInfo id='@'>" + hds::base64(bootstrap(bitrate)) + "</bootstrapInfo>"
                                     : "<bootstrapInfo id='@' url='@.abst'/>";
        }
        // Base64 has no '@', so the replacement leaves the embedded metadata and bootstrap intact.
        text += replaceAll(rung, "@", numberText(bitrate));
    }
    return "<manifest>" + text + "</manifest>";
}

std::string ScriptedCdn::bootstrap(int bitrate) const
{
    const double each = fragmentDurations.at(bitrate);
    // With the edge at 36601, a window of 600 and fragments of 2 s, first is floor(36001 / 2) =
    // 18000 and end is 36600. The list then starts with number 18001 at 36000 s and leaves out the
    // fragment still being made.
    const double first = live ? std::floor((edge() - window) / each) : 0;
    const double end = live ? std::floor(edge() / each) * each : duration;
    const bool goesOn = live && !(endsAtLastEdge && edge() == lastEdge);
    const auto number = toUint32(first + 1 + renumbering);
    return hds::BootstrapSketch{{{number, msOf(first * each + retiming), msOf(each)}}, msOf(end + retiming), goesOn}
        .bytes();
}

HttpAnswer ScriptedCdn::fragment(int bitrate, int number) const
{
    const double each = fragmentDurations.at(bitrate);
    const double end = number * each;
    // A fragment stays available for 4 s after its end leaves the window, which helps a player
    // whose list is slightly old.
    if (live && (end > edge() || end < edge() - window - 4))
        return {.status = 404};
    // One piece is what the link carries in a twentieth of a second: 20000 kbit/s gives 125000
    // bytes every 50 ms.
    return {.body = hds::fragment(msOf(end - each), msOf(each), bitrate),
        .pieceBytes = static_cast<std::size_t>(linkKbps * 1000 / 8 / 20),
        .pieceInterval = 50ms};
}

double ScriptedCdn::edge() const
{
    return std::min(lastEdge, FIRST_EDGE + Seconds(Loop::current().now()).count());
}
