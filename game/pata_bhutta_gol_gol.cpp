/*
 * Turns a model about the world's vertical axis, by pointer motion while held and by a decaying
 * spin afterwards. f_difX carries the last turn's size and i_direction its sign from one phase to
 * the other.
 */
#include "game/pata_bhutta_gol_gol.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

ENGINE_REGISTER_COMPONENT(PataBhuttaGolGol);

void PataBhuttaGolGol::describe(engine::TypeBuilder<PataBhuttaGolGol>& t) {
    t.field("f_lastX", &PataBhuttaGolGol::f_lastX)
        .field("f_difX", &PataBhuttaGolGol::f_difX)
        .field("i_direction", &PataBhuttaGolGol::i_direction);
}

void PataBhuttaGolGol::onUpdate() {
    const engine::PointerSummary pointer = engine::Input::pointerSummary();
    if (pointer.down) f_difX = 0;
    if (pointer.held) {
        const float motion = pointer.dragX * kMotionScale;
        f_difX = std::fabs(f_lastX - motion);
        if (f_lastX < motion) {
            transform().rotate(engine::Vector3::up(), -f_difX, engine::Space::World);
            i_direction = -1;
        } else if (f_lastX > motion) {
            transform().rotate(engine::Vector3::up(), f_difX, engine::Space::World);
            i_direction = 1;
        }
        // Stored negated, so the next difference adds two frames' motion: 2 after 2 turns 4
        // degrees, and 2 after -2 turns none.
        f_lastX = -motion;
        return;
    }
    // A release at 4 degrees a frame takes 70 frames to reach 0.5.
    f_difX = engine::mathf::moveTowards(f_difX, kRestingTurn, kEaseStep);
    transform().rotate(engine::Vector3::up(), f_difX * static_cast<float>(i_direction), engine::Space::World);
}
