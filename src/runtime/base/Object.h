#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace runtime {

/// The base of everything that listens or is listened to. Objects live on the loop's thread.
///
/// Owners hold a `shared_ptr`; whatever points back or sideways is weak. A `destroy()` in a subclass
/// only disarms: memory goes with the last reference.
///
/// Inherit it (and `EventDispatcher`) virtually in interfaces, so that one class can implement several.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

protected:
    /// The second phase of creation: the place to subscribe, start timers, add children and call
    /// virtuals, none of which a constructor can do. An override calls its base first.
    virtual void onCreated() {}

private:
    template <std::derived_from<Object> T, class... Arguments>
    friend std::shared_ptr<T> make(Arguments&&...);
};

/// The one way to create an `Object`.
template <std::derived_from<Object> T, class... Arguments>
std::shared_ptr<T> make(Arguments&&... arguments)
{
    auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<Object&>(*object).onCreated();
    return object;
}

/// A strong reference with the object's own type. A method that calls out and then goes on holds
/// `shared(this)`, unless it was itself called as a listener.
template <std::derived_from<Object> T>
std::shared_ptr<T> shared(T* object)
{
    return {object->shared_from_this(), object};
}

template <std::derived_from<Object> T>
std::weak_ptr<T> weak(T* object)
{
    return shared(object);
}

/// Empties the field and then destroys what it held, so that anything which the `destroy` calls back
/// already finds the field empty.
template <class T>
void release(std::shared_ptr<T>& field)
{
    if (const auto object = std::exchange(field, nullptr))
        object->destroy();
}

} // namespace runtime
