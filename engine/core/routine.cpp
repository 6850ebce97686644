/*
 * Runs coroutines on behalf of components. start resumes a routine at once; after that the frame
 * and physics passes walk order_, in starting order, and resume those whose wait is over. A
 * RoutineHandle pairs a slot index with a generation, which finish raises, so handles to ended
 * routines read as not running. Ended slots wait in releasedSlots_ until sweep has removed them
 * from order_ and made them reusable.
 */
#include "engine/core/routine.h"

#include "engine/core/frame_profile.h"

#include <cstdlib>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
// A deadline met within this margin counts as met, so 30 frames of 1/60 s end a 0.5 s wait.
constexpr double kDeadlineSlack = 1e-9;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so the handlers below can tell its type and read its
        // message.
        throw;
    } catch (const std::exception& e) {
        log::error("routine threw: ", e.what());
    } catch (...) {
        log::error("routine threw an unknown exception");
    }
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle without this would leak the coroutine frame held so far.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Waiting on a routine that has ended or been stopped does not suspend at all.
bool RoutineAwaiter::await_ready() const noexcept { return !World::current().routines().running(other); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_)
        if (slot.inUse && slot.handle) slot.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& host, Name name, Routine routine) {
    // From here on the scheduler owns the coroutine frame; finish or the scheduler's destructor
    // destroys it.
    auto handle = routine.release();
    if (!handle) return {};
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.handle = handle;
    slot.host = &host;
    // host is a weak reference that turns null with its target; this raw address serves for
    // matching and for lowering routineCount_ in finish. A host's routines must therefore be
    // finished before its memory goes away.
    slot.hostAddress = &host;
    slot.name = name;
    slot.stopped = false;
    slot.inUse = true;
    ++live_;
    ++host.routineCount_;
    order_.push_back(index);
    // Taken before the first resume, which may end the routine and raise the generation, or grow
    // slots_ and leave slot dangling. If the routine ends at once, the caller gets a handle that
    // already reads as not running.
    RoutineHandle result{index, slot.generation};
    resumeSlot(index);
    return result;
}

bool RoutineScheduler::running(RoutineHandle h) const {
    // Index 0 means no routine, which is why the loops over slots_ below start at 1.
    if (h.index == 0 || h.index >= slots_.size()) return false;
    const Slot& slot = slots_[h.index];
    return slot.inUse && slot.generation == h.generation && !slot.stopped;
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!running(h)) return;
    Slot& slot = slots_[h.index];
    // Set first so that running() turns false at once, even when a routine stops itself. Its frame
    // cannot be destroyed while it executes, so in that case resumeSlot calls finish once control
    // returns.
    slot.stopped = true;
    if (!slot.running) finish(h.index);  // a running one is finished by whoever resumed it
}

void RoutineScheduler::stopByName(const Component& host, Name name) {
    // The count kept on the host spares a walk over all slots when it has no routines.
    if (host.routineCount_ == 0) return;
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        // s is not used after stop, since destroying a frame can start routines and so move the
        // slots.
        if (s.inUse && !s.stopped && s.hostAddress == &host && s.name == name) stop({i, s.generation});
    }
}

void RoutineScheduler::stopAllOf(const Component& host) {
    if (host.routineCount_ == 0) return;
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.inUse && !s.stopped && s.hostAddress == &host) stop({i, s.generation});
    }
}

void RoutineScheduler::resumeSlot(std::uint32_t index) {
    Routine::Handle handle = slots_[index].handle;
    slots_[index].running = true;
    handle.resume();
    // The slot vector may have grown while the routine ran.
    Slot& slot = slots_[index];
    slot.running = false;
    if (handle.done() || slot.stopped) {
        finish(index);
        return;
    }
    afterSuspend(index);
}

void RoutineScheduler::afterSuspend(std::uint32_t index) {
    Slot& slot = slots_[index];
    const RoutineWait& wait = slot.handle.promise().wait;
    slot.suspendedFrame = clock_.frameCount;
    slot.suspendedStep = clock_.physicsStepCount;
    // Deadlines count from the moment of suspension: a 0.5 s wait begun at game time 2.0 is due at
    // 2.5. RealSeconds does the same on the unscaled clock.
    if (wait.kind == RoutineWait::Kind::GameSeconds) slot.deadline = clock_.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) slot.deadline = clock_.unscaledTime + wait.seconds;
}

void RoutineScheduler::finish(std::uint32_t index) {
    Slot& slot = slots_[index];
    Routine::Handle handle = std::exchange(slot.handle, {});
    if (slot.hostAddress) --slot.hostAddress->routineCount_;
    slot.inUse = false;
    slot.stopped = false;
    slot.host.reset();
    slot.hostAddress = nullptr;
    // Makes earlier handles stale: one holding generation 4 no longer matches once the slot is at
    // 5.
    ++slot.generation;
    releasedSlots_.push_back(index);  // reused only after the sweep, so order_ never lists a slot twice
    --live_;
    if (handle) handle.destroy();  // after the slot is free: locals' destructors may start routines
}

// A host whose object is switched off or already asked to be destroyed never resumes again.
bool RoutineScheduler::hostCanRun(const Component* host) {
    // The host is null once the component has been destroyed.
    return host && host->object().activeInHierarchy() && !host->object().destroyPending();
}

bool RoutineScheduler::ready(const Slot& slot, bool physicsPhase) const {
    const RoutineWait& wait = slot.handle.promise().wait;
    // The physics pass resumes nothing but PhysicsStep waits, and the frame pass leaves those
    // alone. A wait begun at step count 7 is ready from 8 on.
    if (physicsPhase) return wait.kind == RoutineWait::Kind::PhysicsStep && clock_.physicsStepCount > slot.suspendedStep;
    if (clock_.frameCount <= slot.suspendedFrame) return false;  // nothing resumes in the frame it waited in
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return clock_.time + kDeadlineSlack >= slot.deadline;
        case RoutineWait::Kind::RealSeconds: return clock_.unscaledTime + kDeadlineSlack >= slot.deadline;
        case RoutineWait::Kind::PhysicsStep: return false;
        // With conditionIsUntil true the routine resumes once the condition holds; with false,
        // once it no longer holds.
        case RoutineWait::Kind::Condition: return wait.condition() == wait.conditionIsUntil;
        case RoutineWait::Kind::OtherRoutine: return !running(wait.other);
    }
    return false;
}

void RoutineScheduler::resumeProfiled(std::uint32_t index, const Component* host) {
    // Leaves before the label is put together, so running without a profile builds no string.
    if (!profile_ || !host) return resumeSlot(index);
    FrameProfile::measure(profile_, host->type().name + ".routines", [&] { resumeSlot(index); });
}

void RoutineScheduler::resumeFramePhase() {
    // Routines started during this pass run later in the list; their first wait keeps them from resuming now.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        Slot& slot = slots_[index];
        if (!slot.inUse || slot.stopped) continue;
        Component* host = slot.host.get();
        if (!hostCanRun(host)) {
            // Stopping leaves the entry in order_ until sweep, so the positions this loop counts
            // by do not shift.
            stop({index, slot.generation});
            continue;
        }
        if (ready(slot, false)) resumeProfiled(index, host);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (releasedSlots_.empty()) return;
    // Entries must go before their slots are offered again: if slot 3 were reused while its old
    // entry remained, one pass could visit the new routine twice.
    std::erase_if(order_, [this](std::uint32_t index) { return !slots_[index].inUse; });
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
}

void RoutineScheduler::resumePhysicsPhase() {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        Slot& slot = slots_[index];
        // Readiness is tested before the host here, so a routine in any other kind of wait is left
        // for the frame pass to stop.
        if (!slot.inUse || slot.stopped || !ready(slot, true)) continue;
        Component* host = slot.host.get();
        if (!hostCanRun(host)) {
            stop({index, slot.generation});
            continue;
        }
        resumeProfiled(index, host);
    }
    sweep();
}

}  // namespace engine
