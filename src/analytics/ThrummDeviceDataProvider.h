#pragma once

#include "analytics/DisplayContext.h"

#include <optional>
#include <string>

namespace analytics {

class ThrummDeviceDataProvider {
public:
    virtual ~ThrummDeviceDataProvider() = default;

    /// Asked only when the configuration lacks the key "device_id".
    virtual std::optional<std::string> getDeviceId(const DisplayContext& context) const = 0;
    /// These two are asked for every event.
    virtual std::string getOrientationString(const DisplayContext& context) const = 0;
    virtual std::string getScreenReaderEnabled(const DisplayContext& context) const = 0;
};

class DefaultDeviceDataProvider final : public ThrummDeviceDataProvider {
public:
    std::optional<std::string> getDeviceId(const DisplayContext&) const override { return std::nullopt; }
    /// Throws `IllegalOperationError` unless the context is on a stage.
    std::string getOrientationString(const DisplayContext& context) const override;
    std::string getScreenReaderEnabled(const DisplayContext& context) const override;
};

} // namespace analytics
