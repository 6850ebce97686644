/*
 * Checks a content tree by reading it and gathering the error texts. A root swap makes path
 * lookups and file labels resolve against the checked folder for as long as the check runs.
 * Templates are read first, then scenes, then asset files, each step adding to one list that loses
 * its repeats at the end.
 */
#include "engine/content/content_check.h"

#include <algorithm>
#include <set>

#include "engine/content/asset_files_check.h"
#include "engine/content/blueprint_reader.h"
#include "engine/content/content_root.h"
#include "engine/content/template_store.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> jsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Content roots are process-wide; the check borrows one and gives the old one back.
class RootSwap {
public:
    // contentRoot() returns a reference to the very path setContentRoot() overwrites, so previous_
    // has to be a copy taken before the switch.
    explicit RootSwap(const std::filesystem::path& root) : previous_(contentRoot()) { setContentRoot(root); }
    ~RootSwap() { setContentRoot(previous_); }

private:
    std::filesystem::path previous_;
};

}  // namespace

std::vector<std::string> checkAllContent(const std::filesystem::path& root) {
    RootSwap swap(root);
    std::vector<std::string> errors;
    if (!std::filesystem::is_directory(root)) errors.push_back(root.string() + ": no such content folder");
    // Templates first: scenes that use a broken one repeat its errors, which the check reports once.
    for (const auto& file : jsonFilesUnder(root / "resources")) {
        // resources/Enemies/Grunt.json becomes "Enemies/Grunt", the form templateFile() takes.
        std::string path = file.lexically_relative(root / "resources").replace_extension().generic_string();
        reportTemplateProblem(findTemplate(path), path, {contentLabel(file)}, errors);
    }
    for (const auto& file : jsonFilesUnder(root / "scenes")) {
        auto read = readBlueprintFile(file, FileShape::Scene);
        errors.insert(errors.end(), read.errors.begin(), read.errors.end());
    }
    checkAssetFiles(root, errors);
    std::set<std::string> seen;
    // insert() reports false for a text seen before, so the first copy stays in its place.
    std::erase_if(errors, [&](const std::string& e) { return !seen.insert(e).second; });
    return errors;
}

}  // namespace engine
