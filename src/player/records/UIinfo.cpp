/*
 * Pairs each field of the layout record with the text key it goes by, through a pointer to member;
 * the table is built on the first call and then shared by all instances, since it holds no values.
 */
#include "player/records/UIinfo.h"

namespace player {

using runtime::FieldTable;

const FieldTable& UIinfo::fields() const
{
    static const FieldTable table{
        {"subtitles", &UIinfo::subtitles},
        {"controlsHeight", &UIinfo::controlsHeight},
        {"controlsWidth", &UIinfo::controlsWidth},
        {"controlBarVisible", &UIinfo::controlBarVisible},
        {"seekBarVisible", &UIinfo::seekBarVisible},
        {"markersBarVisible", &UIinfo::markersBarVisible},
        {"isFullscreen", &UIinfo::isFullscreen},
        {"referenceHeight", &UIinfo::referenceHeight},
        {"videoX", &UIinfo::videoX},
        {"videoY", &UIinfo::videoY},
        {"videoWidth", &UIinfo::videoWidth},
        {"videoHeight", &UIinfo::videoHeight},
    };
    return table;
}

} // namespace player
