#pragma once
// The lifetime of one bullet mark, on the decal under a pooled mark holder: once its
// time is up the holder goes back under the pool, hidden, with the decal still on it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class FadeOutDecals : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FadeOutDecals>& t);
    void onCreate() override;
    void onUpdate() override;

    // A mark has just been placed: its time starts now.
    void InitializeDecal();

    // Now + markDuration when placed. The mark is taken away once this lies markDuration
    // in the past, so it stays twice markDuration in all.
    float startTime = 0;
    int markDuration = 10;  // seconds
    // The decal's own size, as its template makes it: every placing starts from it, so a
    // reused mark never carries over the stretch of its last placing.
    engine::Vector3 markScale = engine::Vector3::one();
    // The holder: the decal's parent when the copy was made.
    engine::Ref<engine::Object> parentObj;
    engine::Transform* parentObjTransform = nullptr;
    engine::Transform* myTransform = nullptr;
};
