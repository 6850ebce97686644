#pragma once
// Puts a weapon pickup back in the world a while after it was taken.
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class WeaponSpawn : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WeaponSpawn>& t);
    void onUpdate() override;
    void Spawn();

    engine::TemplateRef gunPrefab;
    float spawnTime = 30;
    engine::Ref<engine::Object> gunInstance;
    float timeLeft = 0;  // the first copy comes on the first frame
};
