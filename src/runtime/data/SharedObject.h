#pragma once

#include "runtime/base/Value.h"
#include "runtime/data/StorageFile.h"

namespace runtime {

/// A named record that outlives the app. It keeps what JSON can hold, and a damaged one opens empty.
class SharedObject {
public:
    /// Null when the storage folder cannot be used.
    static std::shared_ptr<SharedObject> open(std::string_view name);

    explicit SharedObject(StorageFile file);
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;
    /// Flushes.
    ~SharedObject();

    /// A loose record, to be changed in place.
    const Value& data() const { return _data; }
    /// Writes the data, when it has changed, before it returns. False when that failed.
    bool flush();

private:
    StorageFile _file;
    Value _data;
    std::string _written;
};

} // namespace runtime
