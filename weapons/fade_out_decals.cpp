/*
 * Times one bullet mark and puts its holder away. InitializeDecal must run at each placing;
 * onUpdate then waits until the mark's time is up, moves the holder under the pool and deactivates
 * it.
 */
#include "weapons/fade_out_decals.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "weapons/velo_object_pool.h"

ENGINE_REGISTER_COMPONENT(FadeOutDecals);

void FadeOutDecals::describe(engine::TypeBuilder<FadeOutDecals>& t) {
    t.field("markDuration", &FadeOutDecals::markDuration);
}

// Caches the holder and the untouched size now, because placing a mark later detaches the decal,
// reparents it and changes its scale.
void FadeOutDecals::onCreate() {
    myTransform = &transform();
    markScale = myTransform->localScale();
    parentObjTransform = myTransform->parent();
    if (parentObjTransform) parentObj = &parentObjTransform->object();
}

void FadeOutDecals::InitializeDecal() { startTime = engine::Time::time() + static_cast<float>(markDuration); }

void FadeOutDecals::onUpdate() {
    if (startTime >= engine::Time::time() - static_cast<float>(markDuration) || !parentObj) return;
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    parentObjTransform->setParent(pool ? pool->myTransform : nullptr);
    parentObj->setActive(false);
}
