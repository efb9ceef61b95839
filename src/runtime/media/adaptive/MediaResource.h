#pragma once

#include <memory>
#include <string>
#include <vector>

namespace runtime {

struct Manifest;

/// One rung of the bitrate ladder. What the stream does not tell is 0.
struct StreamItem {
    /// In kbit/s.
    double bitrate = 0;
    int width = 0;
    int height = 0;
};

/// What is to be played: at first only a URL, and once loaded also what the manifest there says.
class MediaResource {
public:
    explicit MediaResource(std::string url);

    const std::string& url() const { return _url; }

    /// Null until it has been read.
    const std::shared_ptr<const Manifest>& manifest() const { return _manifest; }
    void setManifest(std::shared_ptr<const Manifest> manifest) { _manifest = std::move(manifest); }

    /// In ascending order of bitrate; empty until the manifest has been read.
    std::vector<StreamItem> streamItems() const;

    /// The rung on which play begins, if it is allowed. It is read on the turn after the first `play`.
    int initialIndex() const { return _initialIndex; }
    void setInitialIndex(int index) { _initialIndex = index; }

private:
    std::string _url;
    std::shared_ptr<const Manifest> _manifest;
    int _initialIndex = 0;
};

} // namespace runtime
