/*
 * Builds the stream items afresh from the manifest on each call, so an index into them is also a
 * rung's index.
 */
#include "runtime/media/adaptive/MediaResource.h"

#include "runtime/media/adaptive/Manifest.h"

namespace runtime {

MediaResource::MediaResource(std::string url)
    : _url(std::move(url))
{
}

std::vector<StreamItem> MediaResource::streamItems() const
{
    std::vector<StreamItem> items;
    if (_manifest) {
        for (const auto& rung : _manifest->rungs)
            items.push_back(rung.item);
    }
    return items;
}

} // namespace runtime
