/*
 * Runs a grenade's fuse and sets off the ExplosiveObject beside it on the same object. Activate
 * must come first, as it finds that explosive and starts the clock.
 */
#include "weapons/grenade_object.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "weapons/explosive_object.h"

ENGINE_REGISTER_COMPONENT(GrenadeObject);

void GrenadeObject::describe(engine::TypeBuilder<GrenadeObject>& t) { t.field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt); }

void GrenadeObject::Activate(float fuseSeconds) {
    fuseTimeAmt = fuseSeconds;
    startTime = engine::Time::time();
    if (!ExplosiveObjectComponent) ExplosiveObjectComponent = object().getComponent<ExplosiveObject>();
    if (ExplosiveObject* explosive = ExplosiveObjectComponent.get()) {
        // A DetectDestroyed still running from the last blast would otherwise recycle the grenade
        // in the middle of its new flight.
        explosive->stopAllRoutines();
        explosive->ResetExplosiveObject();
    }
}

void GrenadeObject::onUpdate() {
    ExplosiveObject* explosive = ExplosiveObjectComponent.get();
    // One point more than is left always gets below zero: 100 takes 101.
    if (explosive && !explosive->detonated && engine::Time::time() > startTime + fuseTimeAmt)
        explosive->ApplyDamage(explosive->hitPoints + 1);
}
