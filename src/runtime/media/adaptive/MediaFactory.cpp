/*
 * Picks the element for a resource by asking the registered items in turn. The loaders differ only
 * in what they accept, since `open` is shared and goes to the current `AdaptiveService`.
 */
#include "runtime/media/adaptive/MediaFactory.h"

#include "runtime/base/Text.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace runtime {

MediaLoader::~MediaLoader() = default;

std::shared_ptr<AdaptiveStream> MediaLoader::open(std::shared_ptr<MediaResource> resource) const
{
    return AdaptiveService::current().open(std::move(resource));
}

bool ManifestLoader::accepts(const MediaResource& resource) const
{
    const auto& url = resource.url();
    // Query and fragment are cut off first and case is ignored, so "a/B.F4M?x=1" is accepted and
    // "a?x=b.f4m" is not.
    return toLower(url.substr(0, url.find_first_of("?#"))).ends_with(".f4m");
}

bool HttpStreamingLoader::accepts(const MediaResource& resource) const
{
    return resource.manifest() != nullptr;
}

void MediaFactory::addItem(Item item)
{
    _items.push_back(std::move(item));
}

void MediaFactory::addItem(std::string id, std::shared_ptr<const MediaLoader> loader)
{
    // Both functions share ownership of the loader, which therefore lives at least as long as the
    // item.
    addItem({
        std::move(id),
        [loader](const MediaResource& resource) { return loader->accepts(resource); },
        [loader](std::shared_ptr<MediaResource> resource) { return make<MediaElement>(std::move(resource), loader); },
    });
}

std::shared_ptr<MediaElement> MediaFactory::createMediaElement(std::shared_ptr<MediaResource> resource) const
{
    // Where two items accept a resource, the one added earlier wins.
    for (const auto& item : _items) {
        if (item.accepts(*resource))
            return item.makeElement(std::move(resource));
    }
    return nullptr;
}

} // namespace runtime
