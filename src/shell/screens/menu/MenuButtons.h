/*
 * Gives the menu bar's buttons a common base that keeps its own size and leaves drawing to a hook,
 * which both concrete buttons override together with the creation step.
 */
#pragma once

#include "core/EventHandler.h"
#include "runtime/display/Sprite.h"

namespace shell {

/// A button of the menu bar. It is filled with its colour from a press to the release.
class BaseButton : public runtime::Sprite {
public:
    explicit BaseButton(runtime::Colour colour);

    // Reports the size held here instead of what the sprite measures, so it is 0 at first.
    double width() const override { return _width; }
    double height() const override { return _height; }
    void setSize(double width, double height);

protected:
    void onCreated() override;

    virtual void draw() {}
    void highlight();
    void unhighlight();

private:
    void fill(double alpha);

    const runtime::Colour _colour;
    core::EventHandler _release;
    double _width = 0;
    double _height = 0;
};

class MenuButton final : public BaseButton {
public:
    using BaseButton::BaseButton;

protected:
    void onCreated() override;
    void draw() override;

private:
    const std::shared_ptr<runtime::Sprite> _icon = runtime::make<runtime::Sprite>();
};

class CastButton final : public BaseButton {
public:
    using BaseButton::BaseButton;

protected:
    void onCreated() override;
    void draw() override;

private:
    // Null until it is assigned, unlike the icon of MenuButton, which exists from construction.
    std::shared_ptr<runtime::Sprite> _icon;
};

} // namespace shell
