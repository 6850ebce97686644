#pragma once
// A component that writes each hook it receives into a shared log as
// "<frame>:<object>.<hook>", so a test can compare whole sequences.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace core_test {

inline std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

inline void record(const engine::Component& c, const std::string& what) {
    events().push_back(std::to_string(engine::Time::frameCount()) + ":" + c.object().name() + "." + what);
}

class Recorder : public engine::Component {
public:
    void onCreate() override { record(*this, "create"); }
    void onEnable() override { record(*this, "enable"); }
    void onStart() override { record(*this, "start"); }
    void onUpdate() override { record(*this, "update"); }
    void onLateUpdate() override { record(*this, "late"); }
    void onDisable() override { record(*this, "disable"); }
    void onDestroy() override { record(*this, "destroy"); }
};

// Records only updates, for sequences where the other hooks are noise.
class UpdateRecorder : public engine::Component {
public:
    void onUpdate() override { record(*this, "update"); }
};

}  // namespace core_test
