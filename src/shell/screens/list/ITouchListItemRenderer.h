#pragma once

#include "runtime/display/DisplayObject.h"

namespace shell {

/// An item of a `TouchList`. It announces `ListItemEvent::ITEM_PRESS` whenever it is pressed.
class ITouchListItemRenderer : public virtual runtime::EventDispatcher {
public:
    /// The item itself, as the node that the list places. Its owner gives it its height.
    virtual runtime::DisplayObject& displayObject() = 0;
    /// A header spans both columns.
    virtual bool isHeader() const = 0;

    /// Between the two, a release over the item makes it announce `ListItemEvent::ITEM_SELECTED`.
    virtual void selectItem() = 0;
    virtual void unselectItem() = 0;
};

class ListItemEvent final : public runtime::Event {
public:
    static constexpr std::string_view ITEM_SELECTED = "itemSelected";
    static constexpr std::string_view ITEM_PRESS = "itemPressed";

    ListItemEvent(std::string_view type, std::shared_ptr<ITouchListItemRenderer> renderer)
        : Event(type, runtime::Bubbles::Yes)
        , renderer(std::move(renderer))
    {
    }

    const std::shared_ptr<ITouchListItemRenderer> renderer;
};

} // namespace shell
