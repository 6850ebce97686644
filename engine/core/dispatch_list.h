#pragma once
#include <vector>

namespace engine {

class Component;

// The components that run one per-frame hook, in execution order. Components
// added while the list runs join at its next run; removals leave a hole that is
// swept then, so iteration never shifts under a running hook.
class DispatchList {
public:
    explicit DispatchList(int slot) : slot_(slot) {}

    void add(Component& c);
    void remove(Component& c);
    template <class Fn>
    void run(Fn&& call) {
        prepare();
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i]) call(*c);
    }

private:
    void prepare();
    void reindex(std::size_t from);

    int slot_;
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    bool holes_ = false;
};

}  // namespace engine
