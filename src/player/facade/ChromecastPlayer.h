#pragma once

#include "player/facade/IVantorplayer.h"
#include "runtime/base/Timeout.h"
#include "runtime/display/Geometry.h"

namespace playback {
struct MediaData;
}

namespace player {

/// Stands for a cast device, which the host controls. Commands become host events, the device's states become the
/// events of the library's player, and a tick moves the time on between the host's reports.
class ChromecastPlayer final : public IVantorplayer {
public:
    static constexpr auto TIMER_UPDATE_INTERVAL = 250ms;

    ChromecastPlayer();

    /// The host hears of commands from `init` until `reset`. The device goes on from the position in the media data,
    /// which may be null. Of the interface's layout, only "subtitles" is read.
    void init(std::shared_ptr<playback::MediaData> mediaData, const runtime::Value& uiInfo);
    void reset();
    void destroy() override;

    /// The host's reports. The state is one of `ChromecastInfo`; a time or a volume that is NaN is ignored.
    void setLastStateUpdate(std::string_view state);
    void setLastCurrentTimeUpdate(double timeS);
    void setFloatVolumeNoCCcallout(double volume);

    /// In seconds; 0 when unknown.
    double currentTime() const;
    void setTimerUpdateInterval(runtime::Milliseconds interval);

    void play(double startTimeS = runtime::NaN) override;
    void pause() override;
    void seekTo(double timeS) override;

    double floatVolume() const override { return _muted ? 0 : _floatVolume; }
    void setFloatVolume(double volume) override;
    unsigned volume() const override { return _level; }
    void setVolume(unsigned level) override;
    bool mute() const override { return _muted; }
    void setMute(bool mute) override;

    /// Empty, and hidden at first.
    std::shared_ptr<runtime::DisplayObject> displayObject() override { return _picture; }
    bool visible() const override;
    double x() const override { return _box.x; }
    double y() const override { return _box.y; }
    double width() const override { return _box.width; }
    double height() const override { return _box.height; }
    void setPosition(double x, double y) override;
    void setSize(int width, int height) override;

    /// The host protocol has nothing for these.
    playback::PauseList pauseAt() const override { return std::make_shared<runtime::List>(); }
    void setPauseAt(playback::PauseList) override {}
    std::shared_ptr<playback::PlaylistOptions> getPlaylistOptions() const override { return nullptr; }
    void stop() override {}
    void snapToLive() override {}
    void setPlaybackQuality(int) override {}
    void setPlayOptions(std::string_view, std::shared_ptr<playback::PlaylistOptions>) override {}
    void setPlaylistObject(const runtime::Value&, std::shared_ptr<playback::PlaylistOptions>, int) override {}
    void wyvelReportAction(std::string_view, std::string_view, const runtime::Value&) override {}
    void convivaCustomLabels(const runtime::Value&) override {}

protected:
    void onCreated() override;

private:
    void tellHost(std::string_view hostEvent, const runtime::Value& payload = nullptr) const;
    void onSubtitlesToggle(const runtime::Event& toggle);
    void announceVolume();
    void sendVolume() const;

    void startBuffering();
    void endBuffering();
    void onDevicePlaying();
    void onDevicePaused();
    void startTicking();
    void tick();
    void moveTo(double timeS);

    const std::shared_ptr<runtime::DisplayObject> _picture;
    runtime::Rectangle _box;

    bool _inUse = false;
    bool _buffering = false;
    std::string _lastState;

    std::shared_ptr<playback::MediaData> _mediaData;
    /// Kept apart from the media data, into which the local stream and the time helper write too.
    double _positionS = runtime::NaN;
    runtime::Milliseconds _tickInterval = TIMER_UPDATE_INTERVAL;
    runtime::Timeout _tick;
    double _lastTickMs = 0;

    double _floatVolume = runtime::NaN;
    unsigned _level = 0;
    bool _muted = false;
};

} // namespace player
