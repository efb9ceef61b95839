#pragma once

#include "playback/model/MediaParserResult.h"
#include "runtime/base/Event.h"

#include <variant>

namespace playback {

/// An outcome of media selection. Each type says which one accessor reads its data.
class MediationEvent final : public runtime::Event {
public:
    /// From the provider: `text` is the captions URL, or the token.
    static constexpr std::string_view CAPTIONS_SUCCESS = "onMediationCaptionsSuccess";
    static constexpr std::string_view TOBRIN_SUCCESS = "onMediationTobrinSuccess";
    /// From the provider, with `suppliers`; from the service, with `result`.
    static constexpr std::string_view SUCCESS = "onMediationSuccess";
    /// From the provider, with `suppliers`.
    static constexpr std::string_view REAUTH_SUCCESS = "onReAuthSuccess";
    /// From the monitor.
    static constexpr std::string_view REQUEST_REAUTHORISATION = "onRequestReauthorisation";
    /// From the service, with `code`. That of a failed load is 0 when the response named no error.
    static constexpr std::string_view XML_LOAD_ERROR = "onXmlLoadError";
    static constexpr std::string_view REMOTE_SERVICE_ERROR = "onRemoteServiceError";
    /// From the service, without data.
    static constexpr std::string_view PARSING_ERROR = "onParsingError";
    static constexpr std::string_view REQUEST_FAILED = "onRequestFailed";
    static constexpr std::string_view INVALID_MEDIATION_URL = "onInvalidMediationUrl";
    static constexpr std::string_view LOG = "onMediationLog";

    using Data = std::variant<std::monostate, std::string, SupplierList, MediaParserResult, std::int32_t>;

    explicit MediationEvent(std::string_view type, Data data = {})
        : Event(type)
        , _data(std::move(data))
    {
    }

    const std::string& text() const { return std::get<std::string>(_data); }
    const SupplierList& suppliers() const { return std::get<SupplierList>(_data); }
    const MediaParserResult& result() const { return std::get<MediaParserResult>(_data); }
    std::int32_t code() const { return std::get<std::int32_t>(_data); }

private:
    Data _data;
};

} // namespace playback
