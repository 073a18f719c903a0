#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "platform/Heap.h"

// After start-up's setting, the heap keeps its padding when everything above is
// freed, instead of handing the pages back to be faulted in again: 16 MB of
// blocks come and go, and the top of the heap stays at least 32 MB.
TEST(Heap, KeepsItsPaddingWhenBlocksAreFreed)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings its own allocator";
#endif
    SetUpHeap();
    std::vector<void*> blocks;
    for (int i = 0; i < 4096; ++i)
        blocks.push_back(std::malloc(4096));
    for (void* b : blocks)
        std::free(b);
    EXPECT_GE(mallinfo2().keepcost, std::size_t{32} << 20);
}
