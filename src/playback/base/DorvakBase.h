#pragma once

#include "core/EventHandler.h"
#include "playback/base/IMediaPlayer.h"
#include "playback/model/Version.h"
#include "runtime/base/Value.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class XmlNode;
}

namespace playback {

class PlaybackSession;
class PlayerCore;

/// The library's player: it takes a playlist through media selection to the screen, moves to another supplier when a
/// stream fails, and reports to the statistics.
///
/// A listener may call anything, `destroy` included, from inside any event. Work that the call has made pointless is
/// dropped: nothing more is heard of a session that was replaced.
///
/// The sprite itself is never moved or scaled. Its position and size are those of the picture's box.
class DorvakBase : public runtime::Sprite, public virtual IMediaPlayer {
public:
    static constexpr std::string_view version = Version::VERSION_STRING;

    std::shared_ptr<runtime::DisplayObject> displayObject() override;

    double floatVolume() const override;
    /// NaN is ignored.
    void setFloatVolume(double volume) override;
    PauseList pauseAt() const override;
    void setPauseAt(PauseList pauseAt) override;
    bool mute() const override;
    void setMute(bool mute) override;
    unsigned volume() const override;
    void setVolume(unsigned level) override;

    void pause() override;
    /// After a stop the item begins again from its start, whatever time is given.
    void play(double startTimeS = runtime::NaN) override;
    void seekTo(double timeS) override;
    void snapToLive() override;
    void stop() override;
    void setPlaybackQuality(int quality) override;

    /// An empty URL loads nothing.
    void setPlayOptions(std::string_view url, std::shared_ptr<PlaylistOptions> options = nullptr) override;
    /// Two more ways to start a session. Both announce the playlist before they return.
    void setPlaylist(const runtime::XmlNode& document, std::shared_ptr<PlaylistOptions> options = nullptr);
    void setPlaylistObject(
        const runtime::Value& object, std::shared_ptr<PlaylistOptions> options = nullptr, int startItemIndex = 0);
    /// Null without a session. Options that came without a session id have been given one.
    std::shared_ptr<PlaylistOptions> getPlaylistOptions() const;

    void setPosition(double x, double y) override;
    void setSize(int width, int height) override;
    double x() const override;
    void setX(double x) override;
    double y() const override;
    void setY(double y) override;
    double width() const override;
    void setWidth(double width) override;
    double height() const override;
    void setHeight(double height) override;

    /// Passes a user's action to the analytics, when the session has them. The labels are a record, or null.
    void wyvelReportAction(
        std::string_view actionType, std::string_view controlId, const runtime::Value& labels = nullptr);
    /// Hosts still send these labels, and nothing reads them.
    void convivaCustomLabels(const runtime::Value& /*data*/) {}

    /// Ends everything in silence. The player is not used again.
    void destroy();

protected:
    void onCreated() override;

private:
    std::shared_ptr<PlaybackSession> replaceSession(std::shared_ptr<PlaylistOptions> options);
    void onAddedToStage();
    void onFullScreen();
    void onThrottle(const runtime::ThrottleEvent& notice);

    std::shared_ptr<PlayerCore> _core;
    std::shared_ptr<PlaybackSession> _session;
    core::EventHandler _ownEvents;
    core::EventHandler _stageEvents;
};

} // namespace playback
