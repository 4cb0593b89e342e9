/*
 * Counts, per memory class, the blocks and bytes the library takes through the host's allocation
 * callbacks. Each allocation stores its requested size in a 16-byte header in front of the pointer
 * it returns, so the matching free can read the size back and subtract it.
 * InstallCountingAllocators hands one template instantiation per class to the library.
 * BlocksStillHeld then reads the process-wide totals.
 */
#include "host_memory.h"

#include <cstdlib>
#include <cstring>

#include "ulk/ulk.h"

namespace ulk_validate {

namespace {

// kMemoryClasses doubles as the array length below, so the name table must follow the enum's
// order.
enum MemoryClass { kModelMemory, kInstanceMemory, kOverlayMemory, kMemoryClasses };
const char* const kMemoryClassNames[kMemoryClasses] = {"model", "instance", "overlay"};

struct BlockCount {
    long long blocks = 0;
    long long bytes = 0;
};
// Zero at start and never reset here, so the totals cover everything since the process began.
BlockCount gLive[kMemoryClasses];

// A header in front of each block keeps its size; 16 bytes keep the block aligned.
constexpr size_t kBlockHeader = 16;

template <int kClass>
void* CountedAlloc(size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block) return nullptr;
    // The size sits at the very start of the block, and the caller only ever sees the bytes after
    // the header.
    std::memcpy(block, &size, sizeof size);
    ++gLive[kClass].blocks;
    gLive[kClass].bytes += static_cast<long long>(size);
    return block + kBlockHeader;
}

template <int kClass>
void CountedFree(void* p) {
    if (!p) return;
    // Steps back over the header to reach both the stored size and the pointer malloc gave.
    unsigned char* block = static_cast<unsigned char*>(p) - kBlockHeader;
    size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    --gLive[kClass].blocks;
    gLive[kClass].bytes -= static_cast<long long>(size);
    std::free(block);
}

}  // namespace

void InstallCountingAllocators() {
    ulkHostModel::SetAllocCallback(CountedAlloc<kModelMemory>);
    ulkHostModel::SetFreeCallback(CountedFree<kModelMemory>);
    ulkHostInstance::SetAllocCallback(CountedAlloc<kInstanceMemory>);
    ulkHostInstance::SetFreeCallback(CountedFree<kInstanceMemory>);
    ulkHostOverlay::SetAllocCallback(CountedAlloc<kOverlayMemory>);
    ulkHostOverlay::SetFreeCallback(CountedFree<kOverlayMemory>);
}

std::string BlocksStillHeld() {
    std::string held;
    for (int c = 0; c < kMemoryClasses; ++c) {
        // Classes with no live block are left out, so a fully balanced run answers an empty
        // string.
        if (gLive[c].blocks == 0) continue;
        held += (held.empty() ? "" : ", ") + std::to_string(gLive[c].blocks) + " " +
                kMemoryClassNames[c] + " blocks (" + std::to_string(gLive[c].bytes) + " bytes)";
    }
    return held;
}

}  // namespace ulk_validate
