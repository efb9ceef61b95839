/*
 * Remembers where playlists were left, in a short list that is shared with a store on the device.
 * Entries are records held by reference, so changing one that was looked up changes the list
 * itself. The hand-off to the device is separate and does not touch the list.
 */
#include "shell/stores/PlayHistory.h"

#include "runtime/app/Application.h"
#include "runtime/data/SharedObject.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/native/INativeExtensionMediator.h"

#include <algorithm>

namespace shell {

using runtime::Value;

namespace {

constexpr std::string_view PLAYLISTS = "playlists";
constexpr std::string_view PLAYLIST = "playlist";
constexpr std::string_view RESUME_TIME = "resumeTime";

} // namespace

PlayHistory::PlayHistory(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
    std::shared_ptr<LaunchParametersMediator> launchParameters)
    : _nativeExtensionMediator(std::move(nativeExtensionMediator))
    , _launchParameters(std::move(launchParameters))
    , _store(runtime::SharedObject::open(runtime::ApplicationDescriptor::current().id + ".playhistory"))
{
    const auto kept = _store ? _store->data()[PLAYLISTS] : Value();
    // Missing or malformed data starts an empty list, which the store first gets to hold when
    // something is added.
    _entries = (kept.isList() ? kept : Value::list()).asList();
}

void PlayHistory::add(std::string_view playlist, double resumeTime)
{
    // A known playlist is updated where it stands: it does not move to the end, so it can still be
    // the next one pushed out.
    if (const auto entry = entryOf(playlist); entry.isRecord())
        return entry.set(RESUME_TIME, resumeTime);

    _entries->push_back(Value::record({{PLAYLIST, playlist}, {RESUME_TIME, resumeTime}}));
    // With 10 entries kept, an eleventh removes the first, which is the oldest.
    if (_entries->size() > MAX_ITEMS)
        _entries->erase(_entries->begin());
    write(_entries);
}

double PlayHistory::getTimeForPlaylist(std::string_view playlist) const
{
    const auto time = entryOf(playlist)[RESUME_TIME];
    // An entry whose time is not a number also counts as 0.
    return time.isNumber() ? time.toNumber() : 0;
}

Value PlayHistory::entryOf(std::string_view playlist) const
{
    const auto entry = std::ranges::find_if(*_entries, [&](const Value& each) { return each[PLAYLIST] == playlist; });
    // The returned value refers to the record in the list, which add relies on to change it.
    return entry == _entries->end() ? Value() : *entry;
}

void PlayHistory::invokeNativeCallack(std::string_view playlist, double resumeTime, double duration,
    const std::optional<std::string>& vpid, std::string_view actionType)
{
    if (const auto link = _launchParameters->getValue(LaunchConstants::PLAYBACK_STORAGE_URL); link.truthy())
        _nativeExtensionMediator->storeResumeTime(link.toText(), resumeTime, duration, playlist, vpid, actionType);
}

void PlayHistory::clear()
{
    _entries->clear();
    // Stores null while the emptied list lives on in memory. The next new playlist writes that
    // list to the store again.
    write(nullptr);
}

void PlayHistory::write(const Value& playlists)
{
    if (!_store)
        return;
    _store->data().set(PLAYLISTS, playlists);
    _store->flush();
}

void PlayHistory::destroy()
{
    _store.reset();
}

} // namespace shell
