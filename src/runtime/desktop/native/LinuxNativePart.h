#pragma once

#include "runtime/app/ExtensionContext.h"

class QDialog;

namespace runtime {

class Window;

/// The native part on a Linux desktop. An operation that has no counterpart there does nothing.
class LinuxNativePart final : public NativePart, public Object {
public:
    explicit LinuxNativePart(std::shared_ptr<Window> window);
    ~LinuxNativePart() override;

    bool provides(std::string_view extensionId, std::string_view contextType) const override;
    Value call(std::string_view operation, const List& arguments) override;

private:
    Value log(const List& arguments);
    Value createUserPrompt(const List& arguments);
    Value storeInPickupProvider(const List& arguments);

    const std::shared_ptr<Window> _window;
    std::unique_ptr<QDialog> _prompt;
};

} // namespace runtime
