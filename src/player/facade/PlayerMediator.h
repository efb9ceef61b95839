#pragma once

#include "player/context/ComponentMediator.h"
#include "player/context/IControllablePlayer.h"
#include "runtime/base/Time.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class DisplayObject;
}

namespace player {

class IVantorplayer;

/// The player's single point of control over playback, registered as `ApplicationContext::MEDIA_PLAYER`.
/// It turns host calls into loads and transport operations, holds every start to the guidance and
/// embedding rules, lays the picture out, and hands playback to a cast device and back.
///
/// The host may call back, destroy it or drop it inside any of its operations. After `destroy` it stays
/// registered, and its operations do nothing.
class PlayerMediator final : public ComponentMediator, public IControllablePlayer {
public:
    /// Outside full screen, a picture that misses the area's shape by less than this fills it and is trimmed.
    static constexpr double MAX_ALLOWABLE_SCALE_FACTOR = 1.05;
    /// The `playlistURL` of a playlist that was given as an object.
    static constexpr std::string_view PLAYLIST_IS_OBJECT = "PLAYLIST_IS_OBJECT";

    /// `applicationURL` is the module's own; its scheme decides that of the media.
    PlayerMediator(std::shared_ptr<ApplicationContext> context, std::string_view applicationURL);
    ~PlayerMediator() override;

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(ApplicationContext::MEDIA_PLAYER); }
    /// Never shown: it mirrors the video rectangle, so that views can follow its moves and resizes.
    std::shared_ptr<ObservableSprite> observableSprite() const override;

    /// The active player object and its picture. Both are null after `destroy`.
    std::shared_ptr<IVantorplayer> player() const;
    std::shared_ptr<runtime::DisplayObject> displayObject() const;

    double floatVolume() const override;
    void setFloatVolume(double volume) override;
    bool mute() const override;
    void setMute(bool mute) override;
    std::shared_ptr<Options> options() const override;

    void play(double startTime = runtime::NaN) override;
    /// Tells the host that the viewer asked, and plays from the options' start time.
    void playFromCta();
    void pause() override;
    /// Plays or pauses, in the playable states only.
    void toggle();
    void seekTo(double time) override;
    void snapToLive() override;
    void stop() override;

    void loadPlaylist(const std::string& url, const runtime::Value& options = nullptr) override;
    void loadPlaylistObject(const runtime::Value& playlist, const runtime::Value& options = nullptr) override;
    /// Empty before the first load.
    const std::string& playlistURL() const;
    /// The {playlist, options} of the last object load.
    const runtime::Value& playlistObject() const;
    bool autoplay() const;
    void setAutoplay(bool autoplay);

    /// Where the picture lies in an area of that size, in whole pixels. The video's own ratio, once it is
    /// known, replaces the given one unless that is forced.
    runtime::Rectangle getSize(
        double width, double height, double ratio = 16.0 / 9, bool forceUsePassedInRatio = false) const;

    /// Calls the action now, and again a second after that and after each error, until the state moves on
    /// or the time-out ends the recovery. A closure carries the action's arguments.
    void attemptActionAfterError(const runtime::Callback<>& action);
    /// For every later recovery too. One that is under way begins its wait anew.
    void setErrorRecoveryTimeout(runtime::Milliseconds timeout);

protected:
    void onCreated() override;
    void bind() override;
    void onResize() override;
    void onExternalPropertiesChange() override;
};

} // namespace player
