#pragma once
// The enabled cameras, lights and renderers, in the order they were enabled, so
// a frame never has to search the scenes for them.
#include <algorithm>
#include <vector>

namespace engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace engine::render_detail {

template <class T>
std::vector<T*>& enabled() {
    static std::vector<T*> list;
    return list;
}

template <class T>
void join(T* item) {
    enabled<T>().push_back(item);
}

template <class T>
void leave(T* item) {
    auto& list = enabled<T>();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace engine::render_detail
