#pragma once

#include "core/Utils.h"
#include "runtime/base/TypedRecord.h"

namespace player {

/// A text field that can be null.
using OptionalText = std::optional<std::string>;

/// The base of the records that are filled from loose data. A key that the source lacks leaves its field
/// as it was, so a record can be parsed again in place with a partial payload. Parsing never fails.
struct Data : runtime::TypedRecord {
    /// Does nothing for a false-like source.
    virtual void parse(const runtime::Value& source);

protected:
    /// How one field is read: through which conversion, and from which key if not its own name.
    struct Key {
        std::string_view field;
        core::Utils::Parser parse;
        std::string_view sourceKey;
    };

    virtual void doParse(const runtime::Value& /*source*/) {}
    void read(const runtime::Value& source, std::initializer_list<Key> keys);
};

} // namespace player
