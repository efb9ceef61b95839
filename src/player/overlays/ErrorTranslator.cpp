/*
 * Looks an error code up in a fixed table and turns its row into a title, a second text and a
 * button label, each of which may be missing. The table holds pointers to the copy entries, and
 * these are called only when an error is translated.
 */
#include "player/overlays/ErrorTranslator.h"

#include "playback/errors/ErrorCodes.h"
#include "player/facade/PlayerMediator.h"
#include "player/texts/Copy.h"

#include <algorithm>

namespace player {

using playback::ErrorCodes;

namespace {

struct Wording {
    std::int32_t code;
    const CopyEntry* title;
    const CopyEntry* secondary = nullptr;
    const CopyEntry* recovery = nullptr;
};

// The array's size is written out. Too small a number does not compile; too large a one adds rows
// with code 0 and no texts, which a code of 0 would then find.
constexpr std::array<Wording, 7> WORDINGS{{
    {ErrorCodes::error_1004, &Copy::programmePreAvailability, &Copy::tryAgainLater},
    {ErrorCodes::error_1005, &Copy::programmePostAvailability},
    {ErrorCodes::error_1007, &Copy::programmePostAvailability},
    {ErrorCodes::error_3024, &Copy::defaultErrorMessage, nullptr, &Copy::tryAgain},
    {ErrorCodes::error_3025, &Copy::networkNotAvailable, nullptr, &Copy::tryAgain},
    {ErrorCodes::error_4038, &Copy::insufficientBandwidth, nullptr, &Copy::tryAgain},
    {PlayerMediator::NOT_EMBEDDABLE, &Copy::contentCannotBeEmbeddedErrorMessage, nullptr,
        &Copy::viewThisContentOnTheOrdwyn},
}};

OptionalText textOf(const CopyEntry* entry)
{
    return entry ? OptionalText((*entry)()) : std::nullopt;
}

} // namespace

VantorError ErrorTranslator::convertToVantorerror(std::int32_t code)
{
    const auto found = std::ranges::find(WORDINGS, code, &Wording::code);
    if (found == WORDINGS.end())
        return VantorError(Copy::defaultErrorMessage(), Copy::tryAgainLater());
    return VantorError(textOf(found->title), textOf(found->secondary), textOf(found->recovery));
}

} // namespace player
