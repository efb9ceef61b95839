/*
 * Merges one format into another, field by field.
 */
#include "runtime/display/TextFormat.h"

namespace runtime {

void TextFormat::apply(const TextFormat& changes)
{
    const auto take = [&](auto... fields) {
        ((this->*fields = changes.*fields ? changes.*fields : this->*fields), ...);
    };
    // A new field of TextFormat has to be listed here too, or apply() passes over it.
    take(&TextFormat::font, &TextFormat::size, &TextFormat::color, &TextFormat::bold, &TextFormat::italic,
        &TextFormat::kerning, &TextFormat::letterSpacing, &TextFormat::align, &TextFormat::blockIndent,
        &TextFormat::leftMargin, &TextFormat::rightMargin, &TextFormat::indent, &TextFormat::leading);
}

} // namespace runtime
