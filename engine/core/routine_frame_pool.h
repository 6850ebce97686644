#pragma once
// Where routine coroutine frames live. A gun starts a routine per shot, so frames
// come from size-class free lists instead of the heap: the lists grow on demand
// and keep what they grew, and a steady frame that starts and ends routines
// allocates nothing. Single-threaded, like the loop that runs routines.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    struct Counters {
        std::size_t blocksMade = 0;   // pooled blocks taken from the heap so far; never given back
        std::size_t blocksInUse = 0;  // pooled blocks holding a live frame
        std::size_t heapFrames = 0;   // frames larger than any class, each its own heap allocation
    };

    static constexpr std::size_t kGranularity = 64;
    static constexpr std::size_t kLargestPooled = 2048;

    static RoutineFramePool& instance();

    void* allocate(std::size_t size);
    // `size` is the one given to allocate(), as the coroutine's sized delete passes it.
    void deallocate(void* frame, std::size_t size) noexcept;
    const Counters& counters() const { return counters_; }

private:
    static constexpr std::size_t kClasses = kLargestPooled / kGranularity;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* previous;
    };

    void grow(std::size_t sizeClass);

    FreeBlock* freeLists_[kClasses] = {};
    Chunk* chunks_ = nullptr;  // every chunk stays reachable, so leak checks see the pool as owner
    Counters counters_;
};

}  // namespace engine
