/*
 * Lays out a question with a link, an explanation and one or two buttons, and keeps these controls
 * in step with the focus ring. _showPlayButton is the shared state: it picks the explanation,
 * splits or joins the button row and decides whether the play button can be reached. Showing the
 * form first updates the ring, then speaks the alert, then lays out the content.
 */
#include "player/guidance/PGlockForm.h"

#include "player/guidance/GuidanceControls.h"
#include "player/kit/Control.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconButton.h"
#include "player/kit/LinkTextButton.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "player/texts/Copy.h"

namespace player {

namespace {

/// A blank of the explanation, in design pixels.
constexpr double WORD_GAP = 4;

runtime::TextFormat linkFormat()
{
    return UXConstants::getTextFormat(UXConstants::copyFontSize(), UXConstants::COLOUR_WHITE, "bold");
}

} // namespace

PGlockForm::PGlockForm()
    : _subtitle(TextFactory::getTextField(Copy::turnOnGuidance(), UXConstants::subheadingTextFormat(), true))
    , _info(TextFactory::getTextField({}, UXConstants::copyTextFormat(), true))
    , _infoLink(runtime::make<LinkTextButton>(Control::PG_LOCK_FORM_INFO_LINK, Copy::guidanceInfoLink(),
          Copy::PGlinkDescription(), Copy::guidanceInfoLink(), linkFormat(), false))
    , _turnOnButton(makeButton(Control::PG_LOCK_FORM_TURN_ON, Copy::turnOnBtn()))
    , _playButton(makeButton(Control::PG_LOCK_FORM_PLAY, Copy::play()))
{
}

void PGlockForm::initDisplayObjects()
{
    Form::initDisplayObjects();
    _closeButton->setName(Control::PG_LOCK_FORM_CLOSE);
    _closeButton->setAccessibleProperties(Copy::accessiblePGlockFormCloseBtn());
    addChild(_subtitle);
    addChild(_info);
    addChild(_infoLink);
    addChild(_turnOnButton);
    addChild(_playButton);
    // Added after both buttons, so that the line between them is drawn on top.
    addChild(_keyLine2);
}

// The row keeps its height on the page: its y is read back from the turn-on button, so only the
// buttons are placed again. An unchanged value does nothing.
void PGlockForm::setShowPlayButton(bool show)
{
    if (std::exchange(_showPlayButton, show) == show)
        return;
    _playButton->setVisible(show);
    _keyLine2->setVisible(show);
    layOutButtons(runtime::toInt32(_turnOnButton->y()));
    updateFocusRing();
}

// The base call comes first, because updateFocusRing reads visible().
void PGlockForm::setVisible(bool visible)
{
    Form::setVisible(visible);
    updateFocusRing();
    if (!visible)
        return;
    announce();
    layOut();
}

// The index advances for hidden controls too, so each keeps its own place: the link has the offset
// plus 1, the close button plus 4, with or without the play button.
void PGlockForm::updateFocusRing()
{
    const std::array<AccessibleSprite*, 4> controls{
        _infoLink.get(), _turnOnButton.get(), _playButton.get(), _closeButton.get()};
    auto tabIndex = TAB_INDEX_OFFSET;
    for (auto* control : controls) {
        ++tabIndex;
        if (visible() && control->visible())
            control->registerAccessibleComponent(tabIndex);
        else
            control->deregisterAccessibleComponent();
    }
}

// After a key press the focus also moves to the link, and the alert then ends with the link's
// label.
void PGlockForm::announce()
{
    auto alert = Copy::turnOnGuidance() + " " + Copy::guidanceInfoLink() + " " + explanation();
    if (lastActionWasKeyPress()) {
        _infoLink->setFocusOnComponent();
        alert += " " + Copy::guidanceInfoLink();
    }
    sayAlert(std::move(alert));
}

std::string PGlockForm::explanation() const
{
    return _showPlayButton ? Copy::guidanceInfoPlusPlay() : Copy::guidanceInfo();
}

void PGlockForm::setHighlightColour(runtime::Colour colour)
{
    Form::setHighlightColour(colour);
    _turnOnButton->setHighlightColour(colour.rgb());
    _playButton->setHighlightColour(colour.rgb());
}

void PGlockForm::onDPIchange()
{
    Form::onDPIchange();
    _subtitle->setTextFormat(UXConstants::subheadingTextFormat());
    _infoLink->updateForDPI();
    layOut();
}

int PGlockForm::layOutContent(int y)
{
    // The question runs a little into the right margin, rather than leave its last word on a line alone.
    placeText(*_subtitle, y);
    _subtitle->setWidth(_subtitle->width() + GuidanceControls::MINI_PADDING());
    // The height is read after the widening, since a wider field may need fewer lines; what
    // placeText returned would be out of date.
    y = runtime::toInt32(y + _subtitle->textHeight()) + GuidanceControls::MINI_PADDING();

    // The link stands in the indent, and so reads as the first words of the sentence.
    auto format = UXConstants::copyTextFormat();
    // The gutters are taken off because the field adds its own. With gutters of 2 each, a link 80
    // wide and a gap of 4, the indent is 80.
    format.indent = _infoLink->width() - TextEngineTextField::LEFT_GUTTER - TextEngineTextField::RIGHT_GUTTER
        + UXConstants::cut(WORD_GAP);
    _info->setTextFormat(format);
    _info->setText(explanation());
    const int infoBottom = placeText(*_info, y);
    _infoLink->setX(_info->x());
    _infoLink->setY(y);
    return infoBottom + GuidanceControls::CONTENT_YPOSITION();
}

// The play button takes what the division leaves: a width of 301 gives 150 and 151, with no bare
// pixel at the edge. While it is hidden, the turn-on button covers the whole row.
void PGlockForm::layOutButtons(int y)
{
    const int whole = GuidanceControls::WIDTH();
    const int half = whole / 2;
    placeButton(*_turnOnButton, 0, y, _showPlayButton ? half : whole);
    placeButton(*_playButton, half, y, whole - half);
    GraphicsUtil::fillGraphics(
        _keyLine2->graphics(), 1, GuidanceControls::BUTTON_HEIGHT(), UXConstants::COLOUR_LIGHT_GREY);
    _keyLine2->setX(half);
    _keyLine2->setY(y);
}

} // namespace player
