#pragma once
// Scene loading for the running game: requests apply at the end of the frame,
// asynchronous ones after reading the file over several frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

struct Blueprint;
class World;

enum class LoadMode {
    Single,    // replaces every scene but the one kept across loads; restarts time since level load
    Additive,  // adds a scene; the active one stays active
};

// Follows one asynchronous load. A default handle follows nothing.
class AsyncLoad {
public:
    struct State {
        float progress = 0;
        bool done = false;
        bool failed = false;
    };

    AsyncLoad() = default;
    explicit AsyncLoad(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    // Rises while the file is read; exactly 0.9 once read and waiting for activation; 1 when active.
    float progress() const { return state_ ? state_->progress : 0; }
    // Activated, failed or refused.
    bool isDone() const { return state_ && state_->done; }
    bool failed() const { return state_ && state_->failed; }

private:
    std::shared_ptr<const State> state_;
};

// Registers itself with the world for its lifetime.
class SceneManager : public Subsystem {
public:
    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    ~SceneManager() override;

    // Applies content/scenes/<name>.json at the end of this frame. Broken or missing
    // content fails the request with the loader's messages and leaves the scenes as they are.
    void loadScene(std::string name, LoadMode mode);
    // One at a time: a request while another is pending is refused (done and failed) with a log line.
    AsyncLoad loadSceneAsync(std::string name, LoadMode mode);

    void endFrame() override;

private:
    struct Request {
        std::string name;
        LoadMode mode;
    };
    struct PendingAsync;

    void apply(const Request& request, const Blueprint& blueprint);
    void stepAsync();
    void failAsync(const std::vector<std::string>& errors);

    World& world_;
    std::vector<Request> requests_;
    std::unique_ptr<PendingAsync> async_;
};

}  // namespace engine
