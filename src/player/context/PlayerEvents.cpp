/*
 * Builds the events that player components exchange: each constructor passes its type and dispatch
 * flags to the Event base and stores the payload beside them. The constructors check nothing, so
 * values arrive at listeners as the sender gave them.
 */
#include "player/context/PlayerEvents.h"

namespace player {

VantorContextMenuEvent::VantorContextMenuEvent(std::string_view type, std::string id)
    : Event(type)
    , id(std::move(id))
{
}

PlayerEvent::PlayerEvent(std::string_view type, runtime::Value data)
    : Event(type)
    , data(std::move(data))
{
}

// The type is fixed to SEEK, so the sender supplies just the time.
SeekRequestEvent::SeekRequestEvent(double seekTime)
    : Event(SEEK)
    , seekTime(seekTime)
{
}

VisibilityEvent::VisibilityEvent(std::string_view type)
    : Event(type)
{
}

// Carries the size before the change; a listener has to get the new size elsewhere.
ResizeEvent::ResizeEvent(std::string_view type, double oldWidth, double oldHeight)
    : Event(type)
    , oldWidth(oldWidth)
    , oldHeight(oldHeight)
{
}

MoveEvent::MoveEvent(std::string_view type, double oldX, double oldY)
    : Event(type)
    , oldX(oldX)
    , oldY(oldY)
{
}

// The item is shared with the sender, not copied, so later changes to it show through the event.
ChromeCastEvent::ChromeCastEvent(std::shared_ptr<PlaylistItemInfo> item)
    : Event(CAST)
    , item(std::move(item))
{
}

// Bubbles and can be cancelled, whatever type is passed.
VolumeEvent::VolumeEvent(std::string_view type, double level)
    : Event(type, runtime::Bubbles::Yes, runtime::Cancelable::Yes)
    , level(level)
{
}

PlayerVolumeEvent::PlayerVolumeEvent(std::string_view type, double level, bool isMuted)
    : Event(type)
    , level(level)
    , isMuted(isMuted)
{
}

// The sender chooses whether the event bubbles.
UIEvent::UIEvent(std::string_view type, runtime::Bubbles bubbles)
    : Event(type, bubbles)
{
}

ControlBarEvent::ControlBarEvent(std::string_view type, runtime::Bubbles bubbles)
    : Event(type, bubbles)
{
}

GuidanceEvent::GuidanceEvent(std::string_view type)
    : Event(type)
{
}

PlaylistEvent::PlaylistEvent(std::string_view type, std::shared_ptr<Playlist> playlist)
    : Event(type)
    , playlist(std::move(playlist))
{
}

} // namespace player
