/*
 * Draws one chapter as stretched blocks (a background, a shade for the unplayed part and a grey
 * for the unseekable part) under a label. The width setters only mark the look as changed; the
 * base class's commit then calls `draw`, which works out every block from the total, seekable and
 * played widths. NaN stands for a width that is not set, and several comparisons here rely on how
 * NaN behaves.
 */
#include "player/controls/markers/ChapterMarker.h"

#include "player/kit/DPIcalculator.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/base/Text.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::Colour;
using runtime::roundHalfUp;
using runtime::TextField;

namespace {

constexpr double UNPLAYED_ALPHA = 1.0 / 3;
constexpr double UNSEEKABLE_ALPHA = 0.6;
constexpr double LABEL_SIZE = 13;
/// What a label needs beyond the width of its text.
constexpr double LABEL_MARGINS = 5;

/// The system's sans-serif font sits lower in its line on Windows.
double labelLift()
{
    return runtime::contains(runtime::toLower(runtime::SystemFacts::current().operatingSystem), "win") ? 2 : 1;
}

} // namespace

ChapterMarker::ChapterMarker(std::shared_ptr<const Marker> marker, Colour selectedColour, Colour selectedForeColour)
    : MarkerDisplay(std::move(marker))
    , _selectedColour(selectedColour)
    , _selectedForeColour(selectedForeColour)
{
}

void ChapterMarker::onCreated()
{
    MarkerDisplay::onCreated();
    // Children are added from back to front, so the shades cover the background and the label
    // stays on top.
    _background = addBlock(UXConstants::COLOUR_BLACK);
    _unplayed = addBlock(UXConstants::COLOUR_BLACKISH, UNPLAYED_ALPHA);
    _unseekable = addBlock(UXConstants::COLOUR_VERY_LIGHT_GREY, UNSEEKABLE_ALPHA);
    _label = runtime::make<TextField>();
    _label->setName("label");
    _label->setTakesPointer(false);
    _label->setText(runtime::replaceAll(caption(), "\n", " "));
    addChild(_label);
    applySize();
}

void ChapterMarker::setSelected(bool selected)
{
    MarkerDisplay::setSelected(selected);
    // A played width has meaning only while the chapter is selected; back at NaN, it also makes
    // the unplayed shade go away.
    if (!selected)
        setSelectedWidth(runtime::NaN);
}

double ChapterMarker::seekableWidth() const
{
    return std::isnan(_seekableWidth) ? width() : _seekableWidth;
}

void ChapterMarker::changeWidth(double& field, double width)
{
    // NaN is unequal even to itself, so setting NaN over NaN would look like a change and cause a
    // needless redraw.
    if (!std::isnan(field) || !std::isnan(width))
        changeProperty(field, width, _changedLook);
}

bool ChapterMarker::canShowTip() const
{
    // Without a description the tip is useful only when the label is cut off: a text 96 wide in a
    // label of 100 needs 101, so it gets a tip.
    return hasDescription() || (_label->length() > 0 && _label->textWidth() + LABEL_MARGINS > _label->width());
}

void ChapterMarker::draw()
{
    drawParts();
    drawLabel();
}

void ChapterMarker::drawParts()
{
    const double seekable = seekableWidth();
    // The chapter that holds the playhead is drawn as reachable even when it is not available.
    const bool reachable = available() || selected();

    const Colour resting = selected() ? _selectedColour : UXConstants::COLOUR_BLACK;
    _background->setTint(lit() ? UXConstants::COLOUR_WHITE : resting);
    _background->setAlpha(strength());
    _background->setVisible(reachable && seekable > 0);
    stretch(*_background, {0, 0, std::max(seekable, 1.0), height()});

    // False for NaN, so an unselected chapter has no shade. With 100 seekable and 30 played, the
    // shade starts at 30 and is 70 wide.
    _unplayed->setVisible(_selectedWidth < seekable);
    if (_unplayed->visible()) {
        const double played = std::max(_selectedWidth, 0.0);
        stretch(*_unplayed, {played, 0, roundHalfUp(seekable - played), height()});
    }

    const double limit = reachable ? seekable : 0;
    // A shortfall of one pixel is not greyed: at a width of 100, a seekable width of 99 hides the
    // block, while 98 shows it.
    _unseekable->setVisible(!reachable || seekable + 1 < width());
    stretch(*_unseekable, {limit, 0, std::max(width() - limit, 1.0), height()});
}

void ChapterMarker::drawLabel()
{
    auto format = UXConstants::standardTextFormat();
    format.size = DPIcalculator::adjustForDPI(LABEL_SIZE);
    const Colour resting = selected() ? _selectedForeColour : UXConstants::COLOUR_WHITE;
    format.color = lit() ? UXConstants::COLOUR_BLACK : resting;
    const double labelWidth = roundHalfUp(std::max(width() - 2 * PADDING(), 1.0));

    // The playhead redraws its chapter all the time, which must not cost a new layout of the text.
    const auto& shown = _label->textFormatAt(0);
    if (shown.size != format.size || shown.color != format.color || _label->width() != labelWidth) {
        _label->setTextFormat(format);
        _label->setWidth(labelWidth);
        // The height is read from the text, so it comes after the format and the width that
        // determine the layout.
        _label->setHeight(_label->textHeight() + 2 * TextField::GUTTER);
    }
    _label->setX(PADDING());
    _label->setY(roundHalfUp((height() - _label->height()) / 2) - labelLift());
    _label->setAlpha(strength());
}

} // namespace player
