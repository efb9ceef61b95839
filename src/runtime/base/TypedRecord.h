#pragma once

#include "runtime/base/Value.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace runtime {

class TypedRecord;

/// One name of a typed record: a data member, a getter, or a getter with its setter. Values are
/// stored as `Value::as` converts them.
class Field {
public:
    template <class Owner, class Member>
    Field(std::string_view name, Member Owner::* member)
        : _name(name)
        , _reader(pack(member))
        , _writer(_reader)
        , _read(&read<Owner, Member>)
    {
        if constexpr (!std::is_function_v<Member> && !std::is_const_v<Member>)
            _write = &assign<Owner, Member>;
    }

    template <class Owner, class Getter, class Argument>
    Field(std::string_view name, Getter Owner::* getter, void (Owner::*setter)(Argument))
        : Field(name, getter)
    {
        _writer = pack(setter);
        _write = &callSetter<Owner, Argument>;
    }

private:
    friend class TypedRecord;

    /// A pointer to a member with its type taken off, so that a table costs one function for each
    /// type of field rather than for each field.
    using Packed = std::array<std::byte, 2 * sizeof(void*)>;

    template <class Pointer>
    static Packed pack(Pointer pointer)
    {
        static_assert(sizeof pointer <= sizeof(Packed));
        Packed packed{};
        std::memcpy(packed.data(), &pointer, sizeof pointer);
        return packed;
    }

    template <class Pointer>
    static Pointer unpack(const Packed& packed)
    {
        Pointer pointer;
        std::memcpy(&pointer, packed.data(), sizeof pointer);
        return pointer;
    }

    template <class Owner, class Member>
    static Value read(const TypedRecord& record, const Packed& packed)
    {
        const auto& owner = static_cast<const Owner&>(record);
        if constexpr (std::is_function_v<Member>)
            return (owner.*unpack<Member Owner::*>(packed))();
        else
            return owner.*unpack<Member Owner::*>(packed);
    }

    template <class Owner, class Member>
    static void assign(TypedRecord& record, const Packed& packed, const Value& value)
    {
        static_cast<Owner&>(record).*unpack<Member Owner::*>(packed) = value.as<Member>();
    }

    template <class Owner, class Argument>
    static void callSetter(TypedRecord& record, const Packed& packed, const Value& value)
    {
        const auto setter = unpack<void (Owner::*)(Argument)>(packed);
        (static_cast<Owner&>(record).*setter)(value.as<std::remove_cvref_t<Argument>>());
    }

    std::string_view _name;
    Packed _reader;
    Packed _writer;
    Value (*_read)(const TypedRecord&, const Packed&);
    void (*_write)(TypedRecord&, const Packed&, const Value&) = nullptr;
};

using FieldTable = std::vector<Field>;

/// The table of a record that adds fields to those of its base.
FieldTable extend(const FieldTable& base, const FieldTable& added);

/// A record with real, typed members that can also travel as a `Value` and be read by field name.
/// It is plain data: copyable, and created with `std::make_shared`.
///
///     const FieldTable& Marker::fields() const
///     {
///         static const FieldTable table{{"start", &Marker::start}, {"length", &Marker::length}};
///         return table;
///     }
class TypedRecord : public Record {
public:
    bool has(std::string_view key) const override;
    Value get(std::string_view key) const override;
    /// Throws `TypeError` for a field that is unknown or read-only.
    void set(std::string_view key, const Value& value) override;
    std::vector<std::string> keys() const override;

protected:
    virtual const FieldTable& fields() const = 0;

private:
    const Field* find(std::string_view key) const;
};

} // namespace runtime
