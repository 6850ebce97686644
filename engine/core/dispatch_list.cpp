/*
 * Keeps components sorted by execution order, then by creation sequence, while hooks add and
 * remove them during a run. Each component's slot value tells where it stands: -1 unlisted, -2
 * pending, otherwise its index in items_. That makes adding twice harmless and lets a listed
 * component be removed without a search.
 */
#include "engine/core/dispatch_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {
namespace {
constexpr int kNotListed = -1;
constexpr int kPending = -2;
}  // namespace

void DispatchList::add(Component& c) {
    if (c.listSlot_[slot_] != kNotListed) return;
    c.listSlot_[slot_] = kPending;
    pending_.push_back(&c);
}

void DispatchList::remove(Component& c) {
    int& slot = c.listSlot_[slot_];
    if (slot == kPending) {
        std::erase(pending_, &c);
    } else if (slot >= 0) {
        items_[static_cast<std::size_t>(slot)] = nullptr;
        holes_ = true;
    }
    slot = kNotListed;
}

void DispatchList::prepare() {
    if (holes_) {
        // Holes go first, since the sort key and reindex dereference every item.
        std::erase(items_, nullptr);
        holes_ = false;
        reindex(0);
    }
    if (pending_.empty()) return;
    auto key = [](const Component* a, const Component* b) {
        int oa = a->type().executionOrder, ob = b->type().executionOrder;
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    };
    std::sort(pending_.begin(), pending_.end(), key);
    std::size_t middle = items_.size();
    items_.insert(items_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Both parts are sorted, so merging is needed only when they overlap: orders 0, 5 with
    // newcomer 3 merge, while newcomer 7 just stays at the end.
    if (middle > 0 && key(items_[middle], items_[middle - 1])) {
        std::inplace_merge(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(middle), items_.end(), key);
        reindex(0);
    } else {
        reindex(middle);
    }
}

void DispatchList::reindex(std::size_t from) {
    for (std::size_t i = from; i < items_.size(); ++i) items_[i]->listSlot_[slot_] = static_cast<int>(i);
}

}  // namespace engine
