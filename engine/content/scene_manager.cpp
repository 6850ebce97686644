#include "engine/content/scene_manager.h"

#include <optional>

#include "engine/content/blueprint_reader.h"
#include "engine/content/content_root.h"
#include "engine/content/object_builder.h"
#include "engine/content/scene_loader.h"
#include "engine/core/file_read.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Enough to spread a scene of a few hundred objects over several frames.
constexpr std::size_t kObjectsPerFrame = 48;
// Progress shown once the file is parsed, and once its components are read. Reading fills the span
// between them.
constexpr float kParsedProgress = 0.1f;
constexpr float kReadProgress = 0.9f;

// Scene names come from content and the command line: they may not reach outside scenes/.
std::string sceneNameProblem(const std::string& name) {
    std::string bad = containedPathProblem(name);
    return bad.empty() ? bad : "scene name '" + name + "' " + bad;
}

}  // namespace

// The members tell the stage: neither reader nor ready means the file is still to be opened, a
// reader means components are being read, and a filled ready means the scene is activated on the
// next step.
struct SceneManager::PendingAsync {
    Request request;
    std::shared_ptr<AsyncLoad::State> state = std::make_shared<AsyncLoad::State>();
    std::unique_ptr<BlueprintReader> reader;
    std::optional<Blueprint> ready;
};

SceneManager::SceneManager(World& world) : world_(world) { world_.addSubsystem(*this); }

SceneManager::~SceneManager() { world_.removeSubsystem(*this); }

void SceneManager::loadScene(std::string name, LoadMode mode) { requests_.push_back({std::move(name), mode}); }

AsyncLoad SceneManager::loadSceneAsync(std::string name, LoadMode mode) {
    if (async_) {
        log::warning("scene '", name, "' not loaded: scene '", async_->request.name, "' is still loading");
        // The refused handle gets a state of its own, so the pending load's progress is not
        // disturbed.
        auto refused = std::make_shared<AsyncLoad::State>();
        refused->done = refused->failed = true;
        return AsyncLoad(std::move(refused));
    }
    async_ = std::make_unique<PendingAsync>();
    async_->request = {std::move(name), mode};
    return AsyncLoad(async_->state);
}

void SceneManager::endFrame() {
    // Hooks run by a load may ask for more loads; those wait for the next frame.
    std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    for (const Request& r : requests) {
        std::string badName = sceneNameProblem(r.name);
        BlueprintRead read = badName.empty() ? readBlueprintFile(sceneFile(r.name), FileShape::Scene)
                                             : BlueprintRead{{}, {badName}};
        if (read)
            apply(r, read.blueprint);
        else
            logContentErrors(read.errors);
    }
    if (async_) stepAsync();
}

void SceneManager::stepAsync() {
    PendingAsync& a = *async_;
    if (a.ready) {
        apply(a.request, *a.ready);
        a.state->progress = 1;
        a.state->done = true;
        async_.reset();
        return;
    }
    if (!a.reader) {
        if (std::string badName = sceneNameProblem(a.request.name); !badName.empty()) return failAsync({badName});
        std::filesystem::path file = sceneFile(a.request.name);
        std::string text, problem;
        if (!readTextFile(file, text, problem)) return failAsync({contentLabel(file) + ": " + problem});
        a.reader = std::make_unique<BlueprintReader>(contentLabel(file), FileShape::Scene);
        a.reader->parse(text);
        // A file that does not parse has nothing more to read.
        if (!a.reader->errors().empty() && a.reader->objectCount() == 0) return failAsync(a.reader->errors());
        a.state->progress = kParsedProgress;
        return;
    }
    if (a.reader->readComponents(kObjectsPerFrame)) {
        float read = static_cast<float>(a.reader->objectsRead()) / static_cast<float>(a.reader->objectCount());
        a.state->progress = kParsedProgress + (kReadProgress - kParsedProgress) * read;
        return;
    }
    if (!a.reader->errors().empty()) return failAsync(a.reader->errors());
    a.ready = a.reader->takeBlueprint();
    a.reader.reset();
    a.state->progress = kReadProgress;
}

void SceneManager::failAsync(const std::vector<std::string>& errors) {
    // Logging comes before the reset because the list may belong to the reader, which the reset
    // destroys.
    logContentErrors(errors);
    async_->state->done = async_->state->failed = true;
    async_.reset();
}

void SceneManager::apply(const Request& request, const Blueprint& blueprint) {
    Scene& scene = world_.createScene(request.name);
    if (request.mode == LoadMode::Single) {
        // Made active first, so unloading the old active scene does not conjure an empty one.
        world_.setActiveScene(scene);
        // The scenes to drop are collected first, so that none is unloaded while the world's list
        // is being walked.
        std::vector<Scene*> old;
        for (const auto& s : world_.scenes())
            if (!s->persistent() && s.get() != &scene) old.push_back(s.get());
        for (Scene* s : old) world_.unloadScene(*s);
        // Called before the objects are built, so their hooks already see the restarted level
        // time.
        world_.markLevelLoaded();
    }
    buildObjects(blueprint, scene);
    world_.sceneLoaded(scene);
}

}  // namespace engine
