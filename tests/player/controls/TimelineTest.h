#pragma once

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/seekbar/AccessibleSeekbar.h"
#include "player/controls/seekbar/SeekBarMediator.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/fixtures/ViewTest.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "runtime/data/Json.h"

namespace player {

/// A seek bar of 600 pixels at x 20, in an active player that has begun an item of 600 seconds. Seek
/// requests and usage reports go into the trace.
struct TimelineTest : ViewTest {
    static constexpr double LEFT = 20;
    static constexpr double WIDTH = 600;
    static constexpr double BAR_TOP = 200;
    static constexpr double TRACK_Y = BAR_TOP + 22;
    static constexpr std::uint32_t COLOUR = 0xFF0000;
    /// Noon of the virtual clock's day.
    static constexpr double NOON = support::VirtualTime::START_EPOCH_MS / 1000;

    TimelineTest()
    {
        options->colour = COLOUR;
        store.setData(ApplicationContext::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 640, 360));
        store.setData(ApplicationContext::EXTERNAL_PROPERTIES, properties);
        store.setData(ApplicationContext::UI_OPTIONS, options);
        store.setData(ApplicationContext::UI_ACTIVE, true);
        store.setData(ApplicationContext::PLAYER_STATE, "PLAYING");

        seekBar = startMediator<SeekBarMediator>(context);
        context->registerComponent(seekBar);
        bar = seekBar->view();
        mount(bar, BAR_TOP);
        store.setData(ApplicationContext::MEDIA_INFO, std::make_shared<MediaInfo>());
        playTo(0);

        traceReports();
        SimpleEventBus::addEventListener(SeekRequestEvent::SEEK, trace.listener([this](const SeekRequestEvent& seek) {
            trace.add("seek " + runtime::fixedText(seek.seekTime - (seek.seekTime > NOON / 2 ? NOON : 0), 0));
        }));
        stage->addEventListener(SeekTipEvent::SHOW, trace.listener([this](const SeekTipEvent& event) {
            tip = event.text + " at " + runtime::numberText(event.x) + (event.showNeedle ? " with needle" : "");
        }));
        stage->addEventListener(SeekTipEvent::HIDE, trace.listener([this] { tip.clear(); }));
    }

    void mount(const std::shared_ptr<ObservableSprite>& view, double y)
    {
        stage->addChild(view);
        view->setX(LEFT);
        view->setY(y);
        view->setWidth(WIDTH);
    }

    static runtime::Point onTrack(double x) { return {LEFT + x, TRACK_Y}; }

    void setOptions(std::string_view json)
    {
        options->parse(*runtime::parseJson(json));
        store.setData(ApplicationContext::UI_OPTIONS, options, true);
        comeToRest();
    }

    void playTo(double time, double duration = 600)
    {
        publishTimes(time, duration);
        comeToRest();
    }

    /// As the player does while it plays, without running the frames that follow.
    void publishTimes(double time, double duration = 600)
    {
        const auto times = std::make_shared<TimeData>();
        times->currentTime = time;
        times->earliestSeek = times->streamStart = 0;
        times->duration = times->latestSeek = times->streamEnd = duration;
        store.setData(ApplicationContext::TIME_DATA, times);
    }

    void goLive(bool simulcast = false, bool canPause = true)
    {
        const auto media = std::make_shared<MediaInfo>();
        media->live = media->liveRewind = true;
        media->simulcast = simulcast;
        media->setCanPause(canPause);
        store.setData(ApplicationContext::MEDIA_INFO, media);
    }

    /// In seconds after `NOON`, as live seeks are in the trace.
    void playLive(double earliest, double time, double latest, double end)
    {
        const auto times = std::make_shared<TimeData>();
        times->earliestSeek = times->streamStart = NOON + earliest;
        times->currentTime = NOON + time;
        times->latestSeek = NOON + latest;
        times->streamEnd = NOON + end;
        times->dvrWindowDuration = latest - earliest;
        store.setData(ApplicationContext::TIME_DATA, times);
        comeToRest();
    }

    IDataStore& store = context->dataStore();
    const std::shared_ptr<UIOptions> options = std::make_shared<UIOptions>();
    const std::shared_ptr<ExternalProperties> properties = std::make_shared<ExternalProperties>();
    std::shared_ptr<SeekBarMediator> seekBar;
    std::shared_ptr<AccessibleSeekbar> bar;
    /// Empty while none is asked for.
    std::string tip;
};

} // namespace player
