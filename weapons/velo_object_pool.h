#pragma once
// The level's shared pool. Everything that is reused often (bullet marks, projectiles,
// shells, returning pickups, one-shot sounds) is copied once when the level starts and
// then handed out in strict rotation, so play never creates or destroys such objects and
// a spawn costs the same however busy the level is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "weapons/multi_dimensional_pool.h"

namespace engine {
class Collider;
class Object;
class Transform;
}  // namespace engine

class VeloObjectPool : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VeloObjectPool>& t);
    void onCreate() override;
    void onStart() override;

    // The entry's next copy, active at the given pose. When every copy is out the oldest
    // is taken where it is: it keeps its parent. Null for an entry without copies.
    engine::Object* SpawnPooledObj(int objRegIndex, engine::Vector3 spawnPosition, engine::Quaternion spawnRotation);
    // Hides one of the entry's copies under the pool again; null, doing nothing, for any other object.
    engine::Object* RecyclePooledObj(int objRegIndex, engine::Object* obj);
    // Hands back to the level's pool every copy stuck anywhere below `carrier` (marks on a
    // crate, on a pickup, on a body), so removing the carrier never takes copies with it.
    static void ReleaseStuckCopies(engine::Object& carrier);

    static engine::ProcessStatic<engine::Ref<VeloObjectPool>> instance;

    // An entry's position is the index callers hold; entry 0 holds the one-shot audio objects.
    std::vector<MultiDimensionalPool> objRegistry;
    // The player's body: flagged entries' copies never collide with it. Taken at start from the
    // player that the main camera's controller holds, unless given; skipped while missing.
    engine::Ref<engine::Collider> FPSWalkerCapsule;
    engine::Transform* myTransform = nullptr;

private:
    MultiDimensionalPool* entry(int objRegIndex);
    // A hidden copy under the pool; null when the template cannot be spawned.
    engine::Object* makeCopy(const MultiDimensionalPool& entry);
    void hide(engine::Object& copy);

    // An objRegistry entry as scenes write it; the copies come when the level starts.
    struct RegistryEntry {
        static void describe(engine::RecordBuilder<RegistryEntry>& r);
        engine::TemplateRef prefab;
        int poolSize = 0;
        bool ignorePlayerCollision = false;
    };
    std::vector<RegistryEntry> registry_;
};
