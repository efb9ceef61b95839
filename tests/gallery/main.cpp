// kit-gallery DPI [USAGE_URL]: every icon, each button in each state and the spinner, in a real window.
// The buttons work, and report to the URL.

#include "player/Statics.h"
#include "player/beacons/StatsLogger.h"
#include "player/kit/Buffer.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/LinkTextButton.h"
#include "player/kit/SwitchIconButton.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "player/loaders/VantorLoader.h"
#include "player/records/StatsData.h"
#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/Window.h"
#include "runtime/display/Stage.h"

#include <cstdlib>

using namespace player;
using namespace runtime;

namespace {

// Functions, called when a tile is built. At 11 to a row, these 21 fill two rows, which end at 16
// + 54 + 52 = 122, above the first buttons at 140. A 23rd icon would begin a third row that runs
// into them.
constexpr std::array ICONS{IconsUtil::CTA_VIDEO, IconsUtil::CTA_AUDIO, IconsUtil::CTA_SAFFREL_VIDEO,
    IconsUtil::CTA_SAFFREL_AUDIO, IconsUtil::PLAY, IconsUtil::SAFFREL_PLAY, IconsUtil::PAUSE, IconsUtil::MUTE,
    IconsUtil::UNMUTE, IconsUtil::POP_OUT, IconsUtil::EMBED, IconsUtil::SUBTITLES, IconsUtil::TO_FULL_SCREEN,
    IconsUtil::FROM_FULL_SCREEN, IconsUtil::CHROMECAST, IconsUtil::PADLOCK_LOCKED, IconsUtil::PADLOCK_UNLOCKED,
    IconsUtil::GUIDANCE, IconsUtil::CLOSE, IconsUtil::BACKSPACE, IconsUtil::TICK};

// How the buttons of one row are set up. The defaults describe a button that is enabled and
// neither highlighted nor selected, so an entry names just what differs.
struct State {
    std::string_view caption;
    bool highlighted = false;
    bool selected = false;
    bool enabled = true;
};

// One row of buttons each, 50 units apart from 140 down to 340. A sixth row would start at 390,
// with the window ending at 400.
constexpr std::array STATES{
    State{"Normal"},
    State{.caption = "Highlighted", .highlighted = true},
    State{.caption = "Selected", .selected = true},
    State{.caption = "Both", .highlighted = true, .selected = true},
    State{.caption = "Disabled", .enabled = false},
};

// Turns design units into whole pixels, rounding after the scaling: a scaled 52.5 gives 53. It
// depends on the DPI, so `main` has to call `initDPI` before anything is measured or built.
int pixels(double designUnits)
{
    return toInt32(roundHalfUp(DPIcalculator::adjustForDPI(designUnits)));
}

// Lays out the whole gallery once, when it is created. Positions are written in design units and
// converted in `place`, while sizes are converted where they are set.
class Gallery final : public Sprite {
public:
    static PixelSize size() { return {pixels(720), pixels(400)}; }

private:
    void onCreated() override
    {
        GraphicsUtil::fillSprite(*this, size().width, size().height, UXConstants::COLOUR_OVERLAY_BACKGROUND);
        addIcons();
        for (int row = 0; row < std::ssize(STATES); ++row)
            addButtons(STATES[row], 140 + 50 * row);
        // The spinners stand to the right of the icons, whose last column ends at 16 + 540 + 52 =
        // 608. The larger one reaches to 630 + 80 = 710 of the 720 units.
        addSpinner(40, 4, UXConstants::COLOUR_WHITE, {650, 30});
        addSpinner(80, 8, UXConstants::COLOUR_SAFFREL_PINK, {630, 140});
    }

    // Takes the position in design units. A caller that passed pixels would have them scaled
    // twice.
    void place(const std::shared_ptr<DisplayObject>& node, Point position)
    {
        node->setX(pixels(position.x));
        node->setY(pixels(position.y));
        addChild(node);
    }

    void addIcons()
    {
        constexpr int COLUMNS = 11;
        for (int index = 0; index < std::ssize(ICONS); ++index) {
            const auto tile = make<IconButton>("", ICONS[index](), "");
            // So that the pointer does not flatten the icons that have two colours.
            tile->setEnabled(false);
            tile->setWidth(pixels(52));
            tile->setHeight(pixels(52));
            // Index 12, for example, is in row 1 and column 1, at (70, 70).
            const auto [row, column] = std::div(index, COLUMNS);
            place(tile, {16 + 54.0 * column, 16 + 54.0 * row});
        }
    }

    void addButtons(const State& state, double y)
    {
        place(TextFactory::getTextField(state.caption, UXConstants::copyTextFormat()), {16, y + 13});

        // Held by their common base, so that one loop can size, select and place the different
        // kinds. Each gets its own listener below, which flips its selection on a click.
        const std::array<std::shared_ptr<IconButton>, 5> iconButtons{
            make<VantorToggleIconButton>(
                Control::PLAY, IconsUtil::PLAY(), "Play", Control::PAUSE, IconsUtil::PAUSE(), "Pause"),
            make<VantorToggleIconButton>(
                Control::MUTE, IconsUtil::MUTE(), "Mute", Control::UNMUTE, IconsUtil::UNMUTE(), "Unmute"),
            make<VantorSwitchIconButton>(
                Control::SUBTITLES_ON, IconsUtil::SUBTITLES(), "On", Control::SUBTITLES_OFF, "Off", true),
            make<VantorSwitchIconButton>(
                Control::CHROMECAST, IconsUtil::CHROMECAST(), "Cast", Control::STOP_CHROMECAST, "Stop"),
            make<VantorIconButton>(Control::EMBED, IconsUtil::EMBED(), "Embed"),
        };
        double x = 120;
        for (const auto& button : iconButtons) {
            button->setWidth(UXConstants::BUTTON_SIZE_TOUCH());
            button->setHeight(UXConstants::BUTTON_SIZE_TOUCH());
            button->setSelected(state.selected);
            // Captures a plain pointer, because the button keeps its listener: a shared pointer in
            // there would make the button own itself, and it would never be freed.
            button->addEventListener(
                PointerEvent::CLICK, {button.get(), [self = button.get()] { self->setSelected(!self->selected()); }});
            // `std::exchange` yields the old x and moves on by 46, so the five buttons start at
            // 120, 166, 212, 258 and 304, clear of the text button at 360.
            addButton(button, state, {std::exchange(x, x + 46), y});
        }

        const auto retry = make<VantorTextButton>(Control::ERROR_RETRY, "Try again", "Try again");
        retry->setWidth(pixels(120));
        retry->setHeight(UXConstants::BUTTON_SIZE_TOUCH());
        addButton(retry, state, {360, y});

        // The two links share one row, the underlined one above the plain one.
        for (const bool underlined : {true, false}) {
            addButton(make<LinkTextButton>(
                          Control::FORGOTTEN_PIN, "", "", "Manage your PIN", UXConstants::copyTextFormat(), underlined),
                state, {492, underlined ? y + 1 : y + 24});
        }
    }

    // Applies the parts of the state that every kind of button here has in common; the selection
    // is left to `addButtons`, since the text buttons have none. The colour is set first, so that
    // it is known by the time of `highlight()`.
    void addButton(const std::shared_ptr<BaseButton>& button, const State& state, Point position)
    {
        button->setHighlightColour(UXConstants::COLOUR_SAFFREL_PINK);
        button->setEnabled(state.enabled);
        if (state.highlighted)
            button->highlight();
        place(button, position);
    }

    void addSpinner(double diameter, double thickness, Colour colour, Point position)
    {
        const auto spinner = make<Buffer>(pixels(diameter), pixels(diameter), pixels(thickness), colour);
        // Nothing is loading here that would call for a spinner, so it is shown by hand.
        spinner->setVisible(true);
        place(spinner, position);
    }
};

} // namespace

int main(int count, char** arguments)
{
    DesktopLoop loop("kit-gallery");
    // Comes before `Gallery::size()` and the widgets, which turn their units into pixels as they
    // are built. Without an argument the DPI is given as NaN.
    DPIcalculator::initDPI(count > 1 ? parseNumber(arguments[1]) : NaN);
    DPIcalculator::forceFullScreen(true);
    // Done before the gallery exists, so that the first click already finds the logger set up.
    if (count > 2)
        StatsLogger::init(make<VantorLoader>(),
            std::make_shared<StatsData>(Value::record({{"daxBaseURL", std::string(arguments[2])}})));

    const auto stage = make<Stage>(Gallery::size());
    stage->addChild(make<Gallery>());
    const auto window = make<Window>(loop, stage, WindowOptions{.title = "Kit gallery"});
    const int exitCode = loop.run();
    // Runs after the loop has ended but while the loop, the stage and the window still exist, as
    // they are destroyed on return.
    resetStatics();
    return exitCode;
}
