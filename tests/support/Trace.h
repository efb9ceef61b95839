#pragma once

#include "runtime/base/EventDispatcher.h"

#include <initializer_list>
#include <vector>

namespace support {

/// The story of a test, one line for each thing that happened. It also owns the test's closures:
/// `source->addEventListener(type, trace.listener([&](const LoadEvent& event) { ... }))`.
class Trace {
public:
    void add(std::string line) { _lines.push_back(std::move(line)); }
    /// Adds the type of each such event.
    void watch(runtime::EventDispatcher& source, std::initializer_list<std::string_view> types);

    const std::vector<std::string>& lines() const { return _lines; }
    /// The lines since the last `take`.
    std::vector<std::string> take() { return std::exchange(_lines, {}); }
    int count(std::string_view line) const;

    /// An owner for callbacks that should live as long as the trace.
    const runtime::Object* owner() const { return _owner.get(); }

    template <class Function>
    runtime::Listener listener(Function function) const
    {
        return {owner(), std::move(function)};
    }

private:
    std::shared_ptr<runtime::Object> _owner = runtime::make<runtime::Object>();
    std::vector<std::string> _lines;
};

} // namespace support
