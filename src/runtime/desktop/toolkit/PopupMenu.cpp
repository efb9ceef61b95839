#include "runtime/desktop/toolkit/PopupMenu.h"

#include "runtime/base/Loop.h"
#include "runtime/display/ContextMenu.h"

#include <QWindow>

namespace runtime {

namespace {

void addItem(QMenu& popup, ContextMenuItem& item)
{
    const Callback<> select{&item, [&item] { item.dispatchEvent(Event(ContextMenuItem::SELECT)); }};
    // A lone ampersand would mark a shortcut.
    const auto caption = QString::fromStdString(item.caption()).replace("&", "&&");
    popup.addAction(caption, [select] { Loop::current().post(select); });
}

} // namespace

std::unique_ptr<QMenu> popUpMenu(const ContextMenu& menu, QWindow& window, QPointF position)
{
    auto popup = std::make_unique<QMenu>();
    for (const auto& item : menu.customItems) {
        if (!item->caption().empty())
            addItem(*popup, *item);
    }
    if (popup->isEmpty())
        return nullptr;

    // Only a menu that has its native window can be tied to ours, which some desktops insist on.
    popup->winId();
    popup->windowHandle()->setTransientParent(&window);
    popup->popup(window.mapToGlobal(position).toPoint());
    return popup;
}

} // namespace runtime
