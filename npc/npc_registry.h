#pragma once
// Every live soldier of the level, in registration order. It picks each soldier's closest
// enemy (another faction's soldier or the player) and passes the player's squad orders on to
// the friendly followers. One per level, on the scene object named "NPC Manager".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class AI;
class FPSRigidBodyWalker;
namespace engine {
class World;
}

class NPCRegistry : public engine::Component {
public:
    static constexpr const char* kObjectName = "NPC Manager";

    static void describe(engine::TypeBuilder<NPCRegistry>& t);
    void onStart() override;

    // The registry of the running level, or null.
    static NPCRegistry* find(engine::World& world);
    // Factions 1, 2 and 3 are each hostile to the other two; any other value fights nobody.
    static bool hostile(int faction, int otherFaction);

    void RegisterNPC(AI& npc);
    void UnregisterNPC(AI& NpcAI);
    // Sets the searching soldier's target to the nearest hostile soldier or the player, when
    // either is closer than `distance`; leaves it unchanged when there is none.
    void FindClosestTarget(engine::Object& NPC, AI& NpcAIcomponent, engine::Vector3 myPos, float distance, int myFaction);
    // Sends every friendly follower (or soldier on an ordered move) running to `position`.
    void MoveFolowingNpcs(engine::Vector3 position);

    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    // Live soldiers in registration order; gone, inactive and disabled entries are skipped.
    std::vector<engine::Ref<AI>> Npcs;
    engine::Ref<engine::Object> playerObj;
    float nearestNpcDist = 0;
    float NpcDist = 0;
    float playerDist = 0;
    float playerDistMod = 0;

private:
    void findPlayer();
};
