#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/report_once.h"

namespace engine {

class Object;

// The clip events passed in a frame, sent once the pose is written so handlers see it.
class ClipEventQueue {
public:
    void collect(const std::shared_ptr<const AnimationClip>& clip, double from, double to, bool includeFrom);
    // Sends each as a message to the object; an event nobody handles is reported once.
    void send(Object& target);

private:
    struct Pending {
        std::shared_ptr<const AnimationClip> clip;  // a handler may swap the clips while they run
        const ClipEvent* event;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> sending_;
    ReportOnce unhandled_;
};

}  // namespace engine
