/*
 * Runs playlist and media documents, as XML and as JSON, through the real parsers and compares the
 * records that come out. Media XML goes straight to the media parser, playlist XML goes through a
 * playlist parser that uses the same media parser, and JSON goes into a PlaylistObject. A playlist
 * yields two results that must stay in step: the items a host can read and the media containers
 * that playback uses. Suppression options and the page protocol are shared state, so a test sets
 * them before the read they should affect.
 */
#include "playback/fixtures/Media.h"
#include "playback/playlist/PlaylistObject.h"
#include "playback/playlist/PlaylistParser.h"
#include "runtime/data/Json.h"
#include "runtime/data/Xml.h"
#include "support/TestDeployment.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using runtime::Value;

// Holds one media parser and one set of options for a whole test, while a new playlist parser or
// object is made for each read. A protocol set on the media parser therefore stays in force for
// the later reads of that test.
class Parsers : public Test {
protected:
    MediaParserResult readMedia(std::string_view xml)
    {
        return mediaParser->parseMedia(runtime::parseXml(xml).value());
    }

    PlaylistParserResult readPlaylist(std::string_view xml)
    {
        return PlaylistParser(mediaParser, options).parsePlaylist(runtime::parseXml(xml).value());
    }

    PlaylistObject readObject(std::string_view json) { return {runtime::parseJson(json).value(), *options}; }

    // Mediator identifiers serve as labels here: they show which containers survived and in what
    // order.
    static std::vector<std::string> mediators(const ContainerList& containers)
    {
        std::vector<std::string> identifiers;
        for (const auto& container : containers)
            identifiers.push_back(container->mediatorIdentifer);
        return identifiers;
    }

    // Declared first so that the deployment is in place before the media parser is made and is
    // removed after it.
    support::TestDeployment deployment;
    std::shared_ptr<MediaParser> mediaParser = runtime::make<MediaParser>();
    std::shared_ptr<PlaylistOptions> options = std::make_shared<PlaylistOptions>();
};

TEST_F(Parsers, ConnectionsAreGatheredUnderTheirSuppliers)
{
    const auto result = readMedia(R"(<s xmlns="urn:a">
        <media kind="video" service="first" duration="90" bitrate="800" width="640" height="360" type="video/mp4" encoding="h264">
          <connection supplier="limelight" server="s" identifier="i" token="t" priority="2.9" dpw="30"/>
          <connection supplier="akamai"/>
        </media>
        <media kind="audio" service="second" duration="5" bitrate="1500">
          <connection supplier="akamai_hds"/>
          <connection kind="limelight_hds" application="live" token="t" authString="a"/>
        </media></s>)");

    // Connections from both media elements end up under two suppliers, because akamai_hds joins
    // akamai and limelight_hds, given as kind, joins limelight. The supplier keeps the kind and
    // service of the media element that came first.
    ASSERT_EQ(ladders(result.mediaArray), "limelight 800 1500, akamai 800 1500");
    const auto& supplier = *result.mediaArray[0];
    EXPECT_THAT(std::tie(supplier.kind, supplier.service), FieldsAre("video", "first"));
    // A fractional priority is cut to a whole number, 2.9 to 2, a missing application becomes
    // ondemand, and the token serves as authString when no authString is given.
    const auto& a = *supplier.supplierConnections[0];
    EXPECT_THAT(std::tie(a.server, a.application, a.identifier, a.authString, a.priority, a.dpw, a.width, a.height,
                    a.type, a.encoding),
        FieldsAre("s", "ondemand", "i", "t", 2, 30, 640, 360, "video/mp4", "h264"));
    // Where both are present, authString wins over token. The duration is 90 from the first media
    // element, not the 5 of its own, and a width that was left out is NaN and not 0.
    const auto& b = *supplier.supplierConnections[1];
    EXPECT_THAT(std::tie(b.application, b.authString, b.kind, b.duration, b.width),
        FieldsAre("live", "a", "limelight_hds", 90, IsNan()));
    EXPECT_FALSE(result.reAuthExpiryData);
}

TEST_F(Parsers, WhatAConnectionLeavesOutIsDerived)
{
    // With nothing given, the supplier is akamai and both protocol and transfer format are rtmp.
    // An http protocol without a format becomes plain and progressive, but with hds it is not
    // progressive. An empty transferFormat is kept as empty, hence the trailing space, and the
    // supplier keeps its capitals. An http kind names the supplier and makes the connection
    // progressive, yet the protocol stays rtmp.
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "akamai rtmp rtmp"},
        {R"(protocol="http")", "generic http plain progressive"},
        {R"(protocol="http" transferFormat="hds")", "generic http hds"},
        {R"(supplier="AKAMAI_HDS" transferFormat="")", "AKAMAI_HDS rtmp "},
        {R"(kind="http" transferFormat="hds")", "http rtmp hds progressive"},
    };
    for (const auto& [attributes, expected] : cases) {
        const auto supplier = readMedia("<s><media><connection " + attributes + "/></media></s>").mediaArray.at(0);
        const auto& c = *supplier->supplierConnections.at(0);
        EXPECT_EQ(
            supplier->supplier + " " + c.protocol + " " + c.transferFormat + (c.isProgressive ? " progressive" : ""),
            expected);
    }
}

TEST_F(Parsers, ConnectionsInTheServicesNamespaceCountOnlyWhereThereAreNoOthers)
{
    // The choice is made separately for each media element: the first has only the m: connection
    // and uses it, while the second has one of its own, so hidden is dropped.
    const auto result = readMedia(R"(<item xmlns="urn:a" xmlns:m="http://ordwyn.localhost/2008/mp/mediaselection">
        <media bitrate="1"><m:connection supplier="quoted"/></media>
        <media bitrate="2"><m:connection supplier="hidden"/><connection supplier="own"/></media></item>)");

    EXPECT_EQ(ladders(result.mediaArray), "quoted 1, own 2");
}

TEST_F(Parsers, CaptionsFollowThePagesProtocolWhenThereIsAChoice)
{
    const std::string several = R"(<s><media service="captions"><connection protocol="https" href="secure"/>
        <connection protocol="http" href="plain"/></media></s>)";

    EXPECT_EQ(readMedia(several).captionsUrl, "plain");
    // A captions element gives a URL only and must not appear as a supplier in the media list.
    EXPECT_THAT(readMedia(several).mediaArray, IsEmpty());
    // The setting outlives this read, so the last check also runs with https in force.
    mediaParser->setProtocol("https");
    EXPECT_EQ(readMedia(several).captionsUrl, "secure");
    EXPECT_EQ(readMedia(selectionXml({}, "only")).captionsUrl, "only");
}

TEST_F(Parsers, TheHostReadsAWholeDocumentByFieldName)
{
    const auto result = readPlaylist(R"(<playlist xmlns="urn:p">
        <id>pid</id><title>T</title><summary>S</summary><updated>U</updated>
        <link rel="alternate" href="alt"/><link rel="holding" href="pic" width="640" type="image/png"/>
        <config><settings><setting name="displayMode">x</setting><setting name="displayMode">audio</setting></settings></config>
        <relatedLink><id>r</id><title>RT</title><link href="more"/></relatedLink>
        <rights><right name="copy">no</right><right name="embed">allowed</right></rights>
        <item xmlns="" kind="programme"/>
        <item identifier="v1" kind="programme" group="g" duration="1795" publisher="pub" simulcast="TRUE" availability_class="ondemand">
          <id>iid</id><title>IT</title><summary>IS</summary><broadcast>B</broadcast><alternate id="signed"/>
          <masterbrand id="one" href="mh">One</masterbrand><service id="sid" href="sh">Service</service>
          <passionSite href="ph">Site</passionSite><guidance id="W1">Loud</guidance>
          <mediator identifier="m1"/><media><connection/></media>
        </item></playlist>)");

    const Value playlist = result.playlist;
    // The bare item with xmlns="" yields no entry; only the second item counts.
    ASSERT_THAT(result.playlist->items, SizeIs(1));
    // A flag is true in any letter case, as simulcast="TRUE" shows. The embed right stands on the
    // playlist, so the item's own embedRights stays null.
    EXPECT_EQ(describe(result.playlist->items[0]),
        R"({identifier: "v1", kind: "programme", duration: 1795, live: false, liveRewind: false, simulcast: true, )"
        R"(id: "iid", group: "g", title: "IT", summary: "IS", alternateID: "signed", availabilityClass: "ondemand", )"
        R"(broadcast: "B", embedRights: null, publisher: "pub", guidance: {id: "W1", warning: "Loud"}, )"
        R"(masterbrand: {href: "mh", id: "one", title: "One"}, passionSite: {href: "ph", value: "Site"}, )"
        R"(service: {href: "sh", id: "sid", value: "Service"}})");
    // Setting items to null empties the list, which reads back as [] and keeps the text below
    // short. It must come after the item itself has been compared.
    playlist.set("items", nullptr);
    // The masterbrand is given on the item alone, yet the playlist reports it too. Of the two
    // displayMode settings the later one, audio, wins.
    EXPECT_EQ(describe(playlist),
        R"({title: "T", summary: "S", holdingImageURL: "pic", embedRights: "allowed", items: [], noItems: null, )"
        R"(masterbrand: {href: "mh", id: "one", title: "One"}, id: "pid", url: null, updated: "U", alternateHref: "alt", )"
        R"(links: [{href: "alt", rel: "alternate", title: "", type: "", url: "", width: 0, height: 0}, )"
        R"({href: "pic", rel: "holding", title: "", type: "image/png", url: "", width: 640, height: 0}], )"
        R"(relatedlinks: [{id: "r", title: "RT", summary: "", )"
        R"(links: [{href: "more", rel: "", title: "", type: "", url: "", width: 0, height: 0}]}], )"
        R"(configSettings: {displayMode: "audio"}})");
    EXPECT_THAT(mediators(result.mediaContainers), ElementsAre("m1"));
    // The item has both a mediator and inline media; the mediator takes precedence, so the inline
    // connection makes no supplier.
    EXPECT_THAT(result.mediaContainers[0]->supplierData, IsEmpty());
}

TEST_F(Parsers, ATitleLongerThanAnybodyReadsIsCutAtACharacter)
{
    std::string title;
    // The letter takes two bytes in UTF-8, so the title is 3000 bytes long but 1500 characters.
    for (int count = 0; count < 1500; ++count)
        title += "é";
    const auto result = readPlaylist("<playlist><title>" + title + "</title><item identifier=\"a\"><title>"
        + std::string(2000, 'x') + "</title><mediator identifier=\"m\"/></item></playlist>");

    // The limit is 1000 characters, not bytes: 2000 bytes hold exactly 1000 of the two-byte
    // letters, and the x title keeps 1000 bytes. A cut at 1000 bytes would fail the first check.
    // The JSON route must cut at the same place.
    EXPECT_EQ(result.playlist->title, title.substr(0, 2000));
    EXPECT_EQ(result.playlist->items.at(0)->title, std::string(1000, 'x'));
    EXPECT_EQ(
        readObject(R"({"title": ")" + title + R"(", "items": []})").dorvakPlaylist()->title, title.substr(0, 2000));
}

TEST_F(Parsers, LiveFlagsReachTheConnectionsOfInlineMedia)
{
    // The two flags read their text differently: live="1" does not make an item live, although
    // liverewind="1" does turn rewind on. In the second case rewind is off despite
    // liverewind="true", and in the third pseudo-ondemand turns it on despite liverewind="false".
    const std::tuple<std::string, bool, bool> cases[] = {
        {R"(live="1" liverewind="1")", false, true},
        {R"(live="True" liverewind="true" availability_class="ondemand")", true, false},
        {R"(liverewind="false" availability_class="pseudo-ondemand")", false, true},
    };
    for (const auto& [attributes, live, rewind] : cases) {
        const auto result = readPlaylist("<p><item duration='1795' " + attributes + R"(>
            <media><connection supplier="a"/></media><media duration="1800"><connection supplier="b"/></media></item></p>)");
        // Media without a duration takes the item's 1795, while media with its own keeps 1800.
        const auto& list = result.mediaContainers.at(0)->supplierData;
        const auto& a = *list.at(0)->supplierConnections[0];
        const auto& b = *list.at(1)->supplierConnections[0];
        EXPECT_THAT(std::tie(b.isLive, b.isLiveRewind, a.duration, b.duration), FieldsAre(live, rewind, 1795, 1800))
            << attributes;
    }
}

TEST_F(Parsers, SuppressedKindsAndLosingAlternatesTakeExactlyTheirOwnContainers)
{
    options->suppressItemKinds = {"warning"};
    // The same result is expected when the duration is not a number, so the choice of which
    // container to remove must not depend on durations comparing equal.
    for (const std::string duration : {"60", "unknown"}) {
        // The mediator identifier spells out kind, group and alternate, so a container that
        // survives tells which item it came from. An empty alternate leaves a trailing space, as
        // in "ident g ".
        const auto version = [&](const std::string& kind, const std::string& group, const std::string& alternate) {
            return "<item kind='" + kind + "' group='" + group + "' duration='" + duration + "'><alternate id='"
                + alternate + "'/><mediator identifier='" + kind + " " + group + " " + alternate + "'/></item>";
        };
        const auto result = readPlaylist("<p>" + version("warning", "g", "") + version("ident", "g", "")
            + version("programme", "g", "signed") + version("programme", "g", "default") + version("programme", "g", "")
            + version("programme", "h", "signed") + "</p>");

        EXPECT_THAT(result.playlist->items, SizeIs(3));
        // The warning goes because its kind is suppressed. Of the three programmes in group g only
        // the default alternate stays, even though a version without any alternate is there. The
        // ident in g is a different kind and does not compete, and the signed programme in h stays
        // because it has no rival.
        EXPECT_THAT(
            mediators(result.mediaContainers), ElementsAre("ident g ", "programme g default", "programme h signed"));
    }
}

TEST_F(Parsers, ADocumentAndTheEquivalentObjectAgreeOnMediatedItems)
{
    const ItemSpecs items = {{"id_1", "ident", 5}, {"p01", "programme", 1800}, {"l01", "audio", 0, /*live*/ true}};
    const auto document = readPlaylist(playlistXml(items));
    const PlaylistObject object(playlistObject(items), *options);

    // Both routes go through the same checks, so a difference between the XML and the JSON reader
    // shows up against the common specs.
    for (const auto& [playlist, containers] : {document, {object.dorvakPlaylist(), object.mediaContainers()}}) {
        ASSERT_THAT(containers, SizeIs(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            // One matcher serves both the playlist item and the container's data, which therefore
            // have to agree with each other as well as with the spec.
            const auto matches = FieldsAre(items[i].identifier, items[i].kind, items[i].live, items[i].duration);
            const auto& item = *playlist->items.at(i);
            const auto& data = *containers[i]->itemData;
            EXPECT_THAT(std::tie(item.identifier, item.kind, item.live, item.duration), matches);
            EXPECT_THAT(std::tie(data.identifier, data.kind, data.isLive, data.duration), matches);
            EXPECT_EQ(containers[i]->mediatorIdentifer, items[i].identifier);
        }
    }
}

TEST_F(Parsers, AnObjectsFactsReachEveryItem)
{
    const auto source =
        runtime::parseJson(R"({"masterBrandName": "One", "guidance": "Loud", "assetIdentifier": "0", "simulcast": "1",
        "items": [{"vpid": "l01", "live": 1, "samltoken": "s", "ceiling": "1500"}, {"vpid": "p01", "duration": "90.5s"}]})")
            .value();
    PlaylistObject object(source, *options);

    const auto& live = *object.dorvakPlaylist()->items.at(0);
    // Simulcast, guidance and brand name are given once on the playlist and reach the item. The
    // live item has no duration, which is NaN here but 0 in its container below.
    EXPECT_THAT(std::tie(live.group, live.liveRewind, live.simulcast, live.duration, live.guidance->warning,
                    live.masterbrand->title),
        FieldsAre("l01", true, true, IsNan(), "Loud", "One"));
    const auto& data = *object.mediaContainers()[0]->itemData;
    EXPECT_THAT(std::tie(data.duration, data.samltoken, data.ceiling), FieldsAre(0, "s", 1500));
    // A copy of the pointer keeps the container alive after it has been popped, so its state can
    // be checked at the end. Its duration is 90 because "90.5s" is read up to the whole seconds.
    const auto last = object.mediaContainers().at(1);
    EXPECT_THAT(std::tie(last->itemData->group, last->itemData->duration), FieldsAre("0", 90));
    // The JSON did not contain liveRewind: building the object writes into the value the caller
    // passed in, so that value is not left as it was.
    EXPECT_EQ(source["liveRewind"], true);

    // Two items allow two pops and the third returns false. A popped container is also destroyed,
    // which is why the pointer held in last finds no itemData.
    EXPECT_TRUE(object.popItem() && object.popItem() && !object.popItem());
    EXPECT_EQ(last->itemData, nullptr);
}

TEST_F(Parsers, AnObjectsItemGivenByUrlGetsItsConnectionAtOnce)
{
    // The URL is kept unescaped, quotes and all. An audio mediaKind gives audio/mp4, while the
    // kind radioProgramme on its own still gives video. From a list, an hds entry is taken before
    // one without a format, but an entry without a format is taken ahead of plain and hls.
    const std::pair<std::string, std::string_view> cases[] = {
        {R"("href": "http://h/a.mp4?x=1&y='<\">'")", R"(http://h/a.mp4?x=1&y='<">' video/mp4 video )"},
        {R"("href": "https://h/A.MP4", "kind": "audio", "mediaKind": "audio")", "https://h/A.MP4 audio/mp4 audio "},
        {R"("href": "http://h/a.mp4", "kind": "radioProgramme")", "http://h/a.mp4 video/mp4 video "},
        {R"("href": [{"format": "hds", "url": "http://h/f4m"}, {"url": "http://h/a"}])",
            "http://h/f4m video/mp4 video hds"},
        {R"("href": [{"format": "plain", "url": "http://h/a"}, {"url": "http://h/b"}, {"format": "hls", "url": "http://h/c"}])",
            "http://h/b video/mp4 video "},
    };
    for (const auto& [fields, expected] : cases) {
        const auto item =
            readObject(R"({"items": [{"captionsUrl": "c", "duration": 9, )" + fields + "}]}").mediaContainers().at(0);
        const auto& supplier = *item->supplierData.at(0);
        const auto& c = *supplier.supplierConnections.at(0);
        EXPECT_EQ(c.href + " " + c.type + " " + supplier.kind + " " + c.transferFormat, expected);
        // These values hold for all five cases: the supplier is http and the connection
        // progressive, but the protocol reads rtmp even for an https address. Duration and
        // captions come from the item.
        EXPECT_THAT(std::tie(supplier.supplier, c.protocol, c.isProgressive, c.duration, item->captionsURL),
            FieldsAre("http", "rtmp", true, 9, "c"));
    }
}

TEST_F(Parsers, AnObjectMayBeAnyJson)
{
    // Anything other than an object whose items field is an array gives the same reason for having
    // no items, even an object that holds a single item under items.
    for (const auto json : {"null", "7", "\"text\"", "[1]", "{}", R"({"items": 3})", R"({"items": {"vpid": "p01"}})"})
        EXPECT_EQ(readObject(json).dorvakPlaylist()->noItems, "EmptyPlaylistObject") << json;

    options->suppressItemKinds = {"warning"};
    const auto object = readObject(R"({"title": [], "guidance": {}, "assetIdentifier": [[]], "items": [null, 1, [], {},
        {"vpid": "Capital"}, {"vpid": {}}, {"vpid": "w", "kind": "warning"},
        {"vpid": "Ad", "kind": "advert"}, {"vpid": 12, "href": "http://h/a", "duration": {}, "ceiling": []},
        {"href": "relative"}, {"href": [null, 5, {"url": {}}]}]})");

    EXPECT_EQ(object.dorvakPlaylist()->noItems, std::nullopt);
    // Null, numbers, arrays and empty objects in the list are skipped, as are Capital, the id that
    // is an object and the suppressed warning. The numeric id 12 becomes text. The two items with
    // unusable addresses still get containers, only with empty identifiers.
    EXPECT_THAT(mediators(object.mediaContainers()), ElementsAre("Ad", "12", "", ""));
    // This includes item 12, whose address is usable: an item with an id waits for mediation and
    // its href makes no supplier.
    EXPECT_THAT(object.mediaContainers(), Each(Pointee(Field(&MediaContainer::supplierData, IsEmpty()))));
    // Control characters, NUL among them, may end up in the address and the media kind; reading
    // them must not throw.
    EXPECT_NO_THROW(readObject(R"({"items": [{"href": "http://h/\u0000\u0001\n", "mediaKind": "\u0000"}]})"));
}

} // namespace

} // namespace playback
