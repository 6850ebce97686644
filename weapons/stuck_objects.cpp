#include "weapons/stuck_objects.h"

#include "engine/core/object.h"
#include "weapons/arrow_object.h"
#include "weapons/velo_object_pool.h"

void releaseStuckObjects(engine::Object& carrier) {
    // Arrows first: once they fall free the pool no longer finds them under the carrier.
    for (ArrowObject* arrow : carrier.getComponentsInChildren<ArrowObject>(true)) arrow->Release();
    VeloObjectPool::ReleaseStuckCopies(carrier);
}
