#include "weapons/ironsights.h"

#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(Ironsights);

void Ironsights::describe(engine::TypeBuilder<Ironsights>& t) { t.field("zoomMode", &Ironsights::zoomMode); }
