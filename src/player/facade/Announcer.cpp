#include "player/facade/Announcer.h"

#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"

namespace player {

Announcer::Announcer(std::shared_ptr<ApplicationContext> context)
    : _context(std::move(context))
{
}

void Announcer::close()
{
    supersede();
    _closed = true;
}

bool Announcer::send(std::string_view hostEvent, const runtime::Value& payload)
{
    return callOut([&] { ExternalEvent::send(hostEvent, payload); });
}

bool Announcer::broadcast(runtime::Event& event)
{
    return callOut([&] { SimpleEventBus::dispatchEvent(event); });
}

} // namespace player
