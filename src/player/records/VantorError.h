#pragma once

#include "player/records/Data.h"

namespace player {

/// What the error panel shows.
struct VantorError final : runtime::TypedRecord {
    explicit VantorError(OptionalText title, OptionalText secondary = {}, OptionalText recovery = {});

    OptionalText title;
    OptionalText secondary;
    /// The label of the recovery button.
    OptionalText recovery;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace player
