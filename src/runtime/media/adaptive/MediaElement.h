#pragma once

#include "runtime/base/Object.h"

#include <optional>

namespace runtime {

class AdaptiveStream;
class MediaLoader;
class MediaResource;

/// One piece of adaptive media. An `AdaptivePlayer` loads and plays it, and a `MediaContainer` shows it.
class MediaElement final : public Object {
public:
    struct DvrTrait {
        /// In seconds; 0 when the manifest sets no limit.
        double windowDuration;
    };

    struct DynamicStreamTrait {
        /// The rung at the playhead, and the one at the far end of the buffer.
        int currentIndex;
        int nextIndex;
    };

    enum class ScaleMode { Letterbox, Stretch };

    /// How a container shows the element. The percentages are of the container's size.
    struct Layout {
        ScaleMode scaleMode = ScaleMode::Letterbox;
        double percentWidth = 100;
        double percentHeight = 100;
        bool smoothing = false;
        int deblocking = 0;
    };

    MediaElement(std::shared_ptr<MediaResource> resource, std::shared_ptr<const MediaLoader> loader);

    /// From the player's first ready state on, it holds the stream items.
    const std::shared_ptr<MediaResource>& resource() const { return _resource; }

    /// Null unless a player holds the element.
    const std::shared_ptr<AdaptiveStream>& stream() const { return _stream; }
    /// Both are known at the first ready state. The second needs more than one rung.
    std::optional<DvrTrait> dvrTrait() const;
    std::optional<DynamicStreamTrait> dynamicStreamTrait() const;

    /// Set it before the element goes into a container.
    const Layout& layout() const { return _layout; }
    void setLayout(const Layout& layout) { _layout = layout; }

private:
    friend class AdaptivePlayer;

    void load();
    void unload();

    std::shared_ptr<MediaResource> _resource;
    std::shared_ptr<const MediaLoader> _loader;
    std::shared_ptr<AdaptiveStream> _stream;
    Layout _layout;
};

} // namespace runtime
