#pragma once

#include "runtime/base/Callback.h"

#include <vector>

namespace runtime {

/// Callbacks without duplicates, by falling priority and then in order of adding. They may add,
/// remove, call again and even free the list while it is calling them: one that is removed before its
/// turn is skipped, and one that is added waits for the next call.
template <class... Arguments>
class CallbackList {
public:
    using Entry = Callback<Arguments...>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList() { clear(); }

    /// False when it was there already; it then keeps its place.
    bool add(Entry callback, int priority = 0)
    {
        if (!callback || contains(callback))
            return false;
        std::erase_if(_slots, [](const auto& slot) { return !slot->callback; });
        auto place = _slots.end();
        while (place != _slots.begin() && (*(place - 1))->priority < priority)
            --place;
        _slots.insert(place, std::make_shared<Slot>(Slot{std::move(callback), priority}));
        return true;
    }

    void remove(const CallbackIdentity& callback)
    {
        for (auto slot = _slots.begin(); slot != _slots.end(); ++slot) {
            if ((*slot)->callback == callback) {
                const auto removed = std::move(*slot);
                _slots.erase(slot);
                removed->removed = true;
                return;
            }
        }
    }

    void clear()
    {
        for (const auto& slot : std::exchange(_slots, {}))
            slot->removed = true;
    }

    bool contains(const CallbackIdentity& callback) const
    {
        for (const auto& slot : _slots) {
            if (slot->callback == callback)
                return true;
        }
        return false;
    }

    bool empty() const
    {
        for (const auto& slot : _slots) {
            if (slot->callback)
                return false;
        }
        return true;
    }

    /// Offers each callback to `visit`, until that answers false.
    template <class Visitor>
    void forEach(Visitor visit) const
    {
        const auto snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (!slot->removed && !visit(slot->callback))
                return;
        }
    }

    void operator()(Arguments... arguments) const
    {
        forEach([&](const Entry& callback) {
            callback(arguments...);
            return true;
        });
    }

private:
    struct Slot {
        Entry callback;
        int priority;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Slot>> _slots;
};

} // namespace runtime
