#include "weapons/weapon_spawn.h"

#include <algorithm>

#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

ENGINE_REGISTER_COMPONENT(WeaponSpawn);

void WeaponSpawn::describe(engine::TypeBuilder<WeaponSpawn>& t) {
    t.field("gunPrefab", &WeaponSpawn::gunPrefab).field("spawnTime", &WeaponSpawn::spawnTime);
}

void WeaponSpawn::onUpdate() {
    timeLeft = std::min(timeLeft, spawnTime);
    if (gunInstance) {
        timeLeft = spawnTime;
        return;
    }
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0) Spawn();
}

void WeaponSpawn::Spawn() {
    gunInstance = engine::spawn(gunPrefab, transform().position(), transform().rotation());
    timeLeft = spawnTime;
}
