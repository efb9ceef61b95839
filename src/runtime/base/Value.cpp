#include "runtime/base/Value.h"

#include "runtime/base/LooseRecord.h"
#include "runtime/base/Text.h"

#include <cmath>
#include <ostream>

namespace runtime {

namespace {

// Shared lists and records can hold themselves.
constexpr int DEEPEST_TEXT = 16;

std::string listText(const List& list, int depth)
{
    std::vector<std::string> texts;
    for (const auto& element : list) {
        if (const auto inner = element.asList())
            texts.push_back(depth < DEEPEST_TEXT ? listText(*inner, depth + 1) : "");
        else
            texts.push_back(element.as<std::string>());
    }
    return join(texts, ",");
}

std::string describe(const Value& value, int depth)
{
    if (depth > DEEPEST_TEXT)
        return "...";

    std::vector<std::string> parts;
    if (const auto list = value.asList()) {
        for (const auto& element : *list)
            parts.push_back(describe(element, depth + 1));
        return "[" + join(parts, ", ") + "]";
    }
    if (value.isRecord()) {
        for (const auto& key : value.keys())
            parts.push_back(key + ": " + describe(value[key], depth + 1));
        return "{" + join(parts, ", ") + "}";
    }
    return value.isText() ? '"' + value.toText() + '"' : value.toText();
}

bool comparesAsNumber(const Value& value)
{
    return value.isBoolean() || value.isNumber() || value.isText();
}

} // namespace

Record::~Record() = default;

Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(std::nullptr_t)
    : _kind(Kind::Null)
{
}

Value::Value(std::string text)
    : _kind(Kind::Text)
    , _text(std::move(text))
{
}

Value::Value(std::string_view text)
    : Value(std::string(text))
{
}

Value::Value(const char* text)
    : Value(std::string(text))
{
}

Value::Value(std::shared_ptr<List> list)
    : Value(Kind::List, std::move(list))
{
}

Value::Value(Kind kind, double number)
    : _kind(kind)
    , _number(number)
{
}

Value::Value(Kind kind, std::shared_ptr<void> object)
    : _kind(object ? kind : Kind::Null)
    , _object(std::move(object))
{
}

Value Value::list(List elements)
{
    return std::make_shared<List>(std::move(elements));
}

Value Value::record(std::initializer_list<std::pair<std::string_view, Value>> fields)
{
    auto record = std::make_shared<LooseRecord>();
    for (const auto& [key, value] : fields)
        record->set(key, value);
    return record;
}

bool Value::truthy() const
{
    return _object || !_text.empty() || (_number != 0 && !std::isnan(_number));
}

double Value::toNumber() const
{
    if (isAbsent())
        return NaN;
    return isText() || _object ? parseNumber(toText()) : _number;
}

std::string Value::toText() const
{
    switch (_kind) {
    case Kind::Absent:
        return "undefined";
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return truthy() ? "true" : "false";
    case Kind::Number:
        return numberText(_number);
    case Kind::List:
        return listText(*asList(), 0);
    case Kind::Record:
        return "[object Object]";
    case Kind::Text:
        break;
    }
    return _text;
}

std::shared_ptr<List> Value::asList() const
{
    return isList() ? std::static_pointer_cast<List>(_object) : nullptr;
}

std::shared_ptr<Record> Value::anyRecord() const
{
    return isRecord() ? std::static_pointer_cast<Record>(_object) : nullptr;
}

void Value::expect(bool hasWantedType) const
{
    if (!hasWantedType)
        throw TypeError("the value is of the wrong type");
}

bool Value::has(std::string_view key) const
{
    return isRecord() && anyRecord()->has(key);
}

Value Value::operator[](std::string_view key) const
{
    return isRecord() ? anyRecord()->get(key) : Value();
}

std::vector<std::string> Value::keys() const
{
    return isRecord() ? anyRecord()->keys() : std::vector<std::string>();
}

void Value::set(std::string_view key, const Value& value) const
{
    expect(isRecord());
    anyRecord()->set(key, value);
}

bool Value::operator==(const Value& other) const
{
    return _kind == other._kind && _number == other._number && _text == other._text && _object == other._object;
}

bool Value::looselyEquals(const Value& other) const
{
    if (_kind == other._kind)
        return *this == other;
    return comparesAsNumber(*this) && comparesAsNumber(other) && toNumber() == other.toNumber();
}

std::string describe(const Value& value)
{
    return describe(value, 0);
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    return stream << describe(value);
}

} // namespace runtime
