#include "player/kit/IconButton.h"

#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Tween.h"
#include "player/loaders/VantorLoader.h"

namespace player {

using runtime::DisplayObject;

IconButton::IconButton(std::string_view name, std::shared_ptr<DisplayObject> icon, std::string_view accessibleName,
    std::string_view toggledAccessibleName, int backgroundColour)
    : _accessibleName(accessibleName)
    , _toggledAccessibleName(toggledAccessibleName)
    , _icon(std::move(icon))
    , _backgroundColour(backgroundColour == -1 ? BACKGROUND_COLOUR : backgroundColour)
{
    setName(name);
}

void IconButton::onCreated()
{
    BaseButton::onCreated();
    setButtonMode(false);
    _highlighting->setAlpha(0);
    addChild(_highlighting);
    addChild(_iconContainer);
    draw();
    setAccessibleProperties(_accessibleName);
}

std::string IconButton::accessibleName() const
{
    return _selected && !_toggledAccessibleName.empty() ? _toggledAccessibleName : _accessibleName;
}

void IconButton::setIcon(std::shared_ptr<DisplayObject> icon)
{
    changeProperty(_icon, std::move(icon), _changedIconObj);
}

void IconButton::highlight()
{
    fadeHighlight(true);
    BaseButton::highlight();
}

void IconButton::unhighlight()
{
    fadeHighlight(false);
    BaseButton::unhighlight();
}

void IconButton::fadeHighlight(bool highlighted)
{
    if (!enabled())
        return;
    if (highlighted)
        Tween::fadeIn(*_highlighting);
    else
        Tween::fadeOut(*_highlighting);
    GraphicsUtil::recolour(icon(), iconColour(highlighted));
}

void IconButton::applyHighlight()
{
    Tween::removeTweens(*_highlighting);
    _highlighting->setAlpha(isHighlighted() ? 1 : 0);
    GraphicsUtil::recolour(icon(), iconColour(isHighlighted()));
    if (isHighlighted())
        showToolTip();
    else
        hideToolTip();
}

runtime::Colour IconButton::iconColour(bool highlighted) const
{
    return highlighted ? highlightForeColour() : FORE_COLOUR;
}

void IconButton::commitProperties()
{
    const bool changedSelected = std::exchange(_changedSelected, false);
    const bool changedLook = std::exchange(_changedHighlightColour, false) || changedSelected;
    const bool changedIcon = std::exchange(_changedIconObj, false);
    const bool changedBackground = std::exchange(_changedBackground, false);

    if (_changedSize || _changedPosition || _changedDPI || changedBackground || changedIcon || changedLook)
        draw();
    if (changedSelected)
        setAccessibleProperties(accessibleName());
    if (std::exchange(_changedIconSrc, false))
        loadImage();
    if (changedLook)
        applyHighlight();
    BaseButton::commitProperties();
}

void IconButton::draw()
{
    GraphicsUtil::fillSprite(*this, width(), height(), _backgroundColour, _showBackground ? 1 : 0);
    GraphicsUtil::fillGraphics(_highlighting->graphics(), width(), height(), highlightColour());
    setupIcon();
}

void IconButton::setupIcon()
{
    const auto current = DPIcalculator::scaleForDPI(icon());
    for (const auto& child : std::vector(_iconContainer->children())) {
        if (child != current && child != _loader)
            _iconContainer->removeChild(child);
    }
    _iconContainer->addChildAt(current, 0);
    current->setVisible(!_loader);
    layoutIcon();
}

void IconButton::layoutIcon()
{
    centre(*icon());
    if (_loader)
        fitImage();
}

void IconButton::centre(DisplayObject& node) const
{
    node.setX(runtime::roundHalfUp((width() - node.width()) / 2));
    node.setY(runtime::roundHalfUp((height() - node.height()) / 2));
}

void IconButton::fitImage()
{
    if (const auto& image = _loader->content())
        DPIcalculator::scaleForDPI(image);
    // An image that was squeezed into a smaller button gets its size back first.
    _loader->setScaleX(1);
    _loader->setScaleY(1);
    if (width() > 0 && _loader->width() > width())
        _loader->setWidth(width());
    if (height() > 0 && _loader->height() > height())
        _loader->setHeight(height());
    centre(*_loader);
}

std::shared_ptr<DisplayObject> IconButton::picture() const
{
    return _loader ? _loader : icon();
}

void IconButton::addUnderIcon(std::shared_ptr<DisplayObject> layer)
{
    addChildAt(std::move(layer), childIndex(_iconContainer));
}

void IconButton::loadImage()
{
    dropImage();
    _loader = runtime::make<VantorLoader>();
    _loaderListeners = core::EventHandler(_loader);
    _loaderListeners.add(runtime::Event::COMPLETE, {this, &IconButton::setupIcon});
    _loaderListeners.add(VantorLoader::ERROR, {this, &IconButton::dropImage});
    _iconContainer->addChild(_loader);
    setupIcon();
    _loader->load({.url = _iconSrc});
}

void IconButton::dropImage()
{
    _loaderListeners = {};
    runtime::release(_loader);
    setupIcon();
}

} // namespace player
