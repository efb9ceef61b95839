#include "runtime/base/LooseRecord.h"

namespace runtime {

LooseRecord::LooseRecord(const Record& source)
    : _order(source.keys())
{
    for (const auto& key : _order)
        _values.emplace(key, source.get(key));
}

bool LooseRecord::has(std::string_view key) const
{
    return _values.contains(key);
}

Value LooseRecord::get(std::string_view key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? Value() : found->second;
}

void LooseRecord::set(std::string_view key, const Value& value)
{
    if (_values.insert_or_assign(std::string(key), value).second)
        _order.emplace_back(key);
}

void LooseRecord::remove(std::string_view key)
{
    const std::string name(key);
    if (_values.erase(name))
        std::erase(_order, name);
}

} // namespace runtime
