#pragma once

#include <utility>

namespace runtime {

/// Runs a step when the scope is left, by an exception too.
template <class Step>
class ScopeExit {
public:
    explicit ScopeExit(Step step)
        : _step(std::move(step))
    {
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _step(); }

private:
    Step _step;
};

} // namespace runtime
