/*
 * Joins version texts at compile time, so that each part of the player has its own type with ready
 * constants. Literal carries the characters into the template arguments, and VersionRecord views
 * them and builds the joined text.
 */
#pragma once

#include <array>
#include <string_view>

namespace core {

/// A text that can be a template argument.
template <std::size_t Size>
struct Literal {
    // The copy stops before the terminator, and the zeroed array supplies it; view relies on that
    // zero to find the end.
    constexpr Literal(const char (&text)[Size]) { std::string_view(text).copy(characters.data(), Size); }
    constexpr std::string_view view() const { return characters.data(); }

    // Has to be public, or Literal could not be the type of a template argument.
    std::array<char, Size> characters{};
};

/// The version of one part of the player, as the "initialised" event and the beacons report it.
template <Literal Title, Literal Number, Literal Revision>
class VersionRecord {
public:
    static constexpr std::string_view TITLE = Title.view();
    static constexpr std::string_view VERSION = Number.view();
    static constexpr std::string_view REVISION = Revision.view();

private:
    static constexpr auto JOINED = [] {
        // The 2 is for the "." and the "-": 14 + 7 + 17 + 2 makes 40 characters for
        // VantorCoreLibrary.
        std::array<char, VERSION.size() + REVISION.size() + TITLE.size() + 2> text{};
        std::size_t length = 0;
        for (const auto part : std::array<std::string_view, 5>{VERSION, ".", REVISION, "-", TITLE})
            length += part.copy(text.data() + length, part.size());
        return text;
    }();

public:
    // JOINED has no terminator, so the length is given, and data() must not be used as a C string.
    static constexpr std::string_view VERSION_STRING{JOINED.data(), JOINED.size()};
};

using Version = VersionRecord<"VantorCoreLibrary", "0.1.2-SNAPSHOT", "1603133">;

namespace edition {
using Version = VersionRecord<"Pellmora", "1.12.2-SNAPSHOT", "1652166">;
}
namespace common {
using Version = VersionRecord<"VantorCommonLibrary", "2.17.1-SNAPSHOT", "1650605">;
}
namespace mobile {
using Version = VersionRecord<"VantorMobile", "0.1.1-SNAPSHOT", "1582972">;
}
namespace components {
using Version = VersionRecord<"VantorComponentLibrary", "2.6.16-SNAPSHOT", "1650606">;
}

} // namespace core
