#include "runtime/adaptive/HdsBytes.h"
#include "runtime/base/ByteReader.h"
#include "runtime/media/Amf.h"
#include "runtime/media/adaptive/Bootstrap.h"
#include "runtime/media/adaptive/Fragment.h"
#include "runtime/media/adaptive/Manifest.h"
#include "runtime/media/pipeline/FlvTagReader.h"

#include <gmock/gmock.h>

namespace {

using namespace runtime;
using hds::BootstrapSketch;

Manifest manifestOf(const std::string& content)
{
    return Manifest::parse("<manifest xmlns='urn:f4m'>" + content + "</manifest>", "http://cdn/show/index.f4m?t=1");
}

/// "Seg1-Frag1@0 Seg1-Frag2@2", with the start of each in seconds.
std::string listing(const Bootstrap& bootstrap)
{
    std::string text;
    for (std::optional slot = bootstrap.first(); slot; slot = bootstrap.after(slot->number))
        text += (text.empty() ? "" : " ") + slot->url("") + "@" + numberText(slot->start);
    return text;
}

TEST(Manifest, SortsItsRungsAndResolvesTheirUrls)
{
    const auto metadata = hds::base64(encodeAmf({"onMetaData", Value::record({{"width", 640}, {"height", 360}})}));
    const auto manifest = manifestOf(R"(
        <duration>61.5</duration> <baseURL>../media</baseURL> <dvrInfo windowDuration='-1'/>
        <bootstrapInfo id='linked' url='hi.abst'/>
        <bootstrapInfo id='inline'> Ym9v
            dA== </bootstrapInfo>
        <media bitrate='1500' url='http://other/hi' bootstrapInfoId='linked' width='1280' height='720'>
            <metadata>)"
        + metadata + R"(</metadata></media>
        <media bitrate='64' url='commentary' alternate='true'/>
        <media bitrate='400' url='lo?key=2' bootstrapInfoId='inline'><metadata>)"
        + metadata + "</metadata></media>");

    EXPECT_EQ(manifest.duration, 61.5);
    EXPECT_EQ(manifest.dvrWindow, 0);
    ASSERT_EQ(manifest.rungs.size(), 2);
    const auto& low = manifest.rungs[0];
    EXPECT_THAT(low.item, testing::FieldsAre(400, 640, 360));
    EXPECT_EQ((FragmentSlot{3, 14}.url(low.url)), "http://cdn/media/loSeg3-Frag14?key=2");
    EXPECT_EQ(low.bootstrapBytes, "boot");
    const auto& high = manifest.rungs[1];
    EXPECT_THAT(high.item, testing::FieldsAre(1500, 1280, 720));
    EXPECT_EQ(high.url, "http://other/hi");
    EXPECT_EQ(high.bootstrapUrl, "http://cdn/media/hi.abst");
}

TEST(Manifest, RejectsWhatCannotBePlayed)
{
    for (const char* content : {"", "<media", "<media url='a'/>", "<bootstrapInfo url='b'/><media/>",
             "<bootstrapInfo id='x' url='b'/><media url='a' bootstrapInfoId='y'/>",
             "<bootstrapInfo>!!</bootstrapInfo><media url='a'/>", "<media href='file:///etc/passwd'/>"})
        EXPECT_THROW(manifestOf(content), MalformedData) << content;
    EXPECT_THROW(Manifest::parse("<html/>", "http://cdn/"), MalformedData);

    auto linksOn = manifestOf("<media href='index.f4m'/>");
    EXPECT_THROW(linksOn.complete(linksOn.rungs[0], manifestOf("<media href='index.f4m'/>")), MalformedData);
}

TEST(Bootstrap, ListsItsFragments)
{
    const struct {
        const char* name;
        BootstrapSketch sketch;
        const char* expected;
    } cases[] = {
        {"a short last fragment", {{{1, 0, 2000}}, 5000}, "Seg1-Frag1@0 Seg1-Frag2@2 Seg1-Frag3@4"},
        {"an unfinished live fragment", {{{1, 0, 2000}}, 5000, true}, "Seg1-Frag1@0 Seg1-Frag2@2"},
        {"live, timed at its last start", {{{7, 12000, 2000}, {8, 14000, 2000}}, 14000, true},
            "Seg1-Frag7@12 Seg1-Frag8@14"},
        {"an end mark", {{{1, 0, 2000}, {3, 4000, 1000}, {0, 0, 0, 0}}, 5000, true},
            "Seg1-Frag1@0 Seg1-Frag2@2 Seg1-Frag3@4"},
        {"a gap in numbers", {{{1, 0, 2000}, {3, 0, 0, 1}, {9, 4000, 2000}}, 6000},
            "Seg1-Frag1@0 Seg1-Frag2@2 Seg1-Frag9@4"},
        {"an unmarked gap", {{{1, 0, 2000}, {9, 4000, 2000}}, 6000}, "Seg1-Frag1@0 Seg1-Frag2@2 Seg1-Frag9@4"},
        {"a gap in time", {{{1, 0, 2000}, {2, 0, 0, 2}, {2, 9000, 2000}}, 11000}, "Seg1-Frag1@0 Seg1-Frag2@9"},
        {"a jump back", {{{1, 8000, 2000}, {2, 0, 0, 2}, {2, 0, 2000}}, 4000},
            "Seg1-Frag1@8 Seg1-Frag2@10 Seg1-Frag3@12"},
        {"segments of two sizes", {{{1, 0, 1000}}, 4000, false, {{1, 2}, {2, 1}}},
            "Seg1-Frag1@0 Seg1-Frag2@1 Seg2-Frag3@2 Seg3-Frag4@3"},
        {"a window that begins in a segment", {{{400, 0, 1000}}, 2000, true, {{100, 4}}},
            "Seg100-Frag400@0 Seg101-Frag401@1"},
    };
    for (const auto& [name, sketch, expected] : cases)
        EXPECT_EQ(listing(Bootstrap::parse(sketch.bytes())), expected) << name;
}

TEST(Bootstrap, FindsTheFragmentOfATime)
{
    const auto bootstrap =
        Bootstrap::parse(BootstrapSketch{{{1, 2000, 2000}, {3, 0, 0, 3}, {6, 12000, 2000}}, 14000}.bytes());
    for (const auto& [time, number] : {std::pair{0.0, 1u}, {3.99, 1u}, {4.0, 2u}, {7.0, 6u}, {13.9, 6u}})
        EXPECT_EQ(bootstrap.at(time).value().number, number) << time;
    EXPECT_FALSE(bootstrap.at(14));
}

TEST(Bootstrap, KeepsItsTimeLineWhenAJumpBackLeavesTheWindow)
{
    const auto earlier = Bootstrap::parse(BootstrapSketch{{{1, 8000, 2000}, {2, 0, 2000}}, 2000, true}.bytes());
    auto later = Bootstrap::parse(BootstrapSketch{{{2, 0, 2000}}, 4000, true}.bytes());
    later.continueFrom(earlier);

    EXPECT_EQ(listing(later), "Seg1-Frag2@10 Seg1-Frag3@12");
}

TEST(Fragment, FollowsItsSlotWhereTheStampsWrapOrStartAnew)
{
    constexpr std::uint64_t BEFORE_WRAP = 4'294'967'000;
    FlvTagReader reader;
    auto wrapping = Fragment::parse(hds::fragment(BEFORE_WRAP, 2000), reader);
    EXPECT_EQ(wrapping.placeIn({1, 1, BEFORE_WRAP / 1000.0, 2}, 0), 0);
    EXPECT_DOUBLE_EQ(wrapping.packets.back().timeS, BEFORE_WRAP / 1000.0 + 1.98);

    auto restarted = Fragment::parse(hds::fragment(0, 2000), reader);
    EXPECT_EQ(restarted.placeIn({1, 2, 50, 2}, 0), 50);
    EXPECT_EQ(restarted.messages.at(1).time, 51);

    auto scattered = Fragment::parse(hds::fragment(0, 40) + hds::fragment(900'000, 40), reader);
    EXPECT_THROW(scattered.placeIn({1, 1, 0, 2}, 0), MalformedData);
}

TEST(HdsFormats, RejectEveryTruncationAndSurviveEveryWrongByte)
{
    const auto useBootstrap = [](std::string_view bytes) {
        const auto bootstrap = Bootstrap::parse(bytes);
        EXPECT_GE(bootstrap.last().number, bootstrap.first().number);
        bootstrap.at(3);
        bootstrap.after(2);
    };
    const auto useFragment = [](std::string_view bytes) {
        FlvTagReader reader;
        Fragment::parse(bytes, reader).placeIn({1, 1, 0, 2}, 0);
    };
    const std::pair<std::string, std::function<void(std::string_view)>> formats[] = {
        {BootstrapSketch{{{1, 0, 2000}, {3, 0, 0, 1}, {9, 4000, 2000}}, 9000, false, {{1, 2}, {3, 4}}}.bytes(),
            useBootstrap},
        {hds::fragment(0, 40), useFragment},
    };
    for (const auto& [whole, use] : formats) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            EXPECT_THROW(use(whole.substr(0, at)), MalformedData) << at;
            for (const char wrong : {'\0', '\1', '\xFF'}) {
                try {
                    use(std::string(whole).replace(at, 1, 1, wrong));
                } catch (const MalformedData&) {
                }
            }
        }
    }
}

} // namespace
