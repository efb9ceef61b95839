#pragma once

#include "player/context/ComponentMediator.h"
#include "player/context/PlayerStateConstants.h"

namespace player {

class Invalidator;

/// The base of the mediators of the controls panel's three bars. It mirrors the playback facts that they
/// share, turns any number of changes in a frame into one commit, and decides whether the bar shows. The
/// view is the subclass's `observableSprite`, of which this class sets nothing but the visibility.
///
/// Under `Invalidator::commitTrackedImmediately`, asking for a pass runs it at once.
class BarMediator : public ComponentMediator {
public:
    /// A plain event on the mediator.
    static constexpr std::string_view CAN_SHOW_CHANGED = "barMediator.canShowChanged";

    explicit BarMediator(std::shared_ptr<ApplicationContext> context);

    /// The verdict of the player's state alone: it holds while the bar is hidden for want of activity.
    virtual bool canShowView() const { return _canShowView; }
    virtual void setCanShowView(bool canShow);

    void start() override;
    void destroy() override;

protected:
    void onCreated() override;

    /// A set-up pass is always followed by a visibility pass.
    virtual void needToSetupView();
    virtual void needToSetVisibility();
    virtual void commitProperties();
    virtual void invalidateProperties();

    /// The subclass calls the first when it has made its view; `destroy` calls the second.
    virtual void addViewEventListeners() {}
    virtual void removeViewEventListeners() {}

    void onUIActiveChange() override { needToSetVisibility(); }
    void onUIOptionsChange() override { needToSetupView(); }
    void onResize() override { needToSetVisibility(); }
    /// A bar out of sight owes the pass without asking for a commit: the one that shows it again pays.
    virtual void onTimingPropertyChanged();
    void bind() override;

    virtual void setVisibility();
    /// On each change of `canShowView`: the view's controls leave or join the tab ring.
    virtual void disableAccessibility() {}
    virtual void enableAccessibility() {}
    /// Brings the view into step with the mirrored facts.
    virtual void setupView() {}

    virtual void onPlayerStateBinding(const std::string& state);
    /// Null while no playlist is loaded.
    virtual void onPlaylistBinding(const std::shared_ptr<Playlist>& playlist);
    virtual void onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo);
    virtual void onCCinfoBinding(const std::shared_ptr<ChromecastInfo>& castInfo);
    virtual void onTimeDataBinding(const std::shared_ptr<TimeData>& timeData);
    /// At each request for a playlist.
    virtual void onReset() {}

    /// For a subclass whose own rule forbids the bar, whatever the state.
    void forbidView();

    std::string _playerState{PlayerStateConstants::UNINITIALISED};
    /// Never null.
    std::shared_ptr<MediaInfo> _mediaInfo;
    bool _isLive = false;
    bool _isSimulcast = false;
    bool _canPause = false;
    bool _isAudio = false;
    bool _isSnappedToLive = false;
    bool _isCasting = false;
    bool _chromecastIsAvailable = false;
    /// Seconds: from the start on demand, since 1970 when live.
    double _earliestSeek = runtime::NaN;
    double _latestSeek = runtime::NaN;
    double _streamEnd = runtime::NaN;
    double _streamStart = runtime::NaN;
    double _currentTime = runtime::NaN;

private:
    bool stateAllowsView() const;
    bool viewIsWanted() const;

    std::shared_ptr<Invalidator> _invalidator;
    bool _canShowView = false;
    bool _setupViewNeeded = false;
    /// A set-up pass that waits for the next commit, whatever brings it.
    bool _setupViewDeferred = false;
    bool _setVisibilityNeeded = false;
};

} // namespace player
