#pragma once

#include "player/kit/HighlightableSprite.h"

#include <vector>

namespace runtime {
class Shape;
class TextField;
} // namespace runtime

namespace player {

class IconButton;
class ReactiveAccessibleSprite;
class VolumeControlContainer;

/// The bottom row of the controls panel: play and volume on the left, the times and the other buttons on
/// the right. It acts on no click; each bubbles with the button, whose name is its control id, as target.
///
/// Until the first `enableAccessibility` it commits nothing, so a bar that may never show is never built.
/// After that, each control is made when it is first to show.
class ControlBar final : public HighlightableSprite {
public:
    static constexpr int TAB_INDEX_PLAY_PAUSE = 1;
    static constexpr int TAB_INDEX_VOLUME = 2;
    static constexpr int TAB_INDEX_FULL_SCREEN = 3;
    static constexpr int TAB_INDEX_SUBTITLES = 4;
    static constexpr int TAB_INDEX_CHROMECAST = 5;
    static constexpr int TAB_INDEX_POPOUT = 6;
    static constexpr int TAB_INDEX_EMBED = 7;

    explicit ControlBar(double highlightColour);

    /// Which controls show.
    void setIncludeVolumeControl(bool include) { changeProperty(_includeVolumeControl, include, _changedControls); }
    void setIncludeFullScreen(bool include) { changeProperty(_includeFullScreen, include, _changedControls); }
    void setSubtitlesEnabled(bool enabled) { changeProperty(_subtitlesEnabled, enabled, _changedControls); }
    void setIncludeChromecast(bool include) { changeProperty(_includeChromecast, include, _changedControls); }
    void setIncludePopout(bool include) { changeProperty(_includePopout, include, _changedControls); }
    void setEmbedEnabled(bool enabled) { changeProperty(_embedEnabled, enabled, _changedControls); }

    /// Which of them are selected. In play mode the first button offers to pause.
    void setPlayMode(bool playing) { changeProperty(_playMode, playing, _changedControls); }
    void setIsFullScreen(bool fullScreen) { changeProperty(_isFullScreen, fullScreen, _changedControls); }
    void setSubtitlesRequested(bool requested) { changeProperty(_subtitlesRequested, requested, _changedControls); }
    void setIsCasting(bool casting) { changeProperty(_isCasting, casting, _changedControls); }

    /// The URL of a picture for the pop-out button, in place of its icon.
    void setPopoutGraphicSrc(std::string url) { changeProperty(_popoutGraphicSrc, std::move(url), _changedControls); }
    /// The service's own mark stands for "play".
    void setSaffrelPlayIcon(bool saffrel) { changeProperty(_saffrelPlayIcon, saffrel, _changedPlayIcon); }
    void setCurrentTime(std::string text) { changeContent(_currentTime, std::move(text), _changedTimes); }
    /// An empty text hides the label.
    void setEndTime(std::string text) { changeContent(_endTime, std::move(text), _changedTimes); }

    /// These two act at once. The level is from 0 to 1.
    void setEnableToolTips(bool enable);
    void updateVolume(double volume, bool isMuted);

    /// The controls join or leave the tab ring, at the next commit.
    void enableAccessibility();
    void disableAccessibility() { changeProperty(_accessibilityEnabled, false, _changedAccessibility); }
    void hideToolTips();

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;
    void show() override;
    void hide() override;

private:
    using Controls = std::vector<std::shared_ptr<ReactiveAccessibleSprite>>;

    void createBackgroundAndLabels();
    void createMissingControls();
    void createVolumeControl();
    std::shared_ptr<IconButton> addButton(std::shared_ptr<IconButton> button, int tabIndex);
    void enlist(std::shared_ptr<ReactiveAccessibleSprite> control, int tabIndex);
    std::shared_ptr<runtime::DisplayObject> playIcon() const;

    void updateControls();
    void updateControl(ReactiveAccessibleSprite& control, bool shown) const;
    void updateButton(const std::shared_ptr<IconButton>& button, bool shown, bool selected = false) const;
    void updateVolumeControl() const;
    void formatTimeLabels();
    /// True when a label's width has changed.
    bool fillTimeLabels();
    void positionControls();
    void updateTabRing() const;
    void finishHiding() { HighlightableSprite::hide(); }

    std::shared_ptr<runtime::Shape> _background;
    std::shared_ptr<runtime::TextField> _currentTimeLabel;
    std::shared_ptr<runtime::TextField> _endTimeLabel;
    std::shared_ptr<IconButton> _playPauseButton;
    std::shared_ptr<VolumeControlContainer> _volumeControl;
    std::shared_ptr<IconButton> _fullScreenButton;
    std::shared_ptr<IconButton> _subtitlesButton;
    std::shared_ptr<IconButton> _chromecastButton;
    std::shared_ptr<IconButton> _popoutButton;
    std::shared_ptr<IconButton> _embedButton;
    /// Those that have been made, by tab index. Each group lies in this order from its edge inwards.
    Controls _controls;

    std::string _popoutGraphicSrc;
    std::string _currentTime;
    std::string _endTime;
    double _volume = 0.7;
    bool _isMuted = false;
    bool _includeVolumeControl = true;
    bool _includeFullScreen = true;
    bool _subtitlesEnabled = false;
    bool _includeChromecast = false;
    bool _includePopout = false;
    bool _embedEnabled = false;
    bool _playMode = false;
    bool _isFullScreen = false;
    bool _subtitlesRequested = false;
    bool _isCasting = false;
    bool _saffrelPlayIcon = false;
    bool _enableToolTips = true;
    bool _isSetUp = false;
    bool _accessibilityEnabled = false;

    bool _changedControls = true;
    bool _changedPlayIcon = false;
    bool _changedTimes = false;
    bool _changedAccessibility = false;
};

} // namespace player
