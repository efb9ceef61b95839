/*
 * Builds a panel of controls for trying out input and accessibility by hand or from a test: a
 * button, a slider, a PIN field and a context menu. Each control reacts through listeners or
 * through an object that answers a screen reader's questions, and most reactions are passed to
 * report(). Positions inside the panel are relative to its corner at 40, 440, so the button at 20,
 * 20 appears at 60, 460 on the stage.
 */
#include "runtime/display/Clipboard.h"
#include "runtime/display/InputField.h"
#include "showcase/Showcase.h"

using namespace runtime;

namespace showcase {

namespace {

/// A button whose default action turns "Play" into "Pause".
class PlayButton final : public AccessibilityImplementation {
public:
    explicit PlayButton(std::weak_ptr<Sprite> node)
        : _node(std::move(node))
    {
    }

    std::uint32_t get_accRole(std::uint32_t) const override { return msaa::ROLE_PUSH_BUTTON; }
    std::uint32_t get_accState(std::uint32_t) const override
    {
        return _node.lock()->hasFocus() ? msaa::STATE_FOCUSED : msaa::STATE_FOCUSABLE;
    }
    std::optional<std::string> get_accDefaultAction(std::uint32_t) const override { return "Press"; }
    void accDoDefaultAction(std::uint32_t) override
    {
        _node.lock()->setAccessibilityProperties({{.name = "Pause"}});
        // Comes after the new name is set, so that the reader is told of "Pause" and not of the
        // old one.
        Accessibility::current().updateProperties();
        report(Accessibility::current().active() ? "default action, reader active" : "default action");
    }

private:
    // Weak, because the button is given this object to keep; a strong pointer back would hold both
    // alive for ever.
    std::weak_ptr<Sprite> _node;
};

// Describes a seek bar that is marked unavailable although clicks still move it. The value is
// worked out when asked for: after two clicks it reads "20 seconds".
class Slider final : public AccessibilityImplementation {
public:
    std::uint32_t get_accRole(std::uint32_t) const override { return msaa::ROLE_SLIDER; }
    std::uint32_t get_accState(std::uint32_t) const override { return msaa::STATE_UNAVAILABLE; }
    std::optional<std::string> get_accName(std::uint32_t) const override { return "Seek"; }
    std::optional<std::string> get_accValue(std::uint32_t) const override
    {
        return std::to_string(_seconds) + " seconds";
    }

    void advance() { _seconds += 10; }

private:
    int _seconds = 0;
};

void addButton(Container& panel)
{
    const auto button = addBox(panel, "button", {20, 20, 120, 60}, 0xF54897);
    button->setButtonMode(true);
    button->setTabStop(true);
    button->setAccessibilityProperties({{"Play", "Starts the programme"}});
    button->setAccessibilityImplementation(make<PlayButton>(button));
}

void addSlider(Container& panel)
{
    const auto slider = addBox(panel, "slider", {180, 20, 240, 60}, 0x808080);
    // One object is shared by the slider, which answers from it, and the click listener, which
    // changes it.
    const auto answers = make<Slider>();
    slider->setTabStop(true);
    slider->setTakesDoubleClicks(true);
    slider->setAccessibilityImplementation(answers);
    // Captures a plain reference because the listener belongs to the slider itself; a shared
    // pointer would make the slider keep itself alive.
    slider->addEventListener(PointerEvent::CLICK, {slider.get(), [&node = *slider, answers] {
                                                       // Advances before the event goes out, so a reader
                                                       // that asks for the value at once gets the new one.
                                                       // The 0 names the control itself and not a child.
                                                       answers->advance();
                                                       Accessibility::current().sendEvent(
                                                           node, 0, msaa::EVENT_VALUE_CHANGE);
                                                   }});
}

void addPinField(Container& panel)
{
    const auto field = make<InputField>();
    field->setName("pin");
    field->setWidth(160);
    field->setHeight(40);
    field->setDefaultTextFormat({.size = 30, .letterSpacing = 8, .align = TextAlign::Center});
    // Only digits are accepted, and at most four, so typing "1a2" reports "change 1" and then
    // "change 12".
    field->setAllowedCharacters("0-9");
    field->setMaxLength(4);
    field->setAccessibilityProperties({{.name = "PIN"}});
    field->addEventListener(Event::CHANGE, {field.get(), [&node = *field] { report("change " + node.text()); }});
    // The white box supplies both the background and the position, as the field stays at the box's
    // own origin.
    addBox(panel, "paper", {460, 30, 160, 40}, 0xFFFFFF)->addChild(field);
}

void addMenu(Container& panel)
{
    // The menu has to exist before the loop can add items to it.
    panel.setContextMenu(std::make_shared<ContextMenu>());
    for (const auto* caption : {"Version 1.0", "", "Copy Q&A"}) {
        const auto item = make<ContextMenuItem>(caption);
        // The captions are string literals, so the captured pointer stays valid after the loop.
        // The ampersand in "Copy Q&A" goes to the clipboard as written.
        item->addEventListener(ContextMenuItem::SELECT, {item.get(), [caption] {
                                                             Clipboard::current().setText(caption);
                                                             report(std::string("selected ") + caption);
                                                         }});
        panel.contextMenu()->customItems.push_back(item);
    }
}

} // namespace

void addControls(Stage& stage)
{
    const auto panel = addBox(stage, "panel", {40, 440, 640, 100}, 0x282828);
    for (const auto add : {addButton, addSlider, addPinField, addMenu})
        add(*panel);
}

} // namespace showcase
