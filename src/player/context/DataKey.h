#pragma once

#include "runtime/base/Value.h"

namespace player {

/// A key of the data store whose value is read as a T, by the rules of `Value::as`. The host can put
/// anything under any key; a value that is no T is a binding error and never reaches the callback.
template <class T>
struct DataKey {
    using Type = T;

    std::string_view name;
};

/// A key that holds a shared record. Its bindings never get null, which counts as the wrong type;
/// bind to `orNull()` where null has a meaning.
template <class Record>
struct RecordKey : DataKey<std::shared_ptr<Record>> {
    constexpr DataKey<std::shared_ptr<Record>> orNull() const { return {this->name}; }
};

} // namespace player
