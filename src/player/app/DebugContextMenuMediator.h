#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"

namespace runtime {
class ContextMenuItem;
class InteractiveObject;
struct ContextMenu;
} // namespace runtime

namespace player {

class VantorContextMenuEvent;

/// The player's context menu. The version dumps the shared records to the host's console; the stream's
/// summary and the last error go to the clipboard. Plug-ins add items through the bus.
class DebugContextMenuMediator final : public ComponentMediator {
public:
    DebugContextMenuMediator(
        std::shared_ptr<ApplicationContext> context, std::weak_ptr<runtime::InteractiveObject> owner);

    void destroy() override;

private:
    void onCreated() override;
    void bind() override;
    std::shared_ptr<runtime::ContextMenuItem> addItem(std::string_view caption, const runtime::Listener& onSelect);

    void onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData);
    void onItemInfo(const std::shared_ptr<PlaylistItemInfo>& itemInfo);
    void onError(const std::shared_ptr<playback::QuelmError>& error);
    void onAddRequest(const VantorContextMenuEvent& request);
    void describeStream();

    void dumpRecords();
    void copyStreamInfo();
    void copyError();

    std::weak_ptr<runtime::InteractiveObject> _owner;
    const std::shared_ptr<runtime::ContextMenu> _menu;
    std::shared_ptr<runtime::ContextMenuItem> _streamInfoItem;
    std::shared_ptr<runtime::ContextMenuItem> _errorItem;
    std::vector<core::EventHandler> _selections;
    std::string _errorText;
    std::shared_ptr<playback::StreamMetaData> _metaData;
    std::shared_ptr<PlaylistItemInfo> _itemInfo;
};

} // namespace player
