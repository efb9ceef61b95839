#include "playback/model/DateUtils.h"
#include "playback/model/LiveRewindTimecodeUtils.h"
#include "playback/model/StringUtils.h"
#include "playback/model/UUID.h"
#include "support/TestDeployment.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using runtime::NaN;
using namespace testing;

TEST(StringUtilsTest, OnlyAPlainHostBelowAPlaylistDomainIsValid)
{
    const support::TestDeployment deployment;
    for (const auto url :
        {"http://www.ordwyn.localhost", "HTTPS://A.b.Ordwyn.LOCALHOST:8080/x", "http://a.ordwyn.localhost?x#y"})
        EXPECT_TRUE(StringUtils::isValidDomain(url)) << url;

    for (const auto url :
        {"", "http://ordwyn.localhost/", "http://.ordwyn.localhost/", "http://xordwyn.localhost/",
            "ftp://a.ordwyn.localhost/", "http://a.ordwyn.localhost.evil.test/", "http://a.ordwyn.localhost@evil.test/",
            "http://a.ordwyn.localhost:80@evil.test/", "http://evil.test@a.ordwyn.localhost/",
            "http://evil.test\\.ordwyn.localhost/", "http://evil.test%2f.ordwyn.localhost/",
            "http://evil.test/.ordwyn.localhost", "http://a.ordwyn.localhost:x/"})
        EXPECT_FALSE(StringUtils::isValidDomain(url)) << url;
}

TEST(StringUtilsTest, ReplacesInAnyLetterCaseAndNeverInsideTheValue)
{
    EXPECT_EQ(StringUtils::replace("{id}/{ID}/{i", "{id}", "<{id}>"), "<{id}>/<{id}>/{i");
    EXPECT_EQ(StringUtils::replace("a={id}", "{id}", std::nullopt), "a=null");
}

TEST(DateUtilsTest, ReadsEveryFormOfADate)
{
    constexpr double MIDNIGHT = 1'299'283'200'000;
    constexpr double TIME = MIDNIGHT + (7 * 3600 + 8 * 60 + 9) * 1000;
    const std::pair<std::string_view, double> cases[] = {
        {"2011", 1'293'840'000'000},
        {"2011-03", MIDNIGHT - 4 * 86'400'000},
        {"2011-03-05", MIDNIGHT},
        {"2011-03-05T07Z", MIDNIGHT + 7 * 3'600'000},
        {"2011-03-05T07:08", TIME - 9000},
        {"2011/03/05 07:08:09", TIME},
        {"2011-03-05T07:08:09Z", TIME},
        {"2011-03-05T07:08:09.5Z", TIME + 500},
        {"2011-03-05T07:08:09.12399+01:00", TIME + 123 - 3'600'000},
        {"2011-03-05T07:08:09-0130", TIME + 5'400'000},
        {"2011-03-05T07:08:09+02", TIME - 7'200'000},
        {"", NaN},
        {"tomorrow", NaN},
        {"2011-13-05", NaN},
        {"2011-03-05T07:08:09+1", NaN},
    };
    for (const auto& [text, instant] : cases)
        EXPECT_THAT(DateUtils::parseISO8601Date(text), NanSensitiveDoubleEq(instant)) << text;
    EXPECT_EQ(DateUtils::convertDateIntoISO8601(TIME), "2011-03-05T07:08:09+00:00");
}

TEST(UUIDTest, IsTheTimeSinceTheGregorianCalendarAndThenSevenDraws)
{
    support::VirtualTime time;
    time.setRandom({0.5, 0, 0.5, 0.5, 0.001, 0.999, 0.25});

    EXPECT_EQ(UUID::create(), "C6AFDB27-E000-0001-7F00-FFF080F67FF0");
}

TEST(LiveRewindTimecodeUtilsTest, ReadsFramesAndMilliseconds)
{
    const std::pair<std::optional<std::string_view>, double> frames[] = {{"01:02:03:12", 3723.48},
        {"01:02:03.12", 3723.48}, {"24:00:00:00", NaN}, {"00:00:00:25", NaN}, {"00:x:00:00", NaN}, {"01:02:03", 0},
        {std::nullopt, NaN}};
    for (const auto& [text, seconds] : frames)
        EXPECT_THAT(LiveRewindTimecodeUtils::convertTimecodeToSeconds(text), NanSensitiveDoubleEq(seconds));
    EXPECT_DOUBLE_EQ(LiveRewindTimecodeUtils::convertStToSeconds("00:00:01.5"), 1.005);
}

} // namespace

} // namespace playback
