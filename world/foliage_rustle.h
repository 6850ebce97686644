#pragma once
// Bushes and hedges that rustle as the player or a soldier pushes into them, with the
// rustle clips the player's footsteps carry. A soldier is a dozen colliders: each body
// rustles a bush at most once a second.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}
class Footsteps;

class FoliageRustle : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FoliageRustle>& t);
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::AudioSource> rustleFx;
    engine::Ref<Footsteps> FootstepsComponent;

private:
    // Bodies that rustled this bush within the last second, and when.
    std::vector<std::pair<engine::Ref<engine::Object>, float>> recent_;
    bool rustledLately(engine::Object& body, float now);
};
