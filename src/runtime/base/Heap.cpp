#include "runtime/base/Heap.h"

#include <malloc.h>

namespace runtime {

namespace {

/// The allocator's own first choice. Decoded pictures are larger, and their decoder keeps them for reuse.
constexpr int LARGE_BLOCK_BYTES = 128 << 10;

} // namespace

void shareOneHeap()
{
    // Left to itself, the allocator takes the first large block that is freed, the player module's bytes of 5.5 MB,
    // for the size of blocks to come: it then keeps blocks up to that size in the heap, and gives nothing back until
    // 11 MB lie free at the heap's top. Fixed limits let the heap shrink again after the burst of a start or a seek.
    [[maybe_unused]] static const bool shared = [] {
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
        return true;
    }();
}

} // namespace runtime
