#pragma once

#include "player/records/VantorError.h"

namespace player {

/// Puts an error code into the viewer's words, in the player's language.
struct ErrorTranslator {
    /// A code without words of its own gets a general apology, and no button.
    static VantorError convertToVantorerror(std::int32_t code);
};

} // namespace player
