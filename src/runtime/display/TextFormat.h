#pragma once

#include "runtime/display/Colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// The generic families, which stand for fonts that every installation has.
inline constexpr std::string_view SANS_FONT = "_sans";
inline constexpr std::string_view SERIF_FONT = "_serif";
inline constexpr std::string_view MONOSPACE_FONT = "_typewriter";

enum class TextAlign { Left, Center, Right, Justify };

/// How text looks, in pixels. Applying a format changes only what it sets. What nobody has set is black
/// sans-serif of 12 pixels, left-aligned, with every other number 0 and every flag false.
struct TextFormat {
    /// Family names between commas, in order of preference.
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<Colour> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> kerning;
    /// Added after each glyph, except in scripts whose letters join.
    std::optional<double> letterSpacing;

    // These shape a whole paragraph, which takes them from its first character.
    std::optional<TextAlign> align;
    std::optional<double> blockIndent;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    /// Of the first line.
    std::optional<double> indent;
    /// Extra space between lines.
    std::optional<double> leading;

    /// Takes over whatever `changes` sets.
    void apply(const TextFormat& changes);

    bool operator==(const TextFormat&) const = default;
};

/// A stretch of characters that look alike.
struct TextRun {
    std::u32string text;
    TextFormat format;
};

} // namespace runtime
