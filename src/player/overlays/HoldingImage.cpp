/*
 * Loads a poster into one of two loaders and shows it when it is complete. A new URL hides both
 * loaders at the commit and picks the one to load into; once that one finishes, the other is
 * emptied. Nothing is requested while the view is hidden, so the load may start at a later commit,
 * when the view is shown.
 */
#include "player/overlays/HoldingImage.h"

#include "player/loaders/VantorLoader.h"
#include "player/overlays/ChromecastSlate.h"
#include "runtime/net/Beacon.h"

namespace player {

using runtime::Event;
using runtime::make;

HoldingImage::HoldingImage(std::shared_ptr<VantorLoader> loader1, std::shared_ptr<VantorLoader> loader2)
    : _activeLoader(loader1 ? std::move(loader1) : make<VantorLoader>(VantorLoader::SURFACE_IO_ERRORS))
    , _otherLoader(loader2 ? std::move(loader2) : make<VantorLoader>(VantorLoader::SURFACE_IO_ERRORS))
    , _slate(make<ChromecastSlate>())
{
}

void HoldingImage::onCreated()
{
    ObservableSprite::onCreated();
    for (const auto& loader : {_activeLoader, _otherLoader}) {
        loader->setVisible(false);
        loader->addEventListener(Event::COMPLETE, {this, &HoldingImage::onLoaded});
        loader->addEventListener(VantorLoader::IO_ERROR, {this, &HoldingImage::onIoError});
        addChild(loader);
    }
    _slate->setVisible(false);
    addChild(_slate);
}

void HoldingImage::destroy()
{
    ObservableSprite::destroy();
    // A retry still waiting would otherwise call fetch() on loaders that are already closed.
    _retry.cancel();
    for (const auto& loader : {_activeLoader, _otherLoader}) {
        loader->close();
        loader->removeEventListener(Event::COMPLETE, {this, &HoldingImage::onLoaded});
        loader->removeEventListener(VantorLoader::IO_ERROR, {this, &HoldingImage::onIoError});
        loader->destroy();
    }
}

void HoldingImage::showChromecastSlate(bool show, std::string_view line1, std::string_view line2)
{
    _slate->setVisible(show);
    _slate->setCopy(line1, line2);
}

void HoldingImage::setCCiconVisibility(int icon)
{
    _slate->setCCiconVisibility(icon);
}

void HoldingImage::commitProperties()
{
    if (_changedDPI)
        _slate->onDPIchange();
    if (_changedSize)
        fitChildren();
    if (std::exchange(_changedUrl, false)) {
        reset();
        startLoad();
    }
    // The flag stops a second load when the URL and the visibility change in the same commit, as
    // the branch above has then already started one.
    if (_changedVisibility && visible() && !_requested)
        startLoad();
    ObservableSprite::commitProperties();
}

void HoldingImage::fitChildren()
{
    for (const auto& loader : {_activeLoader, _otherLoader}) {
        loader->setWidth(width());
        loader->setHeight(height());
    }
    _slate->setSize(runtime::toInt32(width()), runtime::toInt32(height()));
}

void HoldingImage::reset()
{
    _activeLoader->setVisible(false);
    _otherLoader->setVisible(false);
    // A loader that is still busy is stopped and used again. Otherwise the two change places, and
    // the one with the old picture is unloaded when the new image arrives.
    if (_activeLoader->loading())
        _activeLoader->close();
    else
        std::swap(_activeLoader, _otherLoader);

    // A waiting retry belongs to the old URL, and the new one gets its full number of attempts.
    _retry.cancel();
    _retryCount = 0;
    _requested = false;
}

void HoldingImage::startLoad()
{
    if (visible() && (_url.starts_with("http://") || _url.starts_with("https://"))) {
        _requested = true;
        runtime::requestPolicyFileFor(_url);
        return fetch();
    }
    // Reached when the view is hidden or the address is not HTTP. The request flag stays false, so
    // showing the view tries again.
    _activeLoader->unload();
    _otherLoader->unload();
}

void HoldingImage::fetch()
{
    _activeLoader->load({.url = _url});
}

void HoldingImage::onLoaded()
{
    _activeLoader->setVisible(true);
    _otherLoader->unload();
    _imageSize = _activeLoader->content()->imageSize();
    fitChildren();
}

void HoldingImage::onIoError()
{
    // The first load is not counted, so an image is fetched at most four times: once, and three
    // times more at intervals of 250 ms.
    if (_retryCount >= MAX_RETRY)
        return;
    ++_retryCount;
    _retry.start(RETRY_TIME_MS, {this, &HoldingImage::fetch});
}

} // namespace player
