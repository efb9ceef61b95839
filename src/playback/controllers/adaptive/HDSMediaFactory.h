#pragma once

#include "runtime/media/adaptive/MediaFactory.h"

namespace playback {

/// Knows F4M manifests and HTTP-streamed video, and makes no element for anything else.
class HDSMediaFactory final : public runtime::MediaFactory {
public:
    HDSMediaFactory()
    {
        addItem("manifest", std::make_shared<runtime::ManifestLoader>());
        addItem("httpStreaming", std::make_shared<runtime::HttpStreamingLoader>());
    }
};

} // namespace playback
