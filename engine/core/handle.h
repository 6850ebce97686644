#pragma once
#include <cstdint>

namespace engine {

// Identifies a live object or component; the generation makes ids of destroyed
// targets read as gone even after their slot is reused.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

// Base of everything a weak reference can point at. Slots are process-wide and
// generations never restart, so references survive worlds being torn down.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

namespace handles {
Tracked* resolve(HandleId id);
}

}  // namespace engine
