#pragma once
// Clip files (content/animation/<Name>.clip.json):
// {
//   "wrapMode": "loop",                      once | loop | clampForever | pingPong (default once)
//   "length": 0.8,                           seconds; the last key's time when left out
//   "curves": [
//     {"path": "Arm/Hand", "property": "rotation", "interpolation": "smooth",
//      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [10, 0, 0], "interpolation": "linear"}]},
//     {"path": "", "component": "Sway", "field": "offset", "keys": [...]}
//   ],
//   "events": [{"time": 0.4, "call": "Footstep", "argument": 1}]
// }
// "property" is position, rotation (euler degrees) or scale; "component" + "field" name a Vector3 field.
// The clip's name is "name" when given, else the file name without ".clip.json".
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"

namespace engine {

// Null with every fault in `error`, each line led by `file`.
std::shared_ptr<AnimationClip> parseAnimationClip(std::string_view text, std::string_view file, std::string& error);

}  // namespace engine
