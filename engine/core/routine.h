#pragma once
// Resumable routines: C++20 coroutines written as member functions of their host
// component (a capturing lambda coroutine would dangle). The world resumes them
// once per frame, or once per physics step for physics-step waits.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/name.h"
#include "engine/core/ref.h"
#include "engine/core/routine_frame_pool.h"

namespace engine {

class Component;
class FrameProfile;
struct Clock;

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, PhysicsStep, Condition, OtherRoutine };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // the duration asked for; the scheduler turns it into a deadline
    std::function<bool()> condition;
    bool conditionIsUntil = true;
    RoutineHandle other;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        static void* operator new(std::size_t size) { return RoutineFramePool::instance().allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::instance().deallocate(frame, size);
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
template <RoutineWait::Kind K>
struct SimpleWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace detail {
inline RoutineWait makeWait(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> condition = {},
                            bool conditionIsUntil = true) {
    RoutineWait w;
    w.kind = kind;
    w.seconds = seconds;
    w.condition = std::move(condition);
    w.conditionIsUntil = conditionIsUntil;
    return w;
}
}  // namespace detail

// Game-time wait: does not advance while the time scale is 0.
inline auto waitSeconds(float seconds) {
    return detail::SimpleWait<RoutineWait::Kind::GameSeconds>{detail::makeWait(RoutineWait::Kind::GameSeconds, seconds)};
}
// Real-time wait: advances regardless of the time scale.
inline auto waitRealSeconds(float seconds) {
    return detail::SimpleWait<RoutineWait::Kind::RealSeconds>{detail::makeWait(RoutineWait::Kind::RealSeconds, seconds)};
}
inline auto nextFrame() { return detail::SimpleWait<RoutineWait::Kind::NextFrame>{}; }
inline auto nextPhysicsStep() {
    return detail::SimpleWait<RoutineWait::Kind::PhysicsStep>{detail::makeWait(RoutineWait::Kind::PhysicsStep)};
}
inline auto waitUntil(std::function<bool()> condition) {
    return detail::SimpleWait<RoutineWait::Kind::Condition>{
        detail::makeWait(RoutineWait::Kind::Condition, 0, std::move(condition), true)};
}
inline auto waitWhile(std::function<bool()> condition) {
    return detail::SimpleWait<RoutineWait::Kind::Condition>{
        detail::makeWait(RoutineWait::Kind::Condition, 0, std::move(condition), false)};
}

// `co_await handle` waits until that routine has ended (at once if it already has).
struct RoutineAwaiter {
    RoutineHandle other;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait w = detail::makeWait(RoutineWait::Kind::OtherRoutine);
        w.other = other;
        h.promise().wait = std::move(w);
    }
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle other) { return {other}; }

// Owns every running routine of a world and resumes them in the order they started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component& host, Name name, Routine routine);
    bool running(RoutineHandle handle) const;
    void stop(RoutineHandle handle);
    void stopByName(const Component& host, Name name);
    void stopAllOf(const Component& host);

    void resumeFramePhase();
    void resumePhysicsPhase();
    std::size_t count() const { return live_; }
    void setProfile(FrameProfile* profile) { profile_ = profile; }

private:
    struct Slot {
        Routine::Handle handle;
        Ref<Component> host;
        Component* hostAddress = nullptr;  // identifies the host even while it is being destroyed
        Name name;
        double deadline = 0;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedStep = 0;
        std::uint32_t generation = 1;
        bool running = false;
        bool stopped = false;
        bool inUse = false;
    };

    void resumeSlot(std::uint32_t index);
    void resumeProfiled(std::uint32_t index, const Component* host);
    void afterSuspend(std::uint32_t index);
    bool ready(const Slot& slot, bool physicsPhase) const;
    static bool hostCanRun(const Component* host);
    void finish(std::uint32_t index);
    void sweep();

    const Clock& clock_;
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> releasedSlots_;
    std::vector<std::uint32_t> order_;  // start order; finished entries are swept after each phase
    std::size_t live_ = 0;
    FrameProfile* profile_ = nullptr;
};

}  // namespace engine
