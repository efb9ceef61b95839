#pragma once

#include <QMenu>
#include <memory>

namespace runtime {

struct ContextMenu;

/// Opens the menu at that place in the window and returns at once; dropping the result closes it. The
/// chosen item hears of it on a later turn of the loop. Null when there is nothing to show.
std::unique_ptr<QMenu> popUpMenu(const ContextMenu& menu, QWindow& window, QPointF position);

} // namespace runtime
