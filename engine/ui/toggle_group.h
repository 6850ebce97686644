#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, the one
// that is on stays on until another takes over.
class ToggleGroup : public Component {
public:
    static void describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    // `on` has just been switched on: the others go off, notifying as `on` did.
    void switchOthersOff(const Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
