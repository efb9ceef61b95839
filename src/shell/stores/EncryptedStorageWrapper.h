/*
 * Passes each call straight to the runtime's encrypted store and holds no state itself, so all
 * instances work on the same entries.
 */
#pragma once

#include "runtime/data/EncryptedStore.h"

namespace shell {

/// Texts in the device's encrypted store.
class EncryptedStorageWrapper {
public:
    void setItem(std::string_view key, std::string_view value) { runtime::encrypted_store::setItem(key, value); }
    std::optional<std::string> getItem(std::string_view key) const { return runtime::encrypted_store::item(key); }
    void removeItem(std::string_view key) { runtime::encrypted_store::removeItem(key); }
    void reset() { runtime::encrypted_store::reset(); }
};

} // namespace shell
