#pragma once

#include "runtime/base/Value.h"

#include <map>

namespace runtime {

/// A record that takes any key, and lists its keys in the order in which they were first set.
class LooseRecord : public Record {
public:
    LooseRecord() = default;
    /// A shallow copy of any record.
    explicit LooseRecord(const Record& source);

    bool has(std::string_view key) const override;
    Value get(std::string_view key) const override;
    void set(std::string_view key, const Value& value) override;
    std::vector<std::string> keys() const override { return _order; }

    void remove(std::string_view key);

private:
    std::map<std::string, Value, std::less<>> _values;
    std::vector<std::string> _order;
};

} // namespace runtime
