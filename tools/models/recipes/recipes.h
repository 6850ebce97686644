#pragma once
// One recipe per model; each family's models share its atlas.
#include "tools/models/atlas.h"
#include "tools/models/model_doc.h"

namespace mdl {

// Guns face +Z with the right hand's grip at the origin; +Y is up.
const Atlas& weaponAtlas();
ModelDoc pistol();
ModelDoc revolver();
ModelDoc machinePistol();
ModelDoc carbine();
ModelDoc assaultRifle();
ModelDoc battleRifle();
ModelDoc marksmanRifle();
ModelDoc submachineGun();
ModelDoc pumpShotgun();
ModelDoc sniperRifle();
ModelDoc lightMachineGun();
ModelDoc knife();
ModelDoc bow();
ModelDoc arrow();
ModelDoc fragGrenade();

// Bodies stand on the origin facing +Z, in the soldiers' bone hierarchy.
const Atlas& characterAtlas();
enum class Kit { Woodland, Desert, Player };
// In full, or for distance: the same nodes, sockets and outline without the small parts,
// with fewer sides to every round part.
enum class Detail { Full, Far };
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
