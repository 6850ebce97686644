/*
 * Keeps one entry per pointer and reports it through a fixed frame order: beginFrame, then the
 * events, then finishFrame. Device events are first translated to small ids and then join injected
 * ones in event(). The began, ended and endNextFrame flags decide which phase a pointer shows and
 * when its entry goes away.
 */
#include "engine/input/internal/pointer_tracker.h"

#include <algorithm>

namespace engine::detail {

void PointerTracker::beginFrame() {
    // Ends already reported are erased before postponed ones are promoted below; the other way
    // round, a postponed end would vanish unseen.
    std::erase_if(tracked_, [](const Tracked& t) { return t.ended; });
    for (Tracked& t : tracked_) {
        t.framePosition = t.position;
        t.began = false;
        t.ended = t.endNextFrame;
        t.endNextFrame = false;
    }
}

// A pointer whose end is pending does not match, so a new press with the same id gets its own
// entry.
PointerTracker::Tracked* PointerTracker::live(int id) {
    for (Tracked& t : tracked_)
        if (t.id == id && !t.ended && !t.endNextFrame) return &t;
    return nullptr;
}

// Ended entries still count until the next beginFrame. With 0 and 2 in use the result is 1.
int PointerTracker::freeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(tracked_.begin(), tracked_.end(), [id](const Tracked& t) { return t.id == id; });
        for (const auto& [key, mapped] : deviceIds_) used = used || mapped == id;
        if (!used) return id;
    }
}

void PointerTracker::deviceEvent(DeviceKey key, Vector2 position, PointerPhase phase) {
    auto it = deviceIds_.find(key);
    if (it == deviceIds_.end()) {
        // A device reporting motion or release for a pointer we never saw go down (it was
        // down before focus came back) is not a pointer of ours.
        if (phase != PointerPhase::Began) return;
        it = deviceIds_.emplace(key, freeId()).first;
    }
    int id = it->second;
    // The id was copied out first because erasing invalidates the iterator.
    if (phase == PointerPhase::Ended) deviceIds_.erase(it);
    event(id, position, phase);
}

void PointerTracker::event(int id, Vector2 position, PointerPhase phase) {
    Tracked* t = live(id);
    if (!t) {
        if (phase != PointerPhase::Began) return;
        tracked_.push_back({id, position, position, true, false, false});
        return;
    }
    t->position = position;
    if (phase != PointerPhase::Ended) return;
    if (t->began)
        t->endNextFrame = true;
    else
        t->ended = true;
}

void PointerTracker::finishFrame(std::vector<Pointer>& out) const {
    out.clear();
    for (const Tracked& t : tracked_) {
        Pointer p;
        p.id = t.id;
        p.position = t.position;
        // Movement within the first frame shows in the position but never in a delta.
        p.delta = t.began ? Vector2{} : t.position - t.framePosition;
        if (t.began)
            p.phase = PointerPhase::Began;
        else if (t.ended)
            p.phase = PointerPhase::Ended;
        else
            p.phase = p.delta == Vector2{} ? PointerPhase::Stationary : PointerPhase::Moved;
        out.push_back(p);
    }
}

// Entries stay in the list so finishFrame can still report their end. Dropping the device ids
// makes later motion or release from those devices ignored until a new press.
void PointerTracker::clear() {
    for (Tracked& t : tracked_) {
        if (t.began)
            t.endNextFrame = true;
        else
            t.ended = true;
    }
    deviceIds_.clear();
}

PointerSummary summarizePointers(const std::vector<Pointer>& pointers, float dpi) {
    PointerSummary s;
    for (const Pointer& p : pointers) {
        s.down = s.down || p.phase == PointerPhase::Began;
        s.up = s.up || p.phase == PointerPhase::Ended;
        s.held = s.held || p.phase != PointerPhase::Ended;
    }
    // Only the oldest pointer drags. At dpi 320 the divisor is 2, so 20 pixels become 10.
    if (!pointers.empty()) s.dragX = pointers.front().delta.x / (dpi / 160.0f);
    return s;
}

}  // namespace engine::detail
