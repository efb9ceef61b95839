/*
 * Builds a context menu for the owner and keeps its captions in step with the data store. Changes
 * to the stream's metadata or to the playlist item are remembered and lead to describeStream,
 * which rewrites one caption; an accepted error rewrites another and prepares a longer text for
 * the clipboard. Further items come in as ADD events on the bus, and choosing one sends a CLICK
 * event back. Every item passes through addItem, which records its select handler so that destroy
 * can detach them together.
 */
#include "player/app/DebugContextMenuMediator.h"

#include "core/Version.h"
#include "playback/controllers/StreamMetaData.h"
#include "playback/errors/QuelmError.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/records/MediaInfo.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/display/Clipboard.h"
#include "runtime/display/ContextMenu.h"
#include "runtime/display/InteractiveObject.h"

#include <algorithm>

namespace player {

using runtime::ContextMenuItem;
using runtime::numberText;

namespace {

// onError ignores these codes entirely, so the caption and the copied text of an earlier error
// stay as they were.
constexpr std::array SUPPRESSED_ERRORS{3026, 2006, 2012, 3016};

constexpr std::array DUMPED_KEYS{ApplicationContext::MEDIA_INFO.name, ApplicationContext::WEBCAST_DATA.name,
    ApplicationContext::MARKERS.name, ApplicationContext::PLAYLIST_ITEM_INFO.name,
    ApplicationContext::STREAM_META_DATA.name, ApplicationContext::PLAYLIST.name,
    ApplicationContext::PLAYLIST_OPTIONS.name, ApplicationContext::UI_OPTIONS.name};

bool isKnown(double number)
{
    return runtime::Value(number).truthy();
}

// An empty text counts as missing, so both cases show the fallback.
std::string textOr(const OptionalText& text, std::string_view fallback)
{
    return text && !text->empty() ? *text : std::string(fallback);
}

} // namespace

DebugContextMenuMediator::DebugContextMenuMediator(
    std::shared_ptr<ApplicationContext> context, std::weak_ptr<runtime::InteractiveObject> owner)
    : ComponentMediator(std::move(context))
    , _owner(std::move(owner))
    , _menu(std::make_shared<runtime::ContextMenu>())
{
}

void DebugContextMenuMediator::onCreated()
{
    ComponentMediator::onCreated();
    _owner.lock()->setContextMenu(_menu);
    addItem(core::edition::Version::VERSION_STRING, {this, &DebugContextMenuMediator::dumpRecords});
    // These two items are kept in fields because their captions change later; they stay blank
    // until describeStream or onError fills them.
    _streamInfoItem = addItem("", {this, &DebugContextMenuMediator::copyStreamInfo});
    _errorItem = addItem("", {this, &DebugContextMenuMediator::copyError});
    SimpleEventBus::addEventListener(VantorContextMenuEvent::ADD, {this, &DebugContextMenuMediator::onAddRequest});
}

void DebugContextMenuMediator::destroy()
{
    ComponentMediator::destroy();
    SimpleEventBus::removeEventListener(VantorContextMenuEvent::ADD, {this, &DebugContextMenuMediator::onAddRequest});
    core::EventHandler::removeAllHandlers(_selections);
    // Emptying _owner in the same step means that a second call finds no owner to change, and an
    // owner that has already gone is skipped.
    if (const auto owner = std::exchange(_owner, {}).lock())
        owner->setContextMenu(nullptr);
}

void DebugContextMenuMediator::bind()
{
    // The handlers accept null: describeStream falls back to its placeholder texts, and onError
    // returns at once.
    bindToData(ApplicationContext::STREAM_META_DATA.orNull(), {this, &DebugContextMenuMediator::onStreamMetaData});
    bindToData(ApplicationContext::PLAYLIST_ITEM_INFO.orNull(), {this, &DebugContextMenuMediator::onItemInfo});
    bindToData(ApplicationContext::PLAYER_ERROR.orNull(), {this, &DebugContextMenuMediator::onError});
}

std::shared_ptr<ContextMenuItem> DebugContextMenuMediator::addItem(
    std::string_view caption, const runtime::Listener& onSelect)
{
    const auto item = runtime::make<ContextMenuItem>(caption);
    _selections.emplace_back(item).add(ContextMenuItem::SELECT, onSelect);
    _menu->customItems.push_back(item);
    return item;
}

void DebugContextMenuMediator::onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData)
{
    _metaData = metaData;
    describeStream();
}

void DebugContextMenuMediator::onItemInfo(const std::shared_ptr<PlaylistItemInfo>& itemInfo)
{
    _itemInfo = itemInfo;
    describeStream();
}

void DebugContextMenuMediator::onError(const std::shared_ptr<playback::QuelmError>& error)
{
    if (!error || std::ranges::count(SUPPRESSED_ERRORS, error->code) > 0)
        return;
    const auto code = std::to_string(error->code);
    // The full text is held apart from the caption, which carries only the code. Each accepted
    // error replaces the last one, so copyError yields the newest.
    _errorText = "Error code : " + code + "\nSeverity : " + error->severity + "\nDescription : " + error->description
        + "\nResponsibility : " + error->responsibility + "\n" + error->stackTrace;
    _errorItem->setCaption("Error " + code + " Click to copy detailed error information");
}

void DebugContextMenuMediator::onAddRequest(const VantorContextMenuEvent& request)
{
    // The id is copied because the request is only borrowed for this call, while the item may be
    // chosen much later. CLICK carries the same id, which lets the plug-in recognise its own item.
    const auto announce = [caption = request.id] {
        SimpleEventBus::dispatchEvent(VantorContextMenuEvent(VantorContextMenuEvent::CLICK, caption));
    };
    addItem(request.id, {this, announce});
}

void DebugContextMenuMediator::describeStream()
{
    // Each part has its own fallback. With a bitrate of 1500, the format "dash", no cdn, no item
    // and a size of 1280 by 720, the caption reads "1500kbps | dash (unknown cdn) | unmediated |
    // 1280x720". If either the width or the height is unknown, the whole size is given as unknown.
    const auto stream = _metaData ? *_metaData : playback::StreamMetaData();
    const auto bitrate = isKnown(stream.bitrate) ? numberText(stream.bitrate) + "kbps" : "unknown bitrate";
    const auto item = textOr(_itemInfo ? _itemInfo->mediatorIdentifer : std::nullopt, "unmediated");
    const auto size = isKnown(stream.width) && isKnown(stream.height)
        ? numberText(stream.width) + "x" + numberText(stream.height)
        : "unknown dimension";
    _streamInfoItem->setCaption(bitrate + " | " + textOr(stream.transferFormat, "unknown format") + " ("
        + textOr(stream.cdn, "unknown cdn") + ") | " + item + " | " + size);
}

void DebugContextMenuMediator::dumpRecords()
{
    for (const auto key : DUMPED_KEYS)
        ExternalEvent::log(dataStore().getData(key));
    ExternalEvent::log(runtime::SystemFacts::current().deviceDescription);
}

void DebugContextMenuMediator::copyStreamInfo()
{
    // Copies the caption itself, so the clipboard holds exactly what the menu shows.
    runtime::Clipboard::current().setText(_streamInfoItem->caption());
}

void DebugContextMenuMediator::copyError()
{
    runtime::Clipboard::current().setText(_errorText);
}

} // namespace player
