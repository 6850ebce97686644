#pragma once
// A template file held ready for spawning: one root object and what lies below it.
#include <string>

#include "engine/content/blueprint.h"

namespace engine {

class Template {
public:
    Template(std::string path, Blueprint blueprint) : path_(std::move(path)), blueprint_(std::move(blueprint)) {}

    const std::string& path() const { return path_; }
    const Blueprint& blueprint() const { return blueprint_; }  // entry 0 is the root

private:
    std::string path_;
    Blueprint blueprint_;
};

}  // namespace engine
