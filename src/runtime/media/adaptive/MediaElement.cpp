/*
 * Ties a resource to the stream that its loader opens, and derives the traits from the manifest
 * and that stream. Without a stream there are no traits, even if the manifest is known.
 */
#include "runtime/media/adaptive/MediaElement.h"

#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/Manifest.h"
#include "runtime/media/adaptive/MediaFactory.h"

namespace runtime {

MediaElement::MediaElement(std::shared_ptr<MediaResource> resource, std::shared_ptr<const MediaLoader> loader)
    : _resource(std::move(resource))
    , _loader(std::move(loader))
{
}

std::optional<MediaElement::DvrTrait> MediaElement::dvrTrait() const
{
    const auto& manifest = _resource->manifest();
    if (!_stream || !manifest || !manifest->dvrWindow)
        return std::nullopt;
    // A window of 0 still yields a trait; only an absent one yields none.
    return DvrTrait{*manifest->dvrWindow};
}

std::optional<MediaElement::DynamicStreamTrait> MediaElement::dynamicStreamTrait() const
{
    const auto& manifest = _resource->manifest();
    if (!_stream || !manifest || manifest->rungs.size() < 2)
        return std::nullopt;
    return DynamicStreamTrait{_stream->currentIndex(), _stream->nextIndex()};
}

void MediaElement::load()
{
    unload();
    _stream = _loader->open(_resource);
}

void MediaElement::unload()
{
    // The member is already null when `close` runs, so nothing called from there finds the closing
    // stream here.
    if (const auto stream = std::exchange(_stream, nullptr))
        stream->close();
}

} // namespace runtime
