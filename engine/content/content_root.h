#pragma once
// Where scene and template files live. Assets are looked up beside it: the
// asset store searches <root>/../assets, then <root> itself, then the assets
// the build generated (sounds, textures) in the build folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Also points the asset store at the matching folders.
void setContentRoot(std::filesystem::path root);
// The source tree's content/ until set.
const std::filesystem::path& contentRoot();

std::filesystem::path sceneFile(std::string_view sceneName);       // <root>/scenes/<name>.json
std::filesystem::path templateFile(std::string_view templatePath);  // <root>/resources/<path>.json
// How messages name a content file: from the content folder on, e.g. "content/scenes/Bad.json".
std::string contentLabel(const std::filesystem::path& file);

}  // namespace engine
