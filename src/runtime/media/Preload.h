#pragma once

namespace runtime {

/// Starts to load the decoders in the background, for a program that is going to play. Without this the first play
/// loads them. The system loads one library at a time and starts no thread meanwhile, so call it when the toolkit
/// and the first request are under way.
void preloadDecoders();

} // namespace runtime
