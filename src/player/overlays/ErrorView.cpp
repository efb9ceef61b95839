/*
 * Lays out the error texts and the recovery button, and keeps the button's place in the tab ring
 * in step with what is seen. New texts are drawn at once by init(), while changes of size, DPI or
 * mini mode wait for the commit. Both ways lead to draw(), which picks one of two layouts: the
 * title alone for mini mode, or the full panel. The tab ring is brought up to date only in the
 * commit, after any drawing, because drawing decides whether the button is visible.
 */
#include "player/overlays/ErrorView.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace player {

using runtime::toInt32;

namespace {

// In design units.
constexpr double MAX_CONTENT_WIDTH = 460;
constexpr double TITLE_SIZE = 24;
constexpr double SECONDARY_SIZE = 18;
constexpr double GAP = 32;
constexpr double MARGIN = 40;

constexpr int PANEL_COLOUR = 0x282828;
constexpr double MINI_MODE_ALPHA = 0.9;

/// A view of fewer pixels than the first number has the second, in design units, at each side of its texts.
constexpr std::array<std::pair<double, double>, 3> NARROW_PADDINGS{{{201, 8}, {301, 15}, {401, 30}}};

int whole(double designSize)
{
    return toInt32(DPIcalculator::adjustForDPI(designSize));
}

double sidePadding(double viewWidth)
{
    // The limits rise, so the first match is the narrowest band. A view 250 wide fails 201 and
    // meets 301, which gives 15 design units; one of exactly 401 falls through to the margin of
    // 40.
    for (const auto& [limit, padding] : NARROW_PADDINGS) {
        if (viewWidth < limit)
            return DPIcalculator::adjustForDPI(padding);
    }
    return whole(MARGIN);
}

/// What does not fit keeps its top or left edge in sight.
int centred(double size, double room)
{
    // A text of 150 in a room of 100 would start at -25, and is put at 0 instead.
    return std::max(toInt32((room - size) / 2), 0);
}

void setUpField(TextEngineTextField& field, double designSize, double width)
{
    // This is a copy, so the size and alignment set here stay with this one field.
    auto format = UXConstants::errorTextFormat();
    format.align = runtime::TextAlign::Center;
    format.size = DPIcalculator::adjustForDPI(designSize);
    field.setWidth(width);
    field.setTextFormat(format);
}

} // namespace

ErrorView::ErrorView(double width, double height, double highlightColour)
    : _title(TextFactory::getTextField({}, UXConstants::errorTextFormat(), true))
    , _secondary(TextFactory::getTextField({}, UXConstants::errorTextFormat(), true))
    , _button(runtime::make<VantorTextButton>(Control::ERROR_RETRY, ""))
{
    setWidth(width);
    setHeight(height);
    setHighlightColour(highlightColour);
}

void ErrorView::onCreated()
{
    ObservableSprite::onCreated();
    addChild(_content);
    _content->addChild(_panel);
    _content->addChild(_title);
    _content->addChild(_secondary);
    _content->addChild(_button);
    invalidateProperties();
}

void ErrorView::destroy()
{
    const auto self = runtime::shared(this);
    _button->destroy();
    ObservableSprite::destroy();
}

void ErrorView::init(std::string_view title, std::string_view secondary, std::string_view recoveryLabel)
{
    // The alert at the end runs listeners, so the view holds on to itself until the method is
    // done.
    const auto self = runtime::shared(this);
    _title->setText(title);
    _secondary->setText(secondary);
    _button->setLabel(recoveryLabel);
    _button->setAccessibleProperties(recoveryLabel);
    draw();
    // The commit puts the button into the tab ring, or takes it out.
    invalidateProperties();

    // One text is spoken: the title, or the second text when the title is empty. With both empty
    // there is no alert.
    if (const auto message = title.empty() ? secondary : title; !message.empty())
        dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, std::string(message)));
}

double ErrorView::highlightColour() const
{
    return _button->highlightColour();
}

void ErrorView::setHighlightColour(double colour)
{
    _button->setHighlightColour(colour);
}

void ErrorView::commitProperties()
{
    // The exchange stands first so that the flag is cleared every time. Behind a true condition it
    // would be skipped, and a later commit would draw again for nothing.
    if (std::exchange(_changedMiniMode, false) || _changedSize || _changedDPI)
        draw();
    ObservableSprite::commitProperties();
    updateTabRing();
}

void ErrorView::draw()
{
    GraphicsUtil::fillSprite(*this, width(), height(), UXConstants::COLOUR_BLACK, _miniMode ? MINI_MODE_ALPHA : 1);
    _panel->setVisible(!_miniMode);
    _secondary->setVisible(!_miniMode);
    _button->setVisible(!_miniMode && !_button->label().empty());

    // In a view narrower than the maximum the content takes the full width, and only the side
    // padding keeps the texts off the edge.
    const int contentWidth = toInt32(std::min(DPIcalculator::adjustForDPI(MAX_CONTENT_WIDTH), width()));
    if (_miniMode)
        drawTitleAlone(contentWidth);
    else
        drawPanel(contentWidth);
}

void ErrorView::drawTitleAlone(int contentWidth)
{
    setUpField(*_title, TITLE_SIZE, contentWidth);
    _title->setX(centred(contentWidth, width()));
    _title->setY(centred(_title->textHeight(), height()));
    // The content may still be shifted from an earlier panel layout, and the title's position
    // above is reckoned from the view's own corner.
    _content->setX(0);
    _content->setY(0);
}

void ErrorView::drawPanel(int contentWidth)
{
    // The layout runs downwards, with the running bottom edge as the place for the next item. With
    // no DPI scaling, a title 30 high and a second text 20 high, the title sits at 40, the second
    // text at 102 and the button at 154, and the panel ends at 218.
    const int gap = whole(GAP);
    const double padding = sidePadding(width());
    const double innerWidth = contentWidth - 2 * padding;
    int bottom = whole(MARGIN);

    setUpField(*_title, TITLE_SIZE, innerWidth);
    _title->setX(padding);
    _title->setY(bottom);
    // The field's height counts only after setUpField(), since width and letter size decide how
    // the text wraps.
    bottom = toInt32(bottom + _title->textHeight() + gap);

    setUpField(*_secondary, SECONDARY_SIZE, innerWidth);
    _secondary->setX(padding);
    _secondary->setY(_title->y() + _title->textHeight() + gap);
    // An empty second text is still placed, but takes no room, so the button moves up under the
    // title.
    if (!_secondary->text().empty())
        bottom = toInt32(bottom + _secondary->textHeight() + gap);

    _button->setX(padding);
    _button->setY(bottom);
    _button->setWidth(innerWidth);
    _button->setHeight(gap);
    // One gap is the button's own height and the other is the space beneath it. Without a button,
    // the gap after the last text serves as the bottom margin.
    if (_button->visible())
        bottom += 2 * gap;

    GraphicsUtil::fillGraphics(_panel->graphics(), contentWidth, bottom, PANEL_COLOUR);
    _content->setX(centred(contentWidth, width()));
    _content->setY(centred(bottom, height()));
}

void ErrorView::updateTabRing()
{
    const bool reachable = visible() && _button->visible();
    // Registering happens only on a change, so repeated commits do not add the button again or
    // take the focus away.
    if (std::exchange(_buttonInTabRing, reachable) == reachable)
        return;
    if (reachable)
        return _button->registerAccessibleComponent();

    _button->deregisterAccessibleComponent();
    if (_button->hasFocus())
        stage()->setFocus(nullptr);
}

} // namespace player
