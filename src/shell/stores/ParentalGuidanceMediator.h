#pragma once

#include "runtime/base/Object.h"
#include "runtime/base/TypedRecord.h"

namespace shell {

class EncryptedStorageWrapper;

/// What the player is told of the guidance state. The PIN itself stays in the shell.
struct ParentalGuidance final : runtime::TypedRecord {
    bool isGuidanceLocked = false;
    bool hasGuidancePassword = false;
    bool guidanceSkipped = false;
    bool guidancePINPassed = false;
    bool canPlay = false;
    bool hasGuidancePIN = false;

protected:
    const runtime::FieldTable& fields() const override;
};

/// Holds the user's guidance PIN and age confirmation, which outlive the app where there is a store.
class ParentalGuidanceMediator final : public runtime::Object {
public:
    explicit ParentalGuidanceMediator(std::shared_ptr<EncryptedStorageWrapper> dataStore = nullptr);

    /// Always the same record, updated in place.
    const std::shared_ptr<ParentalGuidance>& guidance() const { return _guidance; }

    /// A stored PIN locks.
    void updateFromDataStore();
    /// Leaves the record as it is, until the next of the other changes.
    void setPIN(std::string_view pin);
    void setLocked(bool locked);
    void setAgeConfirmed(bool confirmed);
    bool verify(std::string_view pin) const { return _pin == pin; }

    void destroy();

private:
    bool hasPin() const { return _pin && !_pin->empty(); }
    void deriveGuidance();

    std::shared_ptr<EncryptedStorageWrapper> _dataStore;
    const std::shared_ptr<ParentalGuidance> _guidance = std::make_shared<ParentalGuidance>();
    std::optional<std::string> _pin;
    bool _locked = false;
    bool _ageConfirmed = false;
};

} // namespace shell
