#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class TextField;
}

namespace shell {

/// A panel with a message and one button. A listener may destroy it from inside `RETRY`.
class ErrorView final : public runtime::Sprite {
public:
    static constexpr std::string_view RETRY = "ErrorView.RETRY";

    ErrorView(std::string_view primaryText, std::string_view secondaryText, runtime::Colour highlightColour);

    /// Draws it.
    void setSize(double width, double height);
    void destroy();

protected:
    void onCreated() override;

private:
    void fillButton(runtime::Colour colour);
    void onButtonDown();
    void onButtonUp();

    const runtime::Colour _highlightColour;
    const std::shared_ptr<runtime::TextField> _message;
    const std::shared_ptr<runtime::TextField> _label;
    const std::shared_ptr<runtime::Sprite> _button = runtime::make<runtime::Sprite>();
    runtime::Timeout _returnToIdle;
};

} // namespace shell
