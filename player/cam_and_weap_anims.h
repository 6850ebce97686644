#pragma once
// The four vectors the camera's animation clips drive: the camera's bob, jump and
// landing offsets and angles, and the weapon's. The camera and the weapon pivot read them.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

class CamAndWeapAnims : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CamAndWeapAnims>& t);
    // Out of line, so whatever looks this class up also links in its registration.
    ~CamAndWeapAnims() override;

    engine::Vector3 camPosAnim;
    engine::Vector3 camAngleAnim;
    engine::Vector3 weapPosAnim;
    engine::Vector3 weapAngleAnim;
};
