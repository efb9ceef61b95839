/*
 * Starts real origins and checks them from outside, as a client would: shell commands run curl and
 * ffprobe against the addresses an origin gives out, and the tests compare the printed text. Error
 * output is part of that text, so a refused connection or an HTTP status is matched like any other
 * answer. The last two tests start the origin through its command-line tool instead, to check the
 * exit status and the clean-up.
 */
#include "support/Origin.h"

#include "support/Paths.h"
#include "support/RealTime.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using support::Origin;
using namespace testing;

/// What a shell command prints, run in the checkout's root.
std::string output(const std::string& command)
{
    std::string text;
    // The braces put the whole command behind the cd and under the redirection, so the result also
    // holds what curl and ffprobe write to standard error. The checks for "not found" or 404
    // depend on that.
    FILE* pipe = popen(("cd '" + support::sourceFolder() + "' && { " + command + "; } 2>&1").c_str(), "r");
    // The int keeps EOF apart from a byte of 0xFF, and appending single characters keeps the zero
    // bytes of a binary fragment.
    for (int character; (character = fgetc(pipe)) != EOF;)
        text += static_cast<char>(character);
    pclose(pipe);
    return text;
}

/// The answer's body or, when the request fails, its status. `body` makes it a POST.
std::string fetch(const std::string& url, const std::string& body = "")
{
    // With -f, a status of 400 or more gives an error line that ends in the status. -g and
    // --path-as-is send braces and dots as written.
    return output("curl -gsSf --path-as-is " + (body.empty() ? "" : "-d '" + body + "' ") + "'" + url + "'");
}

std::string streamsAt(const std::string& url)
{
    return output("ffprobe -v error -show_entries stream=codec_name,height -of csv=p=0 '" + url + "'");
}

// Reads four bytes, highest first: 00 00 01 2C gives 300. They are taken as unsigned, or a byte
// from 0x80 up would spread its sign over the number. An offset past the end throws.
unsigned numberAt(const std::string& bytes, std::size_t offset)
{
    unsigned number = 0;
    for (const unsigned char byte : bytes.substr(offset, 4))
        number = number << 8 | byte;
    return number;
}

std::string utcText(std::time_t time, const char* format)
{
    char text[32];
    std::tm fields;
    return {text, std::strftime(text, sizeof text, format, gmtime_r(&time, &fields))};
}

bool isRunning(int processId)
{
    std::string id, name, state;
    std::ifstream("/proc/" + std::to_string(processId) + "/stat") >> id >> name >> state;
    // A killed process keeps its entry as a zombie, state Z, until it is reaped, so that counts as
    // gone. Without an entry the reads fail and the state stays empty.
    return !state.empty() && state != "Z";
}

const std::string TOP_RUNG = "h264,720\naac\n";

TEST(LocalOrigin, ServesFilesAndRtmpStreams)
{
    const Origin origin;
    for (const auto* sample : {"progressive", "rtmp", "rtmp-live", "sync-progressive", "sync-rtmp"})
        EXPECT_EQ(streamsAt(origin.mediaUrl(sample)), TOP_RUNG) << sample;
    // The ffmpeg tool serves a client once, and then another takes its place.
    for (int client = 0; client < 2; ++client)
        EXPECT_EQ(streamsAt(origin.mediaUrl("rtmp-ffmpeg")), "h264,360\naac\n") << client;
    EXPECT_THAT(streamsAt(origin.mediaUrl("mp3")), StartsWith("mp3"));
    EXPECT_THAT(fetch(origin.mediaUrl("adaptive")),
        AllOf(HasSubstr("bitrate=\"400\""), HasSubstr("bitrate=\"800\""), HasSubstr("bitrate=\"1500\"")));
    EXPECT_EQ(fetch(origin.url("/dorvak/network_status.txt?cb=1")), "status=up");

    auto failover = origin.mediaUrl("failover");
    EXPECT_THAT(streamsAt(failover), HasSubstr("not found"));
    const auto first = origin.address(Origin::Cdn::Primary);
    failover.replace(failover.find(first), first.size(), origin.address(Origin::Cdn::Secondary));
    EXPECT_EQ(streamsAt(failover), TOP_RUNG);
}

TEST(LocalOrigin, LeadsFromAPlaylistThroughSelectionToTheMedia)
{
    const Origin origin;
    const auto settings = nlohmann::json::parse(std::ifstream(origin.deploymentPath()));
    const auto select = [&](const std::string& id, const std::string& constant) {
        // The proof is the SHA-1 of the constant followed by the id. sha1sum prints a file name
        // after the 40 hex digits, which is cut off.
        const auto proof = output("printf %s " + constant + id + " | sha1sum").substr(0, 40);
        return fetch("http://" + settings["hosts"]["mediaSelection"].get<std::string>()
            + "/pickwell/5/select/version/2.0/mediaset/any/vpid/" + id + "/atk/" + proof + "/asn/1/");
    };
    const std::string constant = settings["mediaSelection"]["requestProof"];

    for (const std::string sample : {"progressive", "mp3", "adaptive", "adaptive-live"}) {
        EXPECT_THAT(fetch(origin.playlistUrl(sample)), HasSubstr("<mediator identifier=\"" + sample + "\""));
        EXPECT_THAT(select(sample, constant), HasSubstr("href=\"" + origin.mediaUrl(sample) + "\""));
    }
    EXPECT_THAT(select("rtmp", constant),
        AllOf(HasSubstr(origin.address(Origin::Cdn::Primary)), HasSubstr(origin.address(Origin::Cdn::Secondary))));
    EXPECT_THAT(select("rtmp", "guess"), EndsWith("403\n"));
    EXPECT_THAT(select("unknown", constant), EndsWith("404\n"));
}

TEST(LocalOrigin, StartsItsLiveStreamWithAFullWindowAndTimeCodes)
{
    const auto before = std::time(nullptr);
    Origin origin;
    // Once the channel has stopped, the window no longer moves on between the requests below.
    origin.stopLive();
    const auto after = std::time(nullptr);

    const auto bootstrap = fetch(origin.url("/live/stream0.abst"));
    // Offsets count from the box's type: 4 bytes of type, 4 of version and flags, 4 of time scale
    // and 1 for a quality count of zero make 13, where the number of entries stands. The first
    // entry's fragment number follows at 17.
    const auto table = bootstrap.find("afrt");
    const auto count = numberAt(bootstrap, table + 13);
    const auto first = numberAt(bootstrap, table + 17);
    const auto fragment = [&](unsigned number) {
        return fetch(origin.url("/live/stream0Seg1-Frag" + std::to_string(number)));
    };
    EXPECT_EQ(count, 300U);
    EXPECT_THAT(fragment(first), HasSubstr("onFI"));
    EXPECT_THAT(fragment(first + count), EndsWith("404\n"));

    // The newest fragment carries the time of day at which the channel stopped, less its own length.
    const auto newest = fragment(first + count - 1);
    auto timeCodes = 0;
    // If the origin started at 12:00:10 and stopped at 12:00:13, this tries 12:00:06 to 12:00:13.
    // Two of those seconds have to be in the fragment, with their date.
    for (auto second = before - 4; second <= after; ++second) {
        timeCodes +=
            Value(newest, AllOf(HasSubstr(utcText(second, "%H:%M:%S:00")), HasSubstr(utcText(second, "%d-%m-%Y"))));
    }
    EXPECT_EQ(timeCodes, 2);
}

TEST(LocalOrigin, KillsAndRestartsOneCdnWithoutTouchingAnyOther)
{
    Origin origin;
    const Origin neighbour;
    ASSERT_EQ(streamsAt(origin.mediaUrl("rtmp-live")), TOP_RUNG);

    origin.kill(Origin::Cdn::Primary);
    EXPECT_THAT(streamsAt(origin.mediaUrl("rtmp")), HasSubstr("Connection refused"));
    EXPECT_EQ(streamsAt("rtmp://" + origin.address(Origin::Cdn::Secondary) + "/ondemand/programme-1500"), TOP_RUNG);
    EXPECT_EQ(streamsAt(neighbour.mediaUrl("rtmp")), TOP_RUNG);

    origin.restart(Origin::Cdn::Primary);
    EXPECT_EQ(streamsAt(origin.mediaUrl("rtmp-live")), TOP_RUNG);
}

TEST(LocalOrigin, AcceptsBeaconsAndLogsRequestsAsTheyWereSent)
{
    support::RealTime time;
    const Origin origin;
    EXPECT_EQ(fetch("http://events.ordwyn.localhost:" + std::to_string(origin.httpPort()) + "/a//b%2F?c=}"), "");
    EXPECT_EQ(fetch(origin.url("/beacons/event"), R"({"name":"é"})"), "");
    streamsAt(origin.mediaUrl("rtmp"));

    ASSERT_TRUE(time.waitFor([&] { return origin.requests().size() >= 4; }));
    std::vector<std::string> lines;
    for (const auto& request : origin.requests())
        lines.push_back(request.method + " " + request.host + " " + request.target + " " + request.body);
    const auto cdn = origin.address(Origin::Cdn::Primary);
    EXPECT_THAT(lines,
        UnorderedElementsAre("GET events.ordwyn.localhost /a//b%2F?c=} ",
            R"(POST www.ordwyn.localhost /beacons/event {"name":"é"})", "connect " + cdn + " ondemand ",
            "play " + cdn + " mp4:programme-1500.mp4 "));
}

// The 7 comes out just when the steps chained before it succeed. The escaped dollars leave their
// expansion to the innermost shell, which has the inner origin's environment.
TEST(LocalOrigin, RunsACommandAgainstItselfAndPassesOnItsStatus)
{
    // The outer origin's CDN is dead, so the probe succeeds only with the inner one's address.
    EXPECT_EQ(output("tools/origin -- sh -c 'tools/origin --kill-cdn primary && tools/origin -- sh -c \""
                     "ffprobe -v error \\$(tools/origin --media rtmp) && test -s \\$ORDWYN_DEPLOYMENT && exit 7\"'; "
                     "echo $?"),
        "7\n");
}

TEST(LocalOrigin, LeavesNoProcessBehindWhenItIsKilled)
{
    support::RealTime time;
    // The command lists its parent's children and then kills the parent outright, so the tool
    // cannot tidy up itself. The sleep closes its outputs, or output() would read on until it
    // ended, and find it gone anyway.
    std::istringstream children(output("exec tools/origin -- sh -c 'cat /proc/$PPID/task/*/children; "
                                       "kill -KILL $PPID; exec sleep 100 >&- 2>&-'"));
    auto count = 0;
    for (int child; children >> child; ++count)
        EXPECT_TRUE(time.waitFor([&] { return !isRunning(child); })) << child;
    EXPECT_EQ(count, 4) << "three servers and the command";
}

} // namespace
