#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/clip_event_queue.h"
#include "engine/animation/pose_bindings.h"
#include "engine/animation/pose_blender.h"
#include "engine/animation/report_once.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

namespace engine {

// Plays named clips on its object directly (camera jump and land, weapon bob), with cross-fades.
// Only what the playing clips animate is written; everything else keeps its value. It runs after
// the game's own updates, so late updates (the camera's) read this frame's pose.
class Animation : public Component {
public:
    static constexpr int kExecutionOrder = 1000;
    static void describe(TypeBuilder<Animation>& t);

    // A clip is named by its file ("CamJump" for CamJump.clip.json) unless the file names it.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    // Null, with one log line per name, when there is no such clip.
    AnimationState* state(Name name);
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Stops every other clip; a clip already playing carries on from where it is.
    bool play(Name name);
    // Fades the clip in and every other playing clip out over `seconds`.
    bool crossFade(Name name, float seconds);
    void rewind(Name name);
    void stop();
    void stop(Name name);
    bool isPlaying();
    bool isPlaying(Name name);

    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    void onStart() override;
    void onUpdate() override;

private:
    // Builds the states from the fields on first use, so other components may call in before this one starts.
    void prepare();
    AnimationState* find(Name name);
    void advance(AnimationState& state, float deltaSeconds);
    void stopState(AnimationState& state);
    // Operations for bindings and messages take a string.
    void playNamed(const std::string& name) { play(Name(name)); }
    void stopAll() { stop(); }

    AssetRef<AnimationClip> clip_;  // the one playAutomatically starts
    std::vector<AssetRef<AnimationClip>> clips_;
    bool playAutomatically_ = true;

    std::vector<std::unique_ptr<AnimationState>> states_;
    bool prepared_ = false;
    PoseBindings bindings_;
    PoseBlender blender_;
    ClipEventQueue events_;
    std::vector<AnimationState*> finished_;
    ReportOnce unknown_;
};

}  // namespace engine
