#pragma once

#include "player/kit/ReactiveAccessibleSprite.h"

namespace runtime {
class Value;
}

namespace player {

/// A control that is pressed as a whole, and whose name is its control id. A press from the keyboard
/// becomes a click too, so owners listen for that alone. The button hears it before any of them.
class BaseButton : public ReactiveAccessibleSprite {
public:
    void focusActivated() override;

protected:
    void onCreated() override;
    void addEventListeners() override;
    virtual void onMouseClick();

    /// From `onMouseClick`: sends the press's usage beacon, if the button is enabled and tracks its actions.
    void reportAction();
    void reportAction(std::string_view controlID, const runtime::Value& additionalData);

private:
    /// The action type of the press in progress; empty between presses.
    std::string_view _lastAction;
};

/// A button that reports each press under the id that it had when it was pressed.
template <std::derived_from<BaseButton> Button>
class Reporting : public Button {
public:
    using Button::Button;

protected:
    void onMouseClick() override
    {
        Button::onMouseClick();
        this->reportAction();
    }
};

} // namespace player
