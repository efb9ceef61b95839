#pragma once

#include "runtime/app/ModuleSignature.h"
#include "runtime/base/Callback.h"
#include "runtime/base/Replacement.h"

#include <optional>
#include <string_view>

namespace runtime {

/// Reads a module kept in the storage folder and checks its signature on a worker, while the loop learns whether the
/// kept file is wanted at all. The process holds one read-ahead at a time, on the loop's thread; it may begin before
/// the loop exists, so that the check runs while the window opens.
class ModuleReadAhead {
public:
    /// Held by tests on virtual time: while it lives, a check runs inside the call that starts it.
    class OnTheLoop {
        Replacement<OnTheLoop> _installed{*this};
    };

    using Checked = Callback<const std::optional<VerifiedModule>&>;

    /// Starts at once, in place of any earlier one for another file.
    static void start(std::string_view keptFileName);
    /// Calls back on a later turn with the verified bytes of the file as it is then, or none when it cannot be read or
    /// fails. A read-ahead serves when the file has not changed since it was read; otherwise the check starts again.
    static void await(std::string_view keptFileName, Checked onChecked);
    /// Lets go of the read-ahead, its bytes and its caller.
    static void drop();
};

} // namespace runtime
