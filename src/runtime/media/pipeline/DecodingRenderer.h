#pragma once

#include <memory>

namespace runtime {

class IRenderer;

/// The real renderer: a decoder on a worker for each track, sound through the machine's device, and each picture
/// handed to the screen when the sound gets to it. Workers and device come with the first packet that needs them.
std::shared_ptr<IRenderer> createDecodingRenderer();

} // namespace runtime
