#pragma once
// Scene loading as game code asks for it, through the current world's scene manager.
#include <string>

#include "engine/content/scene_manager.h"

namespace engine {

void loadScene(std::string name, LoadMode mode = LoadMode::Single);
AsyncLoad loadSceneAsync(std::string name, LoadMode mode = LoadMode::Single);
const std::string& activeSceneName();

}  // namespace engine
