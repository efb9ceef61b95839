#pragma once

#include "runtime/base/HeadlessLoop.h"

namespace support {

/// The real loop, for tests against real servers. An exception that reaches it fails the test.
class RealTime final : public runtime::HeadlessLoop {
public:
    /// The limit is generous because a busy machine must not fail a test.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition, runtime::Milliseconds limit = 60s);
    /// Only for showing that something does not happen.
    void pass(runtime::Milliseconds span);

private:
    void onUncaught(const std::exception& error) override;
};

} // namespace support
