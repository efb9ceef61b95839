#pragma once

#include "runtime/base/EventDispatcher.h"

#include <vector>

namespace runtime {

/// One line of a context menu. While its caption is empty it is left out.
class ContextMenuItem final : public EventDispatcher {
public:
    /// A plain `Event` on the item, when the user chooses it.
    static constexpr std::string_view SELECT = "menuItemSelect";

    explicit ContextMenuItem(std::string_view caption = {})
        : _caption(caption)
    {
    }

    const std::string& caption() const { return _caption; }
    void setCaption(std::string_view caption) { _caption = caption; }

private:
    std::string _caption;
};

/// What opens on a secondary click on the node that holds it, or on a descendant without a menu of its
/// own. It has no built-in items, and is read anew each time that it opens.
struct ContextMenu {
    std::vector<std::shared_ptr<ContextMenuItem>> customItems;
};

} // namespace runtime
