#include "engine/core/routine_frame_pool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {
constexpr std::size_t kChunkBytes = 4096;
// Blocks start this far into a chunk, so each keeps the heap's alignment.
constexpr std::size_t kChunkHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

std::size_t classOf(std::size_t size) {
    return (std::max<std::size_t>(size, 1) + RoutineFramePool::kGranularity - 1) / RoutineFramePool::kGranularity - 1;
}
std::size_t blockSize(std::size_t sizeClass) { return (sizeClass + 1) * RoutineFramePool::kGranularity; }
}  // namespace

// Never destroyed: a frame may still be given back while other statics shut down.
RoutineFramePool& RoutineFramePool::instance() {
    static RoutineFramePool pool;
    return pool;
}

// Free blocks are poisoned under AddressSanitizer, so touching a finished routine's
// frame is reported until the block is handed out again. Only the pool unpoisons
// a block's link while it moves the block between lists.
void* RoutineFramePool::allocate(std::size_t size) {
    if (size > kLargestPooled) {
        ++counters_.heapFrames;
        return ::operator new(size);
    }
    const std::size_t sizeClass = classOf(size);
    if (!freeLists_[sizeClass]) grow(sizeClass);
    FreeBlock* block = freeLists_[sizeClass];
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize(sizeClass));
    freeLists_[sizeClass] = block->next;
    ++counters_.blocksInUse;
    return block;
}

void RoutineFramePool::deallocate(void* frame, std::size_t size) noexcept {
    if (size > kLargestPooled) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t sizeClass = classOf(size);
    freeLists_[sizeClass] = new (frame) FreeBlock{freeLists_[sizeClass]};
    ASAN_POISON_MEMORY_REGION(frame, blockSize(sizeClass));
    --counters_.blocksInUse;
}

void RoutineFramePool::grow(std::size_t sizeClass) {
    const std::size_t size = blockSize(sizeClass);
    const std::size_t count = std::max<std::size_t>(1, kChunkBytes / size);
    auto* raw = static_cast<std::byte*>(::operator new(kChunkHeader + count * size));
    chunks_ = new (raw) Chunk{chunks_};
    for (std::size_t i = count; i-- > 0;) {
        std::byte* block = raw + kChunkHeader + i * size;
        freeLists_[sizeClass] = new (block) FreeBlock{freeLists_[sizeClass]};
        ASAN_POISON_MEMORY_REGION(block, size);
    }
    counters_.blocksMade += count;
}

}  // namespace engine
