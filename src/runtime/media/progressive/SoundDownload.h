#pragma once

#include <memory>
#include <string_view>

namespace runtime {

class ISoundFile;
class ISoundFileHost;

/// Downloads a sound file from front to back, and measures it as it arrives.
std::shared_ptr<ISoundFile> startSoundDownload(std::string_view url, std::weak_ptr<ISoundFileHost> host);

} // namespace runtime
