#include "playback/mediation/ErrorHandlers.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/playlist/MediaParser.h"
#include "runtime/data/Xml.h"

#include <algorithm>
#include <span>

namespace playback {

namespace {

using runtime::XmlNode;

struct KnownError {
    std::string_view id;
    std::int32_t code;
};

constexpr std::int32_t DEFAULT_ERROR = ErrorCodes::error_1016;

constexpr KnownError SELECTION_ERRORS[] = {
    {MediationErrorHandler::BAD_REQUEST, ErrorCodes::error_1017},
    {MediationErrorHandler::UNAUTHORISED, ErrorCodes::error_1018},
    {MediationErrorHandler::GEOP_RESTRICTED, ErrorCodes::error_1019},
    {MediationErrorHandler::FORBIDDEN, ErrorCodes::error_1020},
    {MediationErrorHandler::NOT_FOUND, ErrorCodes::error_1021},
    {MediationErrorHandler::SELECTION_UNAVAILABLE, ErrorCodes::error_1022},
    {MediationErrorHandler::SERVICE_UNAVAILABLE, ErrorCodes::error_1023},
};

constexpr KnownError TOKEN_ERRORS[] = {
    {TobrinErrorHandler::INVALID_COUNTER, ErrorCodes::error_1010},
    {TobrinErrorHandler::INVALID_REQUEST_SYNTAX, ErrorCodes::error_1011},
    {TobrinErrorHandler::NO_BANDWIDTH, ErrorCodes::error_1012},
    {TobrinErrorHandler::NOT_AVAILABLE, ErrorCodes::error_1013},
    {TobrinErrorHandler::REGION_RESTRICTION, ErrorCodes::error_1014},
    {TobrinErrorHandler::NOT_UK, ErrorCodes::error_1015},
};

std::int32_t codeOf(const XmlNode* error, std::span<const KnownError> table)
{
    const auto found = std::ranges::find(table, error ? error->attributeText("id") : "", &KnownError::id);
    return found != table.end() ? found->code : DEFAULT_ERROR;
}

const XmlNode* firstSelectionError(const XmlNode& answer)
{
    return answer.child("error", answer.defaultNamespace());
}

const XmlNode* firstTokenError(const XmlNode& answer)
{
    for (const auto* error : answer.children("error", XmlNode::ANY_NAMESPACE)) {
        if (error->namespaceUri().empty() || error->namespaceUri() == mediaSelectionNamespace())
            return error;
    }
    return nullptr;
}

} // namespace

std::int32_t MediationErrorHandler::getErrorCode(const XmlNode& answer) const
{
    return codeOf(firstSelectionError(answer), SELECTION_ERRORS);
}

bool MediationErrorHandler::hasError(const XmlNode& answer) const
{
    return firstSelectionError(answer) != nullptr;
}

std::int32_t TobrinErrorHandler::getErrorCode(const XmlNode& answer) const
{
    return codeOf(firstTokenError(answer), TOKEN_ERRORS);
}

bool TobrinErrorHandler::hasError(const XmlNode& answer) const
{
    return firstTokenError(answer) != nullptr;
}

} // namespace playback
