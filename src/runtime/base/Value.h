#pragma once

#include "runtime/base/Number.h"

#include <concepts>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

class Value;
using List = std::vector<Value>;

/// A value was not of the type that its receiver needs.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Anything that is read and written by field name: a `LooseRecord` or a `TypedRecord`.
class Record {
public:
    virtual ~Record();

    virtual bool has(std::string_view key) const = 0;
    /// Absent for a key that the record lacks.
    virtual Value get(std::string_view key) const = 0;
    virtual void set(std::string_view key, const Value& value) = 0;
    virtual std::vector<std::string> keys() const = 0;

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

/// A loose value, for the edges of a layer. Lists and records are shared by copies of it, so constness
/// does not protect them. Absent and null differ, and a record can hold a key whose value is absent.
class Value {
public:
    enum class Kind { Absent, Null, Boolean, Number, Text, List, Record };

    Value();
    Value(std::nullptr_t);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    /// A null pointer gives null.
    Value(std::shared_ptr<List> list);

    template <std::derived_from<Record> T>
    Value(std::shared_ptr<T> record)
        : Value(Kind::Record, std::shared_ptr<Record>(std::move(record)))
    {
    }

    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T number)
        : Value(std::same_as<T, bool> ? Kind::Boolean : Kind::Number, static_cast<double>(number))
    {
    }

    /// An empty one gives null.
    template <class T>
    Value(const std::optional<T>& value)
        : Value(value ? Value(*value) : Value(nullptr))
    {
    }

    /// Makes a new list.
    template <class T>
    Value(const std::vector<T>& elements)
        : Value(list(List(elements.begin(), elements.end())))
    {
    }

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    static Value list(List elements = {});
    static Value record(std::initializer_list<std::pair<std::string_view, Value>> fields = {});

    Kind kind() const { return _kind; }
    bool isAbsent() const { return _kind == Kind::Absent; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isNullOrAbsent() const { return isNull() || isAbsent(); }
    bool isBoolean() const { return _kind == Kind::Boolean; }
    bool isNumber() const { return _kind == Kind::Number; }
    bool isText() const { return _kind == Kind::Text; }
    bool isList() const { return _kind == Kind::List; }
    bool isRecord() const { return _kind == Kind::Record; }

    /// False for absent, null, false, 0, NaN and the empty text.
    bool truthy() const;
    /// Null gives 0, absent NaN, a boolean 0 or 1, and anything else `parseNumber` of its text form.
    double toNumber() const;
    /// The text form: "undefined", "null", "true", `numberText`, a list's elements between commas.
    std::string toText() const;

    /// Null when the value is anything else.
    std::shared_ptr<List> asList() const;
    template <std::derived_from<Record> T = Record>
    std::shared_ptr<T> asRecord() const
    {
        return std::dynamic_pointer_cast<T>(anyRecord());
    }

    /// The value as a field of type T stores it:
    /// - bool by truthiness; reals by `toNumber`; integers by `toNumber`, wrapped to 32 bits;
    /// - text by its text form, null and absent giving the empty text;
    /// - an optional is empty for null and absent;
    /// - a shared list or record is null for null and absent, and a vector is empty and converts each
    ///   element; for a value of another type these throw `TypeError`.
    template <class T>
    T as() const
    {
        return convert(std::type_identity<T>());
    }

    /// Anything but a record holds no key, and gives absent for every key.
    bool has(std::string_view key) const;
    Value operator[](std::string_view key) const;
    std::vector<std::string> keys() const;
    /// Throws `TypeError` unless this is a record.
    void set(std::string_view key, const Value& value) const;

    /// The same kind and content; for lists and records, the very same object. NaN equals nothing.
    bool operator==(const Value& other) const;
    /// Also lets booleans, numbers and texts of different kinds compare as numbers.
    bool looselyEquals(const Value& other) const;

private:
    Value(Kind kind, double number);
    Value(Kind kind, std::shared_ptr<void> object);

    std::shared_ptr<Record> anyRecord() const;
    void expect(bool hasWantedType) const;

    template <class T>
    T convert(std::type_identity<T>) const
    {
        if constexpr (std::same_as<T, Value>)
            return *this;
        else if constexpr (std::same_as<T, bool>)
            return truthy();
        else if constexpr (std::same_as<T, double>)
            return toNumber();
        else if constexpr (std::same_as<T, std::int32_t>)
            return toInt32(toNumber());
        else if constexpr (std::same_as<T, std::uint32_t>)
            return toUint32(toNumber());
        else
            return isNullOrAbsent() ? std::string() : toText();
    }

    template <class T>
    std::optional<T> convert(std::type_identity<std::optional<T>>) const
    {
        return isNullOrAbsent() ? std::nullopt : std::optional<T>(as<T>());
    }

    template <class T>
    std::shared_ptr<T> convert(std::type_identity<std::shared_ptr<T>>) const
    {
        std::shared_ptr<T> object;
        if constexpr (std::same_as<T, List>)
            object = asList();
        else
            object = asRecord<T>();
        expect(object || isNullOrAbsent());
        return object;
    }

    template <class T>
    std::vector<T> convert(std::type_identity<std::vector<T>>) const
    {
        std::vector<T> elements;
        if (const auto source = as<std::shared_ptr<List>>()) {
            for (const auto& element : *source)
                elements.push_back(element.template as<T>());
        }
        return elements;
    }

    Kind _kind = Kind::Absent;
    double _number = 0;
    std::string _text;
    std::shared_ptr<void> _object;
};

/// The whole content, for people: `{a: 1, b: ["x", null]}`.
std::string describe(const Value& value);
std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace runtime
