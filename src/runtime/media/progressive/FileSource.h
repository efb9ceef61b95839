#pragma once

#include <memory>

namespace runtime {

class FileDownload;
class IStreamHost;
class IStreamSource;

/// The source of progressive playback. It downloads the URL that it is told to play, unless it is given a download,
/// which it then only reads.
std::shared_ptr<IStreamSource> createFileSource(
    std::weak_ptr<IStreamHost> host, std::shared_ptr<FileDownload> download = nullptr);

} // namespace runtime
