/*
 * Shows the model's current subtitle and follows its updates. Each update sets the text, then the
 * formats, then the layout, in that order, because formats address characters of the new text and
 * the box is measured from the formatted text. Changes of size, DPI or full screen arrive through
 * commitProperties(), which sets the field up anew and shows the subtitle again.
 */
#include "player/subtitles/SubtitlesView.h"

#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/UXConstants.h"
#include "player/subtitles/SubtitleMarkup.h"
#include "player/subtitles/SubtitlesModel.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace player {

using runtime::roundHalfUp;
using runtime::TextFormat;

namespace {

// In design units.
constexpr double FONT_SIZE = 20;
// Both sides together: the box is centred, so half of it lies on each side of the text.
constexpr double BOX_PADDING = 20;

/// Of the view's shorter side.
constexpr double FULL_SCREEN_FONT_SHARE = 0.05;
constexpr double DEFAULT_CONTRAST = 0.5;
constexpr double HIGHEST_TOP = 2;

} // namespace

SubtitlesView::SubtitlesView(std::shared_ptr<SubtitlesModel> model, double width, double height, double yOffset)
    : _model(std::move(model))
    , _field(runtime::make<runtime::TextField>())
    , _yOffset(yOffset)
{
    setWidth(width);
    setHeight(height);
}

void SubtitlesView::onCreated()
{
    ObservableSprite::onCreated();
    setTakesPointer(false);
    setChildrenTakePointer(false);
    _field->setName("subtitles");
    _field->setWordWrap(true);
    _field->setAutoSize(true);
    // The box goes in first, so that the text is drawn over it.
    addChild(_box);
    addChild(_field);

    setContrast(DEFAULT_CONTRAST);
    _model->addEventListener(SubtitlesModel::SUBTITLE_UPDATE, {this, &SubtitlesView::showCurrentSubtitle});
    setUpField();
    // The model may already hold a subtitle, which would otherwise stay unshown until the next
    // update.
    showCurrentSubtitle();
}

void SubtitlesView::destroy()
{
    // The model is shared and can outlive the view, so it must not keep this listener.
    _model->removeEventListener(SubtitlesModel::SUBTITLE_UPDATE, {this, &SubtitlesView::showCurrentSubtitle});
    removeChildren();
    ObservableSprite::destroy();
}

void SubtitlesView::setText(std::string_view markup)
{
    _markup = markup;
    _field->setText(SubtitleMarkup::shownText(markup));
    // The format ranges come from the model's current subtitle, not from the markup passed in.
    applyFormats();
    layout();
}

std::string SubtitlesView::textUnformatted() const
{
    return _field->text();
}

void SubtitlesView::setYoffset(double yOffset, Direction direction)
{
    if (yOffset == _yOffset && direction == _direction)
        return;
    _yOffset = yOffset;
    _direction = direction;
    layout();
}

void SubtitlesView::setCanShow(bool canShow)
{
    _canShow = canShow;
    updateVisibility();
}

void SubtitlesView::commitProperties()
{
    if (_changedSize || _changedDPI) {
        setUpField();
        showCurrentSubtitle();
    }
    ObservableSprite::commitProperties();
}

double SubtitlesView::fontSize() const
{
    // In full screen a view of 1280 by 720 gives 720 * 0.05 = 36, before the adjustment for DPI.
    return DPIcalculator::adjustForDPI(
        _isFullScreen ? std::min(width(), height()) * FULL_SCREEN_FONT_SHARE : FONT_SIZE);
}

void SubtitlesView::setUpField()
{
    _field->setWidth(width());
    _field->setDefaultTextFormat({
        .font = std::string(runtime::SANS_FONT),
        .size = fontSize(),
        .color = UXConstants::COLOUR_WHITE,
        .align = runtime::TextAlign::Center,
    });
}

void SubtitlesView::showCurrentSubtitle()
{
    const auto& subtitle = _model->currentSubtitle();
    setText(subtitle ? std::string_view(subtitle->text) : std::string_view());
    updateVisibility();
}

void SubtitlesView::applyFormats()
{
    const auto& subtitle = _model->currentSubtitle();
    if (!subtitle)
        return;
    for (const auto& [style, startIndex, endIndex] : subtitle->formats) {
        if (!style)
            continue;
        // Of a style only the colour and the font family are used.
        TextFormat format{.color = style->color};
        if (!style->fontFamily.empty())
            format.font = style->fontFamily;
        _field->setTextFormat(format, startIndex, endIndex == SubtitleFormat::WHOLE_TEXT ? _field->length() : endIndex);
    }
}

void SubtitlesView::updateVisibility()
{
    setVisible(_canShow && _model->currentSubtitle());
}

void SubtitlesView::layout()
{
    // Without this an empty subtitle would still get a box as wide as the padding.
    if (_field->length() == 0)
        return _box->graphics().clear();

    // Bottom-anchored text with a height of 30 and an anchor at 100 starts at 70; with a height of
    // 120 it would start at -20, so it is moved down to 2.
    const double top =
        roundHalfUp(_direction == FROM_TOP ? _yOffset : std::max(_yOffset - _field->height(), HIGHEST_TOP));
    const double boxWidth = _field->textWidth() + DPIcalculator::adjustForDPI(BOX_PADDING);
    _field->setY(top);
    _box->setX(roundHalfUp((_field->width() - boxWidth) / 2));
    _box->setY(top);
    GraphicsUtil::fillGraphics(_box->graphics(), boxWidth, _field->height(), UXConstants::COLOUR_BLACK);
}

} // namespace player
