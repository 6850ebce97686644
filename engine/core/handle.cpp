/*
 * Gives each Tracked object a slot for its lifetime and turns handles back into pointers. Freed
 * slots form a list linked by index and are reused, last freed first.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::uint32_t freeHead = 0;

    HandleId acquire(Tracked* t) {
        std::uint32_t index;
        // Slot 0 is never handed out, so 0 can mark the end of the free list.
        if (freeHead != 0) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].target = t;
        return {index, slots[index].generation};
    }

    void release(HandleId id) {
        Slot& s = slots[id.index];
        s.target = nullptr;
        // Outdates old handles: after {5, 1} is released the slot's next owner gets {5, 2}, and
        // {5, 1} resolves to null.
        ++s.generation;
        s.nextFree = freeHead;
        freeHead = id.index;
    }
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Tracked::Tracked() : id_(table().acquire(this)) {}

Tracked::~Tracked() { table().release(id_); }

Tracked* handles::resolve(HandleId id) {
    const auto& slots = table().slots;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.target : nullptr;
}

}  // namespace engine
