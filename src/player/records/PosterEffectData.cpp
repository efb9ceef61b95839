/*
 * Reads a poster transition from a source value: `leftToRight` is converted to a boolean, while
 * the type, time and scale are listed without a converter, and the field table ties all four names
 * to their members.
 */
#include "player/records/PosterEffectData.h"

namespace player {

using runtime::FieldTable;

PosterEffectData::PosterEffectData(const runtime::Value& source)
{
    parse(source);
}

void PosterEffectData::doParse(const runtime::Value& source)
{
    read(source, {{"type"}, {"time"}, {"scale"}, {"leftToRight", core::Utils::toBoolean}});
}

const FieldTable& PosterEffectData::fields() const
{
    static const FieldTable table{
        {"type", &PosterEffectData::type},
        {"time", &PosterEffectData::time},
        {"scale", &PosterEffectData::scale},
        {"leftToRight", &PosterEffectData::leftToRight},
    };
    return table;
}

} // namespace player
