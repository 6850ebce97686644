#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine::detail {

// Turns the pointer changes of one frame (fingers, the mouse, injections) into
// that frame's pointer list. A pointer that goes down and up within one frame
// still shows Began in that frame and Ended in the next, so no tap is lost.
class PointerTracker {
public:
    // A finger or the mouse as the platform names it (touch device, finger).
    using DeviceKey = std::pair<std::int64_t, std::int64_t>;

    void beginFrame();
    // Device pointers get the lowest id no live pointer uses and keep it until they end.
    void deviceEvent(DeviceKey key, Vector2 position, PointerPhase phase);
    void event(int id, Vector2 position, PointerPhase phase);
    void finishFrame(std::vector<Pointer>& out) const;
    // Every pointer ends at once (focus lost, a replay took over).
    void clear();

private:
    struct Tracked {
        int id = 0;
        Vector2 position;
        Vector2 framePosition;  // where the previous frame left it
        bool began = false;
        bool ended = false;
        bool endNextFrame = false;
    };

    Tracked* live(int id);
    int freeId() const;

    std::vector<Tracked> tracked_;  // oldest first
    std::map<DeviceKey, int> deviceIds_;
};

// The menus' view of this frame's pointers; `dpi` scales the drag.
PointerSummary summarizePointers(const std::vector<Pointer>& pointers, float dpi);

}  // namespace engine::detail
