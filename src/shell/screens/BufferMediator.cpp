/*
 * Puts one reusable spinner on the stage, centres it again on each resize and takes it off when
 * asked. The stage must be alive for showBuffer() and centre(), which use the lock untested.
 */
#include "shell/screens/BufferMediator.h"

#include "runtime/display/Stage.h"
#include "shell/screens/Buffer.h"

namespace shell {

using runtime::StageEvent;

BufferMediator::BufferMediator(std::weak_ptr<runtime::Stage> stage, runtime::Colour colour)
    : _stage(std::move(stage))
    , _buffer(runtime::make<Buffer>(colour))
{
}

void BufferMediator::showBuffer()
{
    const auto stage = _stage.lock();
    stage->addEventListener(StageEvent::RESIZE, {this, &BufferMediator::centre});
    centre();
    if (!stage->contains(_buffer))
        stage->addChild(_buffer);
    _buffer->show();
}

void BufferMediator::centre()
{
    const auto stage = _stage.lock();
    _buffer->setX((stage->stageWidth() - _buffer->width()) / 2);
    _buffer->setY((stage->stageHeight() - _buffer->height()) / 2);
}

// The spinner's own stage tells whether it shows, so repeated calls do nothing. It is read before
// removeChild(), which detaches the spinner.
void BufferMediator::hideBuffer()
{
    const auto stage = _buffer->stage();
    if (!stage)
        return;
    stage->removeChild(_buffer);
    stage->removeEventListener(StageEvent::RESIZE, {this, &BufferMediator::centre});
    _buffer->hide();
}

void BufferMediator::destroy()
{
    hideBuffer();
}

} // namespace shell
