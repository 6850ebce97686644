#pragma once
// Reads one scene or template file into a Blueprint, collecting every error of
// the file. The work comes in steps so a scene can be read over several frames.
//
// An object made from a template ("template": path) is a copy of it. Its own "components"
// and "children" join the copy's root (an entry of a type the root already has changes that
// component's fields), and "overrides" do the same to named parts:
//   "overrides": {"Hips/Chest": {"layer": 13, "components": [...], "children": [...]}}
// References read there name the template's ids first. A template file whose root is made
// from another template is based on it and passes its ids on.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/blueprint.h"

namespace engine {

enum class FileShape { Scene, Template };  // a template holds exactly one root object

class BlueprintReader {
public:
    BlueprintReader(std::string fileLabel, FileShape shape);
    ~BlueprintReader();

    // Parses the text and lays out every object: ids, names, transforms and inlined templates.
    void parse(std::string_view text);
    // Reads the components of up to `count` more objects; false once every object is read.
    bool readComponents(std::size_t count);

    std::size_t objectCount() const;
    std::size_t objectsRead() const;
    const std::vector<std::string>& errors() const;
    // What has been read so far; complete and buildable once everything is read without errors.
    Blueprint takeBlueprint();

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct BlueprintRead {
    Blueprint blueprint;
    std::vector<std::string> errors;
    explicit operator bool() const { return errors.empty(); }
};

BlueprintRead readBlueprint(std::string_view text, std::string fileLabel, FileShape shape);
// A missing file is one error naming it.
BlueprintRead readBlueprintFile(const std::filesystem::path& file, FileShape shape);

}  // namespace engine
