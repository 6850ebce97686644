/*
 * Finds the player's body in a scene that is already loaded and keeps pointers to its parts,
 * throwing if the body object or one of the four parts is missing.
 */
#include "tests/player/body_fixture.h"

#include <stdexcept>

namespace body_test {

Body::Body(testing_support::HeadlessWorld& world) {
    engine::Object* root = world.find("Player Body");
    if (!root) throw std::runtime_error("no player body in the scene");
    character = root->getComponent<PlayerCharacter>();
    model = character->thirdPersonModel.get();
    legs = character->firstPersonLegs.get();
    modelAnim = character->PlayerModelAnim.get();
    legsAnim = character->LegsAnim.get();
    if (!model || !legs || !modelAnim || !legsAnim) throw std::runtime_error("the body template lacks a part");
}

std::vector<engine::MeshRenderer*> Body::renderers(const engine::Object& part) const {
    return part.getComponentsInChildren<engine::MeshRenderer>();
}

// Judges by layer alone, and asks for the main camera at each renderer, so one must exist.
int Body::drawn(const engine::Object& part) const {
    int count = 0;
    for (const engine::MeshRenderer* r : renderers(part))
        if (engine::Camera::main()->seesLayer(r->object().layer())) ++count;
    return count;
}

}  // namespace body_test
