#pragma once

#include "playback/model/SupplierData.h"

#include <set>

namespace playback {

/// Copies renewed authorisation into the connections in use, and remembers for good each supplier that an
/// answer failed to renew.
class ReAuthResponseUpdater {
public:
    /// True when no supplier has failed, in this call or an earlier one.
    bool updateCurrentMediaArray(const SupplierList& current, const SupplierList& renewed);

    /// By the names that they have after validation.
    const std::set<std::string>& failedSuppliers() const { return _failedSuppliers; }

private:
    std::set<std::string> _failedSuppliers;
};

} // namespace playback
