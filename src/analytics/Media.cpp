/*
 * Builds, edits and validates the record of one piece of media. The constructor accepts incomplete
 * input and fills in some defaults; nothing is rejected until isValid, which takes the first
 * broken rule from firstFault and either answers false or throws its text. The default length
 * already fits the mode: 0 for live media, and more than 0 for on-demand media.
 */
#include "analytics/Media.h"

#include "analytics/Errors.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

namespace analytics {

namespace {

void setUnlessBlank(std::string& field, std::string_view text)
{
    if (const auto trimmed = runtime::trim(text); !trimmed.empty())
        field = trimmed;
}

} // namespace

// The last initialiser calls isLive(), which reads _consumptionMode. That works because the header
// declares this member before _length, and members are initialised in the order of declaration.
Media::Media(std::string_view contentId, std::optional<CrennType> crennType, std::string_view versionId,
    std::string_view serviceId, std::optional<MediaAvType> avType, std::optional<ConsumptionMode> consumptionMode,
    std::optional<MediaRetrievalType> retrievalType)
    : _contentId(runtime::trim(contentId))
    , _crennType(crennType.value_or(CrennType::Episode))
    , _versionId(runtime::trim(versionId))
    , _serviceId(runtime::trim(serviceId))
    , _avType(avType)
    , _consumptionMode(consumptionMode.value_or(ConsumptionMode::OnDemand))
    , _retrievalType(retrievalType)
    , _length(isLive() ? 0 : DEFAULT_MEDIA_LENGTH)
{
}

void Media::setLength(double length)
{
    // Nothing is checked here; a length that does not fit the mode shows up in isValid.
    _length = length;
    _isLengthSet = true;
}

void Media::setCodec(std::string_view codec)
{
    setUnlessBlank(_codec, codec);
}

void Media::setCDN(std::string_view cdn)
{
    setUnlessBlank(_cdn, cdn);
}

bool Media::isValid(bool debug) const
{
    const auto fault = firstFault();
    if (fault && debug)
        throw ArgumentError(*fault);
    return !fault;
}

std::optional<std::string> Media::firstFault() const
{
    // The order matters: the first rule broken is the one reported, and the live check below
    // dereferences _retrievalType, which must have been found present by then.
    if (_contentId.empty())
        return quoting("Content ID cannot be null / empty:", std::nullopt);
    if (_versionId.empty())
        return quoting("Version ID cannot be null:", std::nullopt);
    if (!_avType)
        return quoting("Media AV type cannot be null:", std::nullopt);
    if (!_retrievalType)
        return quoting("Media retrieval type cannot be null:", std::nullopt);
    if (isLive() && _retrievalType != MediaRetrievalType::Stream)
        return quoting(
            "Media retrieval type must be set to STREAM for live content. Currently:", toString(*_retrievalType));
    if (_length < 0)
        return quoting("Media length cannot be less than 0:", runtime::numberText(_length));
    // Negative lengths were caught above, so this reports positive ones, such as '5000'.
    if (isLive() && _length != 0)
        return quoting("Media length must be 0 for live content:", runtime::numberText(_length));
    if (!isLive() && _length == 0)
        return quoting("Media length should not be 0 for on-demand content:", "0");
    return std::nullopt;
}

} // namespace analytics
