#pragma once

namespace runtime {

/// Starts to load the decoders in the background, for a program that is going to play. Without this the first play
/// loads them. They come one library at a time, so a thread that loads a library, starts a thread or looks up a
/// symbol meanwhile waits for one small library at most. Call it when the toolkit and the first request are under way.
/// They begin once the network's libraries are loaded, which the first request needs before any play needs them.
void preloadDecoders();

/// Starts to load the libraries of HTTP and RTMP in the background, one library at a time, so that the first request
/// finds them loaded or waits for them on the network's thread. Without this the first request loads them. Call it as
/// soon as the program starts, since its first request goes out while the toolkit connects.
void preloadNetwork();

} // namespace runtime
