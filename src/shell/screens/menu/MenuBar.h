#pragma once

#include "runtime/display/Sprite.h"

namespace runtime {
class TextField;
}

namespace shell {

class BaseButton;

class MenuBarSelectEvent final : public runtime::Event {
public:
    static constexpr std::string_view OPTIONS_SELECT = "MenuBarSelectEvent.OPTIONS_SELECT";
    static constexpr std::string_view CAST_SELECT = "MenuBarSelectEvent.CAST_SELECT";

    explicit MenuBarSelectEvent(std::string_view type)
        : Event(type, runtime::Bubbles::Yes)
    {
    }
};

/// The strip across the top of the screen: a title, the options button, and perhaps the cast button.
class MenuBar final : public runtime::Sprite {
public:
    /// In design units.
    static constexpr double HEIGHT = 44;

    /// The colour is that of a pressed button.
    explicit MenuBar(runtime::Colour colour);

    void setCastEnabled(bool enabled);
    void setSize(double width, double height);
    void setTitle(std::string_view title);

    static void createGradientFill(runtime::Sprite& container, int width, int height);

protected:
    void onCreated() override;

private:
    void addButton(const std::shared_ptr<BaseButton>& button, std::string_view eventType);
    void draw();
    /// Gives the width that the buttons leave.
    double placeButtons();
    void fitTitle(double space);

    const std::shared_ptr<runtime::Sprite> _gradient = runtime::make<runtime::Sprite>();
    const std::shared_ptr<BaseButton> _menuButton;
    const std::shared_ptr<BaseButton> _castButton;
    const std::shared_ptr<runtime::TextField> _titleField;
    std::string _title;
    double _width = 0;
    double _height = 0;
    bool _castEnabled = false;
};

} // namespace shell
