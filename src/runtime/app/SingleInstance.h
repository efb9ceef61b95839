#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Worker.h"

#include <string>

namespace runtime {

class FileDescriptor;

/// A process's claim to be the user's one running app. Later starts reach it through a socket in XDG_RUNTIME_DIR,
/// or without that in the storage folder. Keep it until the stores are flushed, for the next app to find them whole.
class SingleInstance {
public:
    /// Null when the running app has taken the launch string. An app that is just ending is waited for; one that does
    /// not answer throws `std::runtime_error`. Where there is no folder for the socket, every start stands alone.
    static std::unique_ptr<SingleInstance> claimOrHandOver(std::string_view launchString);

    SingleInstance(std::unique_ptr<FileDescriptor> lock, std::shared_ptr<FileDescriptor> listener);
    ~SingleInstance();

    /// The launch strings of later starts arrive on the loop while the result is held, earlier ones included.
    [[nodiscard]] Worker listen(Callback<const std::string&> onLaunch) const;

private:
    const std::unique_ptr<FileDescriptor> _lock;
    const std::shared_ptr<FileDescriptor> _listener;
};

} // namespace runtime
