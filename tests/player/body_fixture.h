#pragma once
// The player's body as the levels build it (the template the player rig carries),
// and what the tests ask of it: its parts, what the main camera draws, its
// controllers' parameters and states.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "player/player_character.h"
#include "tests/support/game_world.h"

namespace body_test {

// A scene entry for the body template, as a root object beside the player.
inline const char* kBodyObject = R"({"name": "Player Body", "template": "Player/PlayerBody"})";

struct Body {
    explicit Body(testing_support::HeadlessWorld& world);

    // How many renderers under the part the main camera draws; the parts switched off (the
    // carried weapons no weapon holder here hands the body) do not count.
    int drawn(const engine::Object& part) const;
    std::vector<engine::MeshRenderer*> renderers(const engine::Object& part) const;

    PlayerCharacter* character = nullptr;
    engine::Object* model = nullptr;
    engine::Object* legs = nullptr;
    engine::Animator* modelAnim = nullptr;
    engine::Animator* legsAnim = nullptr;
};

}  // namespace body_test
