#pragma once

#include "runtime/base/Object.h"
#include "runtime/base/Value.h"

namespace runtime {
class SharedObject;
}

namespace shell {

class INativeExtensionMediator;
class LaunchParametersMediator;

/// The resume points of the playlists that were begun last, and the hand-off to the device's own play history.
/// Times are in seconds. Where there is no storage, the points hold for this run only.
class PlayHistory final : public runtime::Object {
public:
    static constexpr std::size_t MAX_ITEMS = 10;

    PlayHistory(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
        std::shared_ptr<LaunchParametersMediator> launchParameters);

    /// A new playlist goes to the disk at once, and pushes out the oldest. A changed point is written with
    /// the next new playlist, or by `destroy`.
    void add(std::string_view playlist, double resumeTime);
    /// 0 without an entry.
    double getTimeForPlaylist(std::string_view playlist) const;
    /// Only when the current launch names a provider.
    void invokeNativeCallack(std::string_view playlist, double resumeTime, double duration,
        const std::optional<std::string>& vpid, std::string_view actionType);

    void clear();
    void destroy();

private:
    runtime::Value entryOf(std::string_view playlist) const;
    void write(const runtime::Value& playlists);

    const std::shared_ptr<INativeExtensionMediator> _nativeExtensionMediator;
    const std::shared_ptr<LaunchParametersMediator> _launchParameters;
    std::shared_ptr<runtime::SharedObject> _store;
    /// The store's own list, oldest first.
    std::shared_ptr<runtime::List> _entries;
};

} // namespace shell
