#pragma once

#include "runtime/base/Object.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace runtime {

/// What makes two callbacks the same one, whatever they take.
class CallbackIdentity {
public:
    /// False when empty, and once the owner is gone.
    explicit operator bool() const { return !_owner.expired(); }
    bool operator==(const CallbackIdentity& other) const;

protected:
    void setOwner(const Object& owner);

    std::weak_ptr<const Object> _owner;
    std::shared_ptr<void> _closure;
    void* _receiver = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> _method{};
};

/// A function to call later that keeps nothing alive: once its owner is gone, calling it does nothing,
/// and during a call the owner cannot go.
///
///     {this, &Probe::onAnswer}        the pair is the identity, so it can be written again to remove it
///     {this, [this, id] { ... }}      only copies of this callback are equal to it
///
/// The function takes all the arguments or none, and its result is ignored. For an argument of a
/// polymorphic class it may name a subclass; a call with any other class throws `std::bad_cast`.
/// Workers may copy a callback, but only the loop's thread calls it.
template <class... Arguments>
class Callback : public CallbackIdentity {
public:
    Callback() = default;

    template <std::derived_from<Object> Owner, class Signature, class Class>
    Callback(Owner* owner, Signature Class::* method)
    {
        setOwner(*owner);
        bind(static_cast<Class*>(owner), method);
    }

    template <class Function>
        requires requires { &Function::operator(); }
    Callback(const Object* owner, Function function)
    {
        setOwner(*owner);
        auto closure = std::make_shared<Function>(std::move(function));
        bind(closure.get(), &Function::operator());
        _closure = std::move(closure);
    }

    void operator()(Arguments... arguments) const
    {
        // The function may overwrite this very callback, so the call runs on a copy.
        if (const auto owner = _owner.lock())
            _invoke(Callback(*this), std::forward<Arguments>(arguments)...);
    }

private:
    template <class Parameter, class Argument>
    static decltype(auto) pass(Argument&& argument)
    {
        if constexpr (std::is_convertible_v<Argument, Parameter>)
            return std::forward<Argument>(argument);
        else
            return dynamic_cast<Parameter>(argument);
    }

    template <class Method, class Class, class... Parameters>
    static void invoke(const Callback& self, [[maybe_unused]] Arguments... arguments)
    {
        Method method;
        std::memcpy(&method, self._method.data(), sizeof method);
        auto* receiver = static_cast<Class*>(self._receiver);
        if constexpr (sizeof...(Parameters) == 0)
            (receiver->*method)();
        else
            (receiver->*method)(pass<Parameters>(std::forward<Arguments>(arguments))...);
    }

    template <class Class, class Result, class... Parameters>
    void bind(Class* receiver, Result (Class::*method)(Parameters...))
    {
        store(receiver, method);
        _invoke = &invoke<decltype(method), Class, Parameters...>;
    }

    template <class Class, class Result, class... Parameters>
    void bind(Class* receiver, Result (Class::*method)(Parameters...) const)
    {
        store(receiver, method);
        _invoke = &invoke<decltype(method), Class, Parameters...>;
    }

    template <class Method>
    void store(void* receiver, Method method)
    {
        static_assert(sizeof method <= sizeof _method);
        _receiver = receiver;
        std::memcpy(_method.data(), &method, sizeof method);
    }

    void (*_invoke)(const Callback&, Arguments...) = nullptr;
};

/// Lets a closure or a static function listen where no `Object` owns it. It listens for as long as
/// the handle is held.
template <class... Arguments>
class Handle {
public:
    template <class Function>
        requires requires { &Function::operator(); }
    explicit Handle(Function function)
        : _callback(_owner.get(), std::move(function))
    {
    }

    operator const Callback<Arguments...>&() const& { return _callback; }
    operator const Callback<Arguments...>&() const&& = delete;

private:
    std::shared_ptr<Object> _owner = make<Object>();
    Callback<Arguments...> _callback;
};

} // namespace runtime
