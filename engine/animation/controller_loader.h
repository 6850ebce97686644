#pragma once
// Controller files (content/animation/<Name>.controller.json):
// {
//   "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Jump", "type": "trigger"}],
//   "layers": [{
//     "name": "Base", "weight": 1, "defaultState": "Idle",
//     "states": [
//       {"name": "Idle", "clip": "Idle.clip.json", "speed": 1, "speedParameter": "WalkRate",
//        "transitions": [{"to": "Walk", "duration": 0.2,
//                         "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]},
//       {"name": "Land", "clip": "Land.clip.json", "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1}]}
//     ],
//     "anyStateTransitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]
//   }]
// }
// Parameter types: float, int, bool, trigger. Condition modes: greater, less (float, int), equals,
// notEqual (int), true, false (bool), trigger (trigger). A transition with an "exitTime" waits for that
// normalised time of its state; one needs conditions, an exit time or both. "duration" is the cross-fade in
// seconds (0 by default: a cut). Any-state transitions skip the state already playing unless
// "canTransitionToSelf" is true. Clip paths are looked up
// beside the controller first, then in the asset folders. Layer 0 is the base; the others override it
// by their weight. The default state is the layer's first unless named.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace engine {

// Null with every fault in `error`, each line led by the file.
std::shared_ptr<AnimatorController> parseAnimatorController(std::string_view text, const std::filesystem::path& file,
                                                            std::string& error);

}  // namespace engine
