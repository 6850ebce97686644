#pragma once
// Loading a scene file straight into a scene, for tools and tests; the game goes
// through the scene manager, which applies loads at the end of a frame.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Builds the file into `scene` when it has no errors; otherwise nothing of it is
// created and no hook runs. Returns the errors, each also logged once.
std::vector<std::string> buildSceneFile(Scene& scene, const std::filesystem::path& file);
// The same from text, which messages call `fileLabel`.
std::vector<std::string> buildSceneText(Scene& scene, std::string_view text, std::string fileLabel);

void logContentErrors(const std::vector<std::string>& errors);

}  // namespace engine
