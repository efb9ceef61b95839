#pragma once

#include "player/controls/BarMediator.h"

namespace player {

class AccessibleSeekbar;

/// Feeds the seek bar with the player's times, and turns its seeks into requests on the bus. Live media
/// gets the bar only once it has shown a window that is worth seeking in.
class SeekBarMediator final : public BarMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "Vantor.seekBar";
    /// Seconds.
    static constexpr double MIN_DVR_WINDOW_SIZE = 30;

    using BarMediator::BarMediator;

    void start() override;
    void destroy() override;

    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    /// Both are null after `destroy`.
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<AccessibleSeekbar>& view() const { return _view; }

protected:
    void onCreated() override;
    void setupView() override;
    void addViewEventListeners() override;
    void setVisibility() override;
    void enableAccessibility() override;
    void disableAccessibility() override;

    void onUIActiveChange() override;
    void onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo) override;
    void onTimeDataBinding(const std::shared_ptr<TimeData>& timeData) override;
    void onTimingPropertyChanged() override;
    void onReset() override;

private:
    /// The oldest seconds of a simulcast's window, which may be gone before a seek reaches them.
    static constexpr double SIMULCAST_EARLY_SEEK_OFFSET = 60;

    void clearView();
    void updateActivity();
    void onSeek();
    void onEnded();

    std::shared_ptr<AccessibleSeekbar> _view;
    bool _canShowDuringLive = false;
};

} // namespace player
