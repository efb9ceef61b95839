#pragma once

#include "player/kit/IAccessibleComponent.h"
#include "player/kit/ObservableSprite.h"

namespace player {

/// The base of every control that takes the focus. It starts as an enabled tab stop that shows the hand,
/// and that a screen reader presents as a push button.
class AccessibleSprite : public ObservableSprite, public IAccessibleComponent {
public:
    std::shared_ptr<runtime::Container> displayObject() override { return runtime::shared(this); }
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override { _enabled = enabled; }
    bool isButton() const override { return buttonMode(); }
    void setIsButton(bool isButton) override;
    bool enableToolTip() const override { return _enableToolTip; }
    void setEnableToolTip(bool enable) override { _enableToolTip = enable; }

    /// Also leaves the tab ring.
    void destroy() override;
    void focusActivated() override {}
    void focusIn() override {}
    void focusOut() override {}

    /// Asks for a place in the tab ring: at once on the stage, else on arriving there. With `insert` the
    /// control goes before one of the same index, and without it takes that one's place.
    virtual void registerAccessibleComponent(std::uint32_t tabIndex = 100, bool insert = true);
    virtual void deregisterAccessibleComponent();
    /// What the screen reader says. The name is also the tooltip.
    virtual void setAccessibleProperties(std::string_view name, std::string_view description = {});
    virtual void updateAccessibleComponent();
    virtual void setFocusOnComponent();
    virtual void showToolTip();
    virtual void hideToolTip();

    /// The index with which the owner is to register the control.
    int preferredTabIndex = 0;
    /// Whether the controls may fade out while this one has the focus.
    bool canFadeoutWhenTabbing = true;

protected:
    void onCreated() override;

private:
    void joinTabRing();
    void stopWaitingForStage();
    bool hasAccessibleAncestor() const;

    std::uint32_t _tabIndex = 0;
    bool _insert = true;
    bool _enabled = true;
    bool _enableToolTip = true;
    bool _toolTipMayShow = false;
};

} // namespace player
