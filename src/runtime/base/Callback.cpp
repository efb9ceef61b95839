/*
 * Compares callbacks by receiver, method and owner, and ties each to its owner.
 */
#include "runtime/base/Callback.h"

#include <stdexcept>

namespace runtime {

namespace {

bool sameOwner(const std::weak_ptr<const Object>& a, const std::weak_ptr<const Object>& b)
{
    // Compares ownership rather than pointers, so it still tells owners apart after they are gone.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

bool CallbackIdentity::operator==(const CallbackIdentity& other) const
{
    return _receiver == other._receiver && _method == other._method && sameOwner(_owner, other._owner);
}

void CallbackIdentity::setOwner(const Object& owner)
{
    _owner = owner.weak_from_this();
    // An object that no shared pointer owns yet, as during its constructor, gives an empty weak
    // pointer, and the callback would silently never run.
    if (sameOwner(_owner, {}))
        throw std::logic_error("a callback needs an owner from runtime::make: subscribe in onCreated()");
}

} // namespace runtime
