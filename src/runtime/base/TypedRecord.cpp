#include "runtime/base/TypedRecord.h"

namespace runtime {

FieldTable extend(const FieldTable& base, const FieldTable& added)
{
    auto table = base;
    table.insert(table.end(), added.begin(), added.end());
    return table;
}

bool TypedRecord::has(std::string_view key) const
{
    return find(key) != nullptr;
}

Value TypedRecord::get(std::string_view key) const
{
    const auto* field = find(key);
    return field ? field->_read(*this, field->_reader) : Value();
}

void TypedRecord::set(std::string_view key, const Value& value)
{
    const auto* field = find(key);
    if (!field || !field->_write)
        throw TypeError("the field \"" + std::string(key) + "\" cannot be written");
    field->_write(*this, field->_writer, value);
}

std::vector<std::string> TypedRecord::keys() const
{
    std::vector<std::string> names;
    for (const auto& field : fields())
        names.emplace_back(field._name);
    return names;
}

const Field* TypedRecord::find(std::string_view key) const
{
    for (const auto& field : fields()) {
        if (field._name == key)
            return &field;
    }
    return nullptr;
}

} // namespace runtime
