#include "player/controls/bar/ControlBarMediator.h"

#include "core/TimeUtils.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/bar/ControlBar.h"
#include "player/fixtures/ViewTest.h"
#include "player/kit/AccessibleSprite.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "player/records/UIinfo.h"
#include "runtime/data/Json.h"
#include "runtime/display/TextField.h"

using namespace player;
using namespace runtime;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;
using Key = ApplicationContext;

namespace {

struct MediatedBar : ViewTest {
    MediatedBar()
    {
        store.setData(Key::EXTERNAL_PROPERTIES, properties);
        mediator = startMediator<ControlBarMediator>(context);
        bar = mediator->view();
        bar->setWidth(640);
        bar->setHeight(44);
        stage->addChild(bar);
        store.setData(Key::UI_ACTIVE, true);
    }

    ~MediatedBar() override { mediator->destroy(); }

    void setOptions(std::string_view json)
    {
        store.setData(Key::UI_OPTIONS, std::make_shared<UIOptions>(parseJson(json).value()));
    }

    void setState(const std::string& state) { store.setData(Key::PLAYER_STATE, state); }

    void setFullScreen(bool fullScreen)
    {
        store.setData(Key::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 640, 360, fullScreen));
    }

    /// Any of "audio", "live", "rewind", "simulcast" and "subtitled".
    void setMedia(std::string_view traits)
    {
        const auto has = [&](std::string_view trait) { return traits.find(trait) != std::string_view::npos; };
        const auto media = std::make_shared<MediaInfo>();
        media->kind = has("audio") ? "audio" : "programme";
        media->live = has("live");
        media->liveRewind = has("rewind");
        media->setCanPause(has("rewind"));
        media->simulcast = has("simulcast");
        media->subtitled = has("subtitled");
        store.setData(Key::MEDIA_INFO, media);
    }

    void setCast(bool casting, bool subtitles = false)
    {
        const auto cast = std::make_shared<ChromecastInfo>();
        cast->available = true;
        cast->casting = casting;
        cast->subtitlesEnabled = subtitles;
        store.setData(Key::CHROMECAST_INFO, cast);
    }

    void setPlaylist(std::string_view itemKind, std::string_view embedRights = "allowed")
    {
        const auto playlist = std::make_shared<Playlist>();
        playlist->embedRights = embedRights;
        const auto& item = playlist->items.emplace_back(std::make_shared<playback::Item>());
        item->set("kind", itemKind);
        item->set("identifier", "p01");
        store.setData(Key::PLAYLIST, playlist);
    }

    /// The names of those that show, once all has settled.
    std::vector<std::string> controls()
    {
        EXPECT_TRUE(comeToRest());
        std::vector<std::string> names;
        for (const auto& child : bar->children()) {
            if (child->showing() && dynamic_cast<AccessibleSprite*>(child.get()))
                names.push_back(child->name());
        }
        return names;
    }

    std::string times()
    {
        EXPECT_TRUE(comeToRest());
        std::string text;
        for (const auto name : {"currentTimeLabel", "endTimeLabel"}) {
            if (const auto& label = dynamic_cast<TextField&>(*bar->childNamed(name)); label.visible())
                text += label.text();
        }
        return text;
    }

    void press(std::string_view name)
    {
        ASSERT_THAT(controls(), Contains(name));
        stage.click(*bar->childNamed(name));
    }

    IDataStore& store = context->dataStore();
    const std::shared_ptr<ExternalProperties> properties = std::make_shared<ExternalProperties>();
    std::shared_ptr<ControlBarMediator> mediator;
    std::shared_ptr<ControlBar> bar;
};

TEST_F(MediatedBar, TheStateDecidesWhetherItMayShowAndActivityWhetherItDoes)
{
    enum Verdict { Forbidden, Resting, Showing };
    struct Case {
        std::string state;
        Verdict verdict;
        std::string options = "{}";
        std::string media;
        bool active = true;
        bool fullScreen = false;
        bool casting = false;
    };
    const std::vector<Case> cases{
        {"PLAYING", Showing},
        {"READY", Forbidden},
        {"WAITING", Showing},
        {"LOADING_PLAYLIST", Forbidden},
        {"ERROR_RECOVERY_ATTEMPT", Showing},
        {"ERROR", Forbidden},
        {"BLOCKED_BY_GUIDANCE", Forbidden},
        {"BLOCKED_BY_CASTING", Forbidden},
        {"STOPPED", Forbidden},
        {"STOPPED", Showing, R"({"controls": {"availableOnMediaEnded": true}})"},
        {.state = "FULLY_STOPPED", .verdict = Showing, .fullScreen = true},
        {"PAUSED", Showing},
        {"PAUSED", Forbidden, "{}", "live"},
        {"PAUSED", Showing, "{}", "live rewind"},
        {"PLAYING", Forbidden, R"({"controls": {"enabled": false}})"},
        {"PLAYING", Forbidden, R"({"controls": {"mode": "seekbar"}})"},
        {"PLAYING", Resting, "{}", "", false},
        {"PLAYING", Showing, R"({"controls": {"always": true}})", "", false},
        {"PLAYING", Showing, "{}", "audio", false},
        {"PLAYING", Resting, R"({"allowAudioControlsToHide": true})", "audio", false},
        {.state = "PLAYING", .verdict = Showing, .active = false, .casting = true},
    };
    trace.watch(*mediator, {BarMediator::CAN_SHOW_CHANGED});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.state + " " + each.options + " " + each.media);
        const bool couldShow = mediator->canShowView();
        setState(each.state);
        setOptions(each.options);
        setMedia(each.media);
        setFullScreen(each.fullScreen);
        setCast(each.casting);
        store.setData(Key::UI_ACTIVE, each.active);

        EXPECT_EQ(controls().empty(), each.verdict != Showing);
        EXPECT_EQ(mediator->canShowView(), each.verdict != Forbidden);
        EXPECT_EQ(trace.take().size(), mediator->canShowView() == couldShow ? 0u : 1u);
    }
}

TEST_F(MediatedBar, OptionsPlaylistAndMediaChooseTheControls)
{
    struct Case {
        std::string options;
        std::string media;
        std::vector<std::string> controls;
        std::string embedRights = "allowed";
        bool fullScreen = false;
    };
    const std::string all = R"({"controls": {"popout": true, "volumeSlider": false}, "chromecast": {"enabled": true}})";
    const std::vector<Case> cases{
        {"{}", "subtitled", {"pause", "VolumeContainer", "enter_full_screen", "subtitles_on", "embed"}},
        {all, "", {"pause", "enter_full_screen", "chromecast", "pop_out_player", "embed"}},
        {all, "live", {"pause", "enter_full_screen", "pop_out_player"}, "false"},
        {all, "audio", {"pause", "exit_full_screen", "embed"}, "true", true},
        {R"({"miniMode": {"enabled": true}, "subtitles": {"enabled": false}, "embed": {"enabled": false}})",
            "subtitled", {"pause", "VolumeContainer"}},
    };
    setState("PLAYING");
    setCast(false);
    for (const auto& each : cases) {
        setOptions(each.options);
        setPlaylist("programme", each.embedRights);
        setMedia(each.media);
        setFullScreen(each.fullScreen);
        EXPECT_THAT(controls(), UnorderedElementsAreArray(each.controls));
    }
}

TEST_F(MediatedBar, OffersPauseWhileBufferingAfterAPlayButNotAfterASeekFromPause)
{
    SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::PLAY_REQUESTED));
    setState("WAITING");
    EXPECT_THAT(controls(), Contains("pause"));
    setState("PAUSED");
    setState("WAITING");
    EXPECT_THAT(controls(), Contains("play"));
}

TEST_F(MediatedBar, ShowsElapsedTimesOnDemandAndClockTimesLive)
{
    struct Case {
        std::string media;
        double current;
        double end;
        std::string text;
        double scheduledEnd = NaN;
        double accurateEnd = NaN;
    };
    const double noon = core::TimeUtils::secondsSince1970() + 12 * 3600;
    const std::vector<Case> cases{
        {"", 75.4, 3600, "01:15/ 01:00:00"},
        {"", 75.4, NaN, "01:15"},
        {"", 61, 60, "01:01"},
        {"live rewind simulcast", noon + 330, noon + 900, "13:05", noon + 900},
        {"live", noon, noon + 900, "13:00", noon + 900},
        {"live rewind", noon, noon + 900, "13:00/ 13:15", noon + 900},
        {"live rewind", noon, noon + 900, "13:00/ 13:20", noon + 900, noon + 1200},
        {"live rewind", noon, noon, "13:00", noon - 60},
        {"live rewind", 0, noon, "", noon + 900},
    };
    properties->isBSTime = true;
    setState("PLAYING");
    for (const auto& each : cases) {
        const auto time = std::make_shared<TimeData>();
        time->currentTime = time->latestSeek = each.current;
        time->streamEnd = each.end;
        const auto webcast = std::make_shared<WebcastData>();
        webcast->scheduledEndTime = each.scheduledEnd;
        webcast->accurateEndTime = each.accurateEnd;
        setMedia(each.media);
        store.setData(Key::TIME_DATA, time);
        store.setData(Key::WEBCAST_DATA, webcast);
        EXPECT_EQ(times(), each.text);

        SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::RESET));
        EXPECT_EQ(times(), "");
    }
}

TEST_F(MediatedBar, OutOfSightItsTimesAskForNoFrameAndShowWhenItReturns)
{
    setState("PLAYING");
    store.setData(Key::UI_ACTIVE, false);
    ASSERT_TRUE(comeToRest());
    ASSERT_FALSE(bar->showing());
    for (const double current : {75.4, 76.0, 119.8}) {
        const auto time = std::make_shared<TimeData>();
        time->currentTime = time->latestSeek = current;
        time->streamEnd = 600;
        store.setData(Key::TIME_DATA, time);
        EXPECT_TRUE(clock.idle()) << current;
    }
    store.setData(Key::UI_ACTIVE, true);
    EXPECT_EQ(times(), "01:59/ 10:00");
    EXPECT_TRUE(bar->showing());
    EXPECT_EQ(stage.stalePixels(), 0);
}

TEST_F(MediatedBar, TheChoiceOfSubtitlesOutlastsAFailureAndCarriesOverToTheNextItem)
{
    for (const auto type : {ControlBarEvent::TOGGLE_SUBTITLES_ON, ControlBarEvent::TOGGLE_SUBTITLES_OFF})
        SimpleEventBus::addEventListener(type, trace.listener([this](const Event& event) { trace.add(event.type()); }));
    setState("PLAYING");
    setMedia("subtitled");
    press("subtitles_on");
    SimpleEventBus::dispatchEvent(Event("SubtitleEvent.subtitlesLoadFailure"));
    EXPECT_THAT(controls(), UnorderedElementsAre("pause", "VolumeContainer", "enter_full_screen"));

    setMedia("");
    setMedia("subtitled");
    press("subtitles_off");
    setMedia("subtitled");
    EXPECT_THAT(trace.take(), ElementsAre("toggleSubtitlesOn", "toggleSubtitlesOn", "toggleSubtitlesOff"));
}

TEST_F(MediatedBar, TheSubtitlesButtonFollowsTheHostsOwnSubtitlesTheLayerAndTheCastDevice)
{
    setState("PLAYING");
    store.setData(Key::SUBTITLES_HREF, Value::record({{"url", "file:///subtitles.xml"}}));
    EXPECT_THAT(controls(), Not(Contains("subtitles_on")));
    store.setData(Key::SUBTITLES_HREF, Value::record({{"url", "https://host/subtitles.xml"}}));
    setCast(false, true);
    EXPECT_THAT(controls(), Contains("subtitles_on"));
    setCast(true, true);
    EXPECT_THAT(controls(), Contains("subtitles_off"));
    store.setData(Key::UI_INFO, std::make_shared<UIinfo>());
    EXPECT_THAT(controls(), Contains("subtitles_on"));

    setOptions(R"({"subtitles": {"defaultOn": true}})");
    setPlaylist("programme");
    EXPECT_THAT(controls(), Contains("subtitles_off"));
}

TEST_F(MediatedBar, APlaylistWithoutAProgrammeDoesNotCastThePreviousOne)
{
    SimpleEventBus::addEventListener(ChromeCastEvent::CAST, trace.listener([this](const ChromeCastEvent& cast) {
        trace.add(cast.item ? cast.item->identifier.value() : "nothing");
    }));
    setOptions(R"({"chromecast": {"enabled": true}})");
    setState("PLAYING");
    setCast(false);
    for (const auto kind : {"programme", "ident"}) {
        setPlaylist(kind);
        press("chromecast");
    }
    EXPECT_THAT(trace.take(), ElementsAre("p01", "nothing"));
}

TEST_F(MediatedBar, RunsNothingAfterItIsDestroyed)
{
    trace.watch(*mediator, {BarMediator::CAN_SHOW_CHANGED});
    setState("PLAYING");
    mediator->destroy();
    setMedia("live");
    SimpleEventBus::dispatchEvent(PlayerEvent(PlayerEvent::RESET));
    EXPECT_THAT(controls(), IsEmpty());
    EXPECT_THAT(trace.take(), IsEmpty());
}

} // namespace
