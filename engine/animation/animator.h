#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_event_queue.h"
#include "engine/animation/pose_bindings.h"
#include "engine/animation/pose_blender.h"
#include "engine/animation/report_once.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

namespace engine {

// What a layer is playing, as game code asks: animator.currentState().isName("Jump").
struct AnimatorStateInfo {
    Name name;
    float normalizedTime = 0;  // counts up across loops: 1.3 is 30 % into the second pass
    float length = 0;          // seconds of the state's clip
    float speed = 0;           // the state's speed times its multiplier parameter and the animator's speed
    bool loop = false;

    bool isName(Name n) const { return name == n; }
};

// Runs an AnimatorController on its object: parameters drive transitions between states,
// layers override the base, and the blended pose is written every update. It runs after the
// game's updates (parameters set there count this frame) and before every late update, where
// the camera reads the animated transforms. Everything the controller's clips animate is
// written each frame; what no playing state animates goes back to its rest value. During a
// cross-fade both states advance and both send their clip events.
class Animator : public Component {
public:
    static constexpr int kExecutionOrder = 1000;
    static void describe(TypeBuilder<Animator>& t);

    const AssetRef<AnimatorController>& controller() const { return controller_; }
    void setController(AssetRef<AnimatorController> controller);

    // Unknown names and parameters of another type are reported once each and ignored.
    void setFloat(Name parameter, float value);
    void setInteger(Name parameter, int value);
    void setBool(Name parameter, bool value);
    void setTrigger(Name parameter);
    void resetTrigger(Name parameter);
    float getFloat(Name parameter);
    int getInteger(Name parameter);
    bool getBool(Name parameter);  // also reads a trigger

    // Jumps to the state at once, dropping any transition of the layer.
    void play(Name state, int layer = 0, float normalizedTime = 0);
    // Cross-fades from what the layer shows now to the state, starting it from its beginning.
    void crossFade(Name state, float seconds, int layer = 0);

    AnimatorStateInfo currentState(int layer = 0);
    AnimatorStateInfo nextState(int layer = 0);  // empty outside a transition
    bool isInTransition(int layer = 0);
    int layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }
    float layerWeight(int layer);
    void setLayerWeight(int layer, float weight);
    // Multiplies every state's speed.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void onStart() override;
    void onUpdate() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;  // seconds since the state started, counting every loop
        bool fresh = true;
    };
    struct LayerRun {
        Playback current;
        Playback next;  // state -1 outside a transition
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        std::vector<std::vector<int>> stateSlots;  // per state, the slot of each curve of its clip
    };

    bool prepare();  // false without a controller
    void reportNoController();
    void bindPose();
    LayerRun* layerAt(int layer);
    int parameterOf(Name parameter, ParameterType type);
    int stateOf(Name state, int layer);
    float stateSpeed(const AnimatorState& state) const;
    void advance(const AnimatorLayer& layer, Playback& playback, float deltaSeconds);
    void advanceLayer(std::size_t index, float deltaSeconds);
    bool conditionsHold(const StateTransition& t, double fromNormalized, double toNormalized, bool loops) const;
    const StateTransition* firstTransition(const AnimatorLayer& layer, const LayerRun& run, double fromNormalized,
                                           double toNormalized) const;
    void take(const StateTransition& t, LayerRun& run);
    void startFade(LayerRun& run, int state, float seconds);
    AnimatorStateInfo info(const AnimatorLayer& layer, const Playback& playback) const;
    void setTriggerNamed(const std::string& name) { setTrigger(Name(name)); }
    void playNamed(const std::string& name) { play(Name(name)); }

    AssetRef<AnimatorController> controller_;
    bool unscaledTime_ = false;
    float speed_ = 1;

    const AnimatorController* prepared_ = nullptr;
    bool poseBound_ = false;
    std::vector<ParameterValue> values_;
    std::vector<LayerRun> layers_;
    PoseBindings bindings_;
    PoseBlender blender_;
    ClipEventQueue events_;
    ReportOnce unknown_;
};

}  // namespace engine
