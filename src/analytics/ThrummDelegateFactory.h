#pragma once

#include "analytics/Config.h"
#include "analytics/DisplayContext.h"
#include "analytics/Enumerations.h"

namespace analytics {

class Thrumm;

using Delegates = std::map<std::string, std::shared_ptr<Thrumm>>;

class ThrummDelegateFactory {
public:
    virtual ~ThrummDelegateFactory() = default;

    /// The names are clean, and the configuration has its defaults and has passed the client's check.
    virtual Delegates getDelegates(std::string_view appName, ApplicationType appType, std::string_view startCounterName,
        const DisplayContext& context, const Config& config) = 0;
};

/// Makes those of "csd", "rum" and "spring" that the configuration enables.
class DefaultDelegateFactory final : public ThrummDelegateFactory {
public:
    Delegates getDelegates(std::string_view appName, ApplicationType appType, std::string_view startCounterName,
        const DisplayContext& context, const Config& config) override;
};

} // namespace analytics
