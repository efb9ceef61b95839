/*
 * Inputs take two routes here: the data handlers decide on visibility through one timer, while the
 * hooks for size, options and DPI all lead to the same geometry setup.
 */
#pragma once

#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace player {

class Buffer;

/// Shows the spinner once the player has waited long enough for the viewer to notice.
class BufferMediator final : public ComponentMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "Vantor.buffer";
    // Counted from the latest report that found the spinner due, so a quick run of states puts the
    // showing off.
    static constexpr auto SHOWING_DELAY = 750ms;

    explicit BufferMediator(std::shared_ptr<ApplicationContext> context);

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<Buffer>& view() const { return _view; }

protected:
    void bind() override;
    void onResize() override { setupView(); }
    void onUIOptionsChange() override { setupView(); }
    void onDPIchange() override { setupView(); }

private:
    void onPlayerState(const std::string& state);
    void onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast);
    void setupView();
    bool shouldShow() const;
    void allowShow(bool due);
    void setAllowed(bool allowed);

    const std::shared_ptr<Buffer> _view;
    runtime::Timeout _delay;
    // Kept so that a cast update can be judged without a new player state.
    std::string _state;
    std::optional<std::string> _castState;
    // Turns true when the delay runs out, and false as soon as no wait is due. It holds even when
    // the options keep the spinner disabled.
    bool _allowed = false;
};

} // namespace player
