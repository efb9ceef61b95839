/*
 * Builds the error panel's record by moving its three optional texts into place, and pairs each
 * with its key in one table that all instances share.
 */
#include "player/records/VantorError.h"

namespace player {

using runtime::FieldTable;

VantorError::VantorError(OptionalText title, OptionalText secondary, OptionalText recovery)
    : title(std::move(title))
    , secondary(std::move(secondary))
    , recovery(std::move(recovery))
{
}

const FieldTable& VantorError::fields() const
{
    static const FieldTable table{
        {"title", &VantorError::title},
        {"secondary", &VantorError::secondary},
        {"recovery", &VantorError::recovery},
    };
    return table;
}

} // namespace player
