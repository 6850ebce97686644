#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// A loaded scene: it owns its objects; the root list keeps the order of the file.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }  // the home of objects that survive scene loads
    const std::vector<Object*>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

private:
    friend class World;
    friend class Object;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Object*> roots_;
};

}  // namespace engine
