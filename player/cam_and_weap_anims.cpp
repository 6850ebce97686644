/*
 * Registers the holder of the animated camera and weapon vectors and exposes each under a field
 * name, so it can be found by string.
 */
#include "player/cam_and_weap_anims.h"

ENGINE_REGISTER_COMPONENT(CamAndWeapAnims);

void CamAndWeapAnims::describe(engine::TypeBuilder<CamAndWeapAnims>& t) {
    t.field("camPosAnim", &CamAndWeapAnims::camPosAnim)
        .field("camAngleAnim", &CamAndWeapAnims::camAngleAnim)
        .field("weapPosAnim", &CamAndWeapAnims::weapPosAnim)
        .field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
}

CamAndWeapAnims::~CamAndWeapAnims() = default;
