/*
 * Gathers the clip events that playback passes and later delivers them to an object's components
 * as messages. collect only queues, so no handler runs until send, which empties the queue.
 */
#include "engine/animation/clip_event_queue.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine {
namespace {

bool hasReceiver(const Object& target, const ClipEvent& e) {
    for (const auto& c : target.components())
        if (c->type().operation(e.operation, e.argument.kind())) return true;
    return false;
}

}  // namespace

void ClipEventQueue::collect(const std::shared_ptr<const AnimationClip>& clip, double from, double to,
                             bool includeFrom) {
    clip->forEachEventBetween(from, to, includeFrom, [&](const ClipEvent& e) { pending_.push_back({clip, &e}); });
}

void ClipEventQueue::send(Object& target) {
    if (pending_.empty()) return;
    // A handler run by the loop below may cause another collect. Swapping first puts such events
    // in pending_ for a later send, instead of growing the vector being iterated.
    sending_.swap(pending_);
    for (const Pending& p : sending_) {
        const ClipEvent& e = *p.event;
        if (hasReceiver(target, e))
            target.sendMessage(e.operation, e.argument);
        else if (unhandled_.first(e.operation))
            log::warning("animation event '", e.operation.str(), "' of clip '", p.clip->name, "' on '", target.name(),
                         "': no component there has that operation");
    }
    sending_.clear();
}

}  // namespace engine
