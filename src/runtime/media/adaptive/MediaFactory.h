#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class AdaptiveStream;
class MediaElement;
class MediaResource;

/// Knows one kind of resource, and opens the stream for it.
class MediaLoader {
public:
    virtual ~MediaLoader();

    virtual bool accepts(const MediaResource& resource) const = 0;
    std::shared_ptr<AdaptiveStream> open(std::shared_ptr<MediaResource> resource) const;
};

/// For a URL whose path ends in ".f4m".
class ManifestLoader final : public MediaLoader {
public:
    bool accepts(const MediaResource& resource) const override;
};

/// For a resource that brings its manifest along, which then is not fetched again.
class HttpStreamingLoader final : public MediaLoader {
public:
    bool accepts(const MediaResource& resource) const override;
};

/// Makes the element for a resource. It starts out knowing no kind of media.
class MediaFactory {
public:
    struct Item {
        std::string id;
        std::function<bool(const MediaResource&)> accepts;
        std::function<std::shared_ptr<MediaElement>(std::shared_ptr<MediaResource>)> makeElement;
    };

    void addItem(Item item);
    /// Adds an item that accepts what the loader accepts, and whose elements load through it.
    void addItem(std::string id, std::shared_ptr<const MediaLoader> loader);
    const std::vector<Item>& items() const { return _items; }

    /// From the first item that accepts the resource; null when none does.
    std::shared_ptr<MediaElement> createMediaElement(std::shared_ptr<MediaResource> resource) const;

private:
    std::vector<Item> _items;
};

} // namespace runtime
