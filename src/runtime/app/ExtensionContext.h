#pragma once

#include "runtime/base/CallbackList.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace runtime {

/// Something happened on the device.
class NativeStatusEvent final : public Event {
public:
    static constexpr std::string_view STATUS = "status";

    NativeStatusEvent(std::string_view code, std::string_view level);

    const std::string& code() const { return _code; }
    const std::string& level() const { return _level; }

private:
    std::string _code;
    std::string _level;
};

/// The app's code on the device's side. A program or a test installs its own with a `Replacement<NativePart>`,
/// and keeps it for as long as contexts are called.
class NativePart {
public:
    virtual ~NativePart();

    virtual bool provides(std::string_view extensionId, std::string_view contextType) const = 0;
    /// Returns at once: what takes time is answered by a status.
    virtual Value call(std::string_view operation, const List& arguments) = 0;

    /// The contexts announce it on a later turn.
    void report(std::string_view code, std::string_view level = "status");

private:
    friend class ExtensionContext;

    CallbackList<const NativeStatusEvent&> _contexts;
};

/// The way to the native part: operations by name, and `NativeStatusEvent`s.
class ExtensionContext final : public EventDispatcher {
public:
    /// Null when no native part provides it.
    static std::shared_ptr<ExtensionContext> create(std::string_view extensionId, std::string_view contextType);

    explicit ExtensionContext(NativePart& nativePart);

    Value call(std::string_view operation, const List& arguments = {});

protected:
    void onCreated() override;

private:
    void announceLater(const NativeStatusEvent& status);

    NativePart& _nativePart;
};

} // namespace runtime
