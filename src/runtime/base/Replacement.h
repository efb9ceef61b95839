#pragma once

#include <utility>

namespace runtime {

/// Puts an object in the place of a process-wide service for as long as it lives. A replaceable
/// service has a static `current()` that asks here before it falls back on its real form.
template <class Service>
class Replacement {
public:
    explicit Replacement(Service& service)
        : _previous(std::exchange(_current, &service))
    {
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() { _current = _previous; }

    static Service* current() { return _current; }

private:
    static inline Service* _current = nullptr;
    Service* _previous;
};

} // namespace runtime
