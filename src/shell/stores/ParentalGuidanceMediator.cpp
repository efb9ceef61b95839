/*
 * Keeps the PIN, the lock and the age confirmation, and derives from them the flags that the
 * player reads. The PIN and the confirmation are written to the store as they change; the lock is
 * not, and follows from the stored PIN on loading.
 */
#include "shell/stores/ParentalGuidanceMediator.h"

#include "shell/stores/EncryptedStorageWrapper.h"

namespace shell {

namespace {

constexpr std::string_view PIN_KEY = "pgPIN";
constexpr std::string_view AGE_KEY = "pgAgeConfirm";

} // namespace

const runtime::FieldTable& ParentalGuidance::fields() const
{
    static const runtime::FieldTable table{
        {"isGuidanceLocked", &ParentalGuidance::isGuidanceLocked},
        {"hasGuidancePassword", &ParentalGuidance::hasGuidancePassword},
        {"guidanceSkipped", &ParentalGuidance::guidanceSkipped},
        {"guidancePINPassed", &ParentalGuidance::guidancePINPassed},
        {"canPlay", &ParentalGuidance::canPlay},
        {"hasGuidancePIN", &ParentalGuidance::hasGuidancePIN},
    };
    return table;
}

ParentalGuidanceMediator::ParentalGuidanceMediator(std::shared_ptr<EncryptedStorageWrapper> dataStore)
    : _dataStore(std::move(dataStore))
{
}

void ParentalGuidanceMediator::updateFromDataStore()
{
    // Without a store the values in memory stand, and just the flags are worked out again.
    if (_dataStore) {
        _pin = _dataStore->getItem(PIN_KEY);
        // A missing entry, or any text other than "true", counts as not confirmed.
        _ageConfirmed = _dataStore->getItem(AGE_KEY) == "true";
        _locked = hasPin();
    }
    deriveGuidance();
}

void ParentalGuidanceMediator::setPIN(std::string_view pin)
{
    _pin = pin;
    if (_dataStore)
        _dataStore->setItem(PIN_KEY, pin);
}

void ParentalGuidanceMediator::setLocked(bool locked)
{
    _locked = locked;
    deriveGuidance();
}

void ParentalGuidanceMediator::setAgeConfirmed(bool confirmed)
{
    _ageConfirmed = confirmed;
    if (_dataStore)
        _dataStore->setItem(AGE_KEY, confirmed ? "true" : "false");
    deriveGuidance();
}

// An empty PIN counts as none. With a PIN, a confirmed age and the lock on, isGuidanceLocked is
// true and canPlay false; setLocked(false) turns both round and sets guidancePINPassed.
void ParentalGuidanceMediator::deriveGuidance()
{
    _guidance->isGuidanceLocked = _locked && hasPin();
    _guidance->hasGuidancePIN = hasPin();
    _guidance->guidanceSkipped = _ageConfirmed && !hasPin();
    _guidance->guidancePINPassed = !_locked && hasPin();
    _guidance->canPlay = _ageConfirmed && !_locked;
}

// Forgets the PIN in memory only. The stored one stays for the next start.
void ParentalGuidanceMediator::destroy()
{
    _locked = false;
    _pin.reset();
    _dataStore.reset();
}

} // namespace shell
