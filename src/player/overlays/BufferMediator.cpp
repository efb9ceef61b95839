/*
 * Decides when the spinner shows, and where. Player state and cast info are stored as they arrive,
 * and `shouldShow` judges the two together. `allowShow` then hides the view at once or starts a
 * delay, and `setAllowed` applies the result. Placement runs apart from this, in `setupView`, and
 * leaves visibility alone.
 */
#include "player/overlays/BufferMediator.h"

#include "player/context/PlayerStateConstants.h"
#include "player/kit/Buffer.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/UIOptions.h"

namespace player {

using State = PlayerStateConstants;

// These sizes are not yet adjusted for DPI. `start` does that through `setupView`.
BufferMediator::BufferMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _view(runtime::make<Buffer>(uiOptions()->buffer->height(), uiOptions()->buffer->width,
          uiOptions()->buffer->thickness, uiOptions()->colour))
{
    _view->setTakesPointer(false);
    _view->setChildrenTakePointer(false);
}

void BufferMediator::start()
{
    ComponentMediator::start();
    setupView();
}

void BufferMediator::destroy()
{
    ComponentMediator::destroy();
    // A delay still running would otherwise show the view after it was destroyed.
    _delay.cancel();
    _view->destroy();
}

std::shared_ptr<ObservableSprite> BufferMediator::observableSprite() const
{
    return _view;
}

void BufferMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &BufferMediator::onPlayerState});
    bindToData(ApplicationContext::CHROMECAST_INFO, {this, &BufferMediator::onChromecastInfo});
}

void BufferMediator::onPlayerState(const std::string& state)
{
    _state = state;
    allowShow(shouldShow());
}

void BufferMediator::onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast)
{
    _castState = cast->lastStateUpdate;
    allowShow(shouldShow());
}

void BufferMediator::setupView()
{
    const auto& options = *uiOptions()->buffer;
    const double size = DPIcalculator::adjustForDPI(options.width);
    _view->setWidth(size);
    _view->setHeight(size);
    // The percentage divides the free space, not the full width. With a media width of 640, a size
    // of 40 and 50 percent, x is 300, which centres the spinner; 100 percent puts it flush right.
    _view->setX((displayInfo()->mediaWidth - size) * options.leftPercent / 100);
    _view->setY((displayInfo()->mediaHeight - size) * options.topPercent / 100);
    _view->setThickness(DPIcalculator::adjustForDPI(options.thickness));
    _view->setColour(uiOptions()->colour);
}

bool BufferMediator::shouldShow() const
{
    // While casting blocks the player, the spinner is due in every cast state but the attempt to
    // connect. An absent cast state also counts as due.
    if (_state == State::BLOCKED_BY_CASTING)
        return _castState != ChromecastInfo::ATTEMPTING_CAST;
    return _state == State::WAITING || _state == State::ERROR_RECOVERY_ATTEMPT || _state == State::LOADING_PLAYLIST;
}

void BufferMediator::allowShow(bool due)
{
    // Each report restarts the wait. If one state is due at 0 ms and another at 500 ms, the
    // spinner shows at 1250 ms, not 750. Once it is allowed, further due states leave it as it is.
    _delay.cancel();
    if (!due)
        setAllowed(false);
    else if (!_allowed)
        _delay.start(SHOWING_DELAY, {this, [this] { setAllowed(true); }});
}

void BufferMediator::setAllowed(bool allowed)
{
    _allowed = allowed;
    _view->setVisible(allowed && uiOptions()->buffer->enabled);
}

} // namespace player
