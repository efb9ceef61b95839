/*
 * Plays one scripted viewing session against a local HTTP server and compares the request targets
 * of the statistics pixels byte for byte. The session calls the stats provider in a fixed order,
 * waits until enough requests have come in, and sorts them into player pixels and news pixels. The
 * expected texts are put together by small builders from what the pixels have in common. Clock and
 * random values are masked first, so the rest can be compared exactly.
 */
#include "playback/controllers/StreamMetaData.h"
#include "playback/errors/QuelmError.h"
#include "playback/fixtures/Media.h"
#include "playback/reporting/StatsProfile.h"
#include "playback/reporting/StatsProviderFactory.h"
#include "runtime/base/Text.h"
#include "support/RealTime.h"
#include "support/TestDeployment.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

namespace playback {
namespace {

using testing::ElementsAreArray;
using Targets = std::vector<std::string>;

/// The real clock and the real random source decide these fields. They must be numbers, or "null" for a time of 0.
std::string masked(std::string target)
{
    // The last entry fits news pixels only, because their q field is 0 while player pixels carry
    // their parameters there. The z field of a player pixel is therefore compared as the plain 0
    // it should be.
    for (const std::string field : {"&xtmr=", "&xtlp=", "&xtmc=", "~RS~q~RS~0~RS~z~RS~"}) {
        if (const auto found = target.find(field); found != std::string::npos) {
            const auto start = found + field.size();
            // The value ends at the next & or ~. If neither follows, the length is larger than
            // what is left and substr stops at the end of the text.
            const auto value = target.substr(start, target.find_first_of("&~", start) - start);
            // A value that is neither "null" nor above 0 stays as it is, so the comparison with #
            // fails and shows it.
            if (value == "null" || runtime::parseNumber(value) > 0)
                target.replace(start, value.size(), "#");
        }
    }
    return target;
}

// The number is sent as x0e and counts the player pixels of the session from 1, so a pixel that is
// missing, added or out of order also upsets those after it.
std::string pixel(const std::string& pageType, int number, const std::string& parameters)
{
    return "/o.gif?~RS~s~RS~site~RS~t~RS~" + pageType
        + "~RS~i~RS~g01~RS~p~RS~0~RS~a~RS~v~RS~u~RS~http%3A%2F%2Fpage%2Fa%3Fb%3D%7Bxb%7D~RS~r~RS~0"
          "~RS~q~RS~x0m=0.28&x0s=S1&x0e="
        + std::to_string(number) + parameters + "~RS~z~RS~0~RS~";
}

// Group, section and edition come from the news profile here, and there is no x0m field, which is
// what playSession uses to tell the two kinds apart.
std::string newsPixel(const std::string& event)
{
    return "/o.gif?~RS~s~RS~site~RS~t~RS~story_" + event
        + "~RS~i~RS~42~RS~p~RS~7~RS~a~RS~World%20News~RS~u~RS~http%3A%2F%2Fpage%2Fa%3Fb%3D%7Bxb%7D~RS~r~RS~0"
          "~RS~q~RS~0~RS~z~RS~#~RS~";
}

Targets sessionPixels(const std::string& newsFields)
{
    const std::string runtime = "&xf=LNX%201%2C0%2C0%2C0";
    // Holds the fields that the pixels sent during viewing share. Only the connection flag and the
    // viewing times vary, so both are passed in.
    const auto state = [&](const std::string& connected, const std::string& viewing) {
        return "&xb=796.5&xba=0&xbc=0&xby=4096&xbd=4096&xc=akamai&xcc=1&xcn=0&xct=0&xcs=" + connected + "&xj=0"
            + runtime + "&xfc=0&xfo=h264&xl=0&xlr=0&xmt=e&xst=rtmp&xs1=0" + viewing
            + "&xvp=p01&xz1=e&xv1=1.7.8.PELLMORA&xdf=0&xtmr=#&xtlp=#";
    };
    // Times are cut to whole seconds: progress of 12.75 and 47.25 gives xta=12 and xto=47. The
    // Scrub pixel alone adds the exact position, xtf=12.75.
    const auto watched = state("1", "&xta=12&xtd=60&xtp=0&xto=47&xtc=0");
    return {
        pixel("emSt_Play", 1,
            runtime + "&xfc=0&xj=0&xp=0&xpt=Linux&xvp=p01&xv1=1.7.8.PELLMORA&xtlp=#&xtmr=#" + newsFields),
        pixel("R_DORVAK_C_Open", 2,
            "&xb=0&xc=akamai&xcc=1&xcn=0&xct=0&xcs=0&xfo=0&xl=0" + runtime
                + "&xfc=0&xmt=e&xst=rtmp&xs1=0&xvp=p01&xz1=e&xtmc=#&xtmr=#&xlr=0"),
        pixel("R_DORVAK_A_Playing", 3, state("0", "&xta=0&xtd=60&xtp=0&xto=0&xtc=0")),
        pixel("R_DORVAK_A_Pause", 4, watched),
        pixel("R_DORVAK_A_Scrub", 5, state("1", "&xta=12&xtd=60&xtp=0&xto=47&xtc=0&xtf=12.75")),
        pixel("R_DORVAK_A_Resume", 6, watched),
        pixel("R_DORVAK_P_Fatal", 7, watched + "&xe=DORVAK-No%20way%20%26%20out&xen=3025&xet=critical&xec=Network"),
        pixel("R_DORVAK_P_Fail", 8, watched + "&xe=DORVAK-No%20way%20%26%20out}"),
        pixel("emSt_End", 9, watched),
    };
}

struct Pixels : testing::Test {
    /// The loop does not turn until the session is over, so no timer adds to it.
    void playSession(const std::shared_ptr<StatsProfile>& profile, std::size_t pixelCount)
    {
        server.serve("/o.gif", {.body = "GIF89a"});
        profile->siteID = "site";
        // The braces hold the name of a real pixel field. They must arrive encoded as part of the
        // page address and not be replaced by the bitrate sent as xb.
        profile->embedPageUrl = "http://page/a?b={xb}";
        // No expected pixel contains this value; xv1 stays 1.7.8.PELLMORA.
        profile->prependVersionInfo = "9.9";
        const auto provider = StatsProviderFactory::createStatsProvider(true, profile);
        const auto item = fixtures::container({.group = "g01", .suppliers = {{"akamai"}}});
        item->currentSupplierData = item->supplierData[0];
        item->currentSupplierData->currentSupplierConnection = item->currentSupplierData->supplierConnections[0];
        StreamMetaData metaData;
        metaData.bitrate = 796.5;
        metaData.duration = 60;
        metaData.videoCodec = "h264";
        metaData.audioCodec = "aac";
        QuelmError error;
        error.code = 3025;
        error.description = "No way & out";
        error.responsibility = Responsibility::NETWORK;

        provider->reportMediaPlayerLoaded();
        provider->newPlaylist(item, "g01", "S1");
        provider->reportPlayAttempted();
        provider->reportNetConnectionAttempted();
        provider->updateMetaData(metaData);
        provider->reportContentStarted();
        provider->setBytesLoaded(4096);
        provider->updateProgress(0, 60);
        provider->updateProgress(12.75, 47.25);
        provider->reportPauseRequested();
        provider->reportSeekRequested();
        provider->reportResumeRequested();
        provider->reportFullscreen();
        provider->reportFatalError(error);
        error.severity = Severity::CRITICAL;
        // The two reports together lead to one Fatal pixel, marked critical, and one Fail pixel
        // after it.
        provider->reportFatalError(error);
        provider->reportMediaComplete();
        provider->reportPlaylistComplete();

        // A timeout leaves only this function, with both lists still empty, so the comparisons in
        // the calling test fail as well.
        ASSERT_TRUE(loop.waitFor([&] { return server.targets().size() >= pixelCount; }));
        for (const auto& target : server.targets())
            (runtime::contains(target, "x0m=") ? pixels : newsPixels).push_back(masked(target));
    }

    support::RealTime loop;
    support::TestServer server;
    // Takes the host from the server, so the server must be declared before it.
    support::TestDeployment deployment{{"hosts.pageStatistics", server.trustedHost()}};
    Targets pixels;
    Targets newsPixels;
};

TEST_F(Pixels, ReachARealServerByteForByteUnderThePlainProfile)
{
    // Nine player pixels are expected although more calls are made; going fullscreen, for example,
    // has none of its own. News fields left unset are sent as 0.
    playSession(std::make_shared<StatsProfile>(), 9);

    EXPECT_THAT(pixels, ElementsAreArray(sessionPixels("&jed=0&jpt=0&juid=0&jps=0")));
    EXPECT_THAT(newsPixels, testing::IsEmpty());
}

TEST_F(Pixels, ReachARealServerByteForByteUnderTheNewsProfile)
{
    const auto profile = std::make_shared<JournalismStatsProfile>();
    profile->pageType = "story";
    profile->edition = "World News";
    profile->parentSection = "7";
    profile->uniqueID = "42";

    // The fifteen are the same nine player pixels plus six news pixels. The news profile changes
    // just the first player pixel, which carries the edition, page type, id and section.
    playSession(profile, 15);

    EXPECT_THAT(pixels, ElementsAreArray(sessionPixels("&jed=World%20News&jpt=story&juid=42&jps=7")));
    // Pause, seek, resume and the errors send no news pixel, while fullscreen does.
    EXPECT_THAT(newsPixels,
        ElementsAreArray({newsPixel("Load"), newsPixel("Play"), newsPixel("Started"), newsPixel("Fullscreen"),
            newsPixel("End"), newsPixel("Finished")}));
}

} // namespace
} // namespace playback
