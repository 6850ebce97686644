#pragma once
// One recipe per model; each family's models share its atlas.
#include "tools/models/atlas.h"
#include "tools/models/model_doc.h"

namespace mdl {

// In full, or for distance: the same nodes, sockets and outline without the small parts,
// with fewer sides to every round part.
enum class Detail { Full, Far };

// Guns face +Z with the right hand's grip at the origin; +Y is up.
const Atlas& weaponAtlas();
ModelDoc pistol(Detail detail);
ModelDoc revolver(Detail detail);
ModelDoc machinePistol(Detail detail);
ModelDoc carbine(Detail detail);
ModelDoc assaultRifle(Detail detail);
ModelDoc battleRifle(Detail detail);
ModelDoc marksmanRifle(Detail detail);
ModelDoc submachineGun(Detail detail);
ModelDoc pumpShotgun(Detail detail);
ModelDoc sniperRifle(Detail detail);
ModelDoc lightMachineGun(Detail detail);
ModelDoc knife();
ModelDoc bow();
ModelDoc arrow();
ModelDoc fragGrenade();

// Bodies stand on the origin facing +Z, in the soldiers' bone hierarchy.
const Atlas& characterAtlas();
enum class Kit { Woodland, Desert, Player };
ModelDoc soldier(Kit kit, Detail detail);
// The first-person arms: the right hand grips at the origin, the camera sits behind and above.
ModelDoc firstPersonArms();

// Things on the ground stand on the origin.
const Atlas& itemAtlas();
ModelDoc healthKit();
ModelDoc coin();
ModelDoc ammoBox();
ModelDoc explosiveBarrel();
ModelDoc mine();

}  // namespace mdl
