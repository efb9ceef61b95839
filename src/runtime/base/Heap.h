#pragma once

namespace runtime {

/// Has all threads of the process allocate from one heap, with fixed limits. Every play has new workers: with a heap to
/// each, what one has freed is of no use to the next, and memory creeps up to twice what a play needs. The allocator
/// gives each thread its heap at its first allocation, for good, so this comes before the first thread starts: each
/// worker asks for it as it starts, and so does the loop, for the toolkit's threads. Any thread; it acts only once.
void shareOneHeap();

} // namespace runtime
