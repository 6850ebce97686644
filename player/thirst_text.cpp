/*
 * Offers thirstGui to the shared read-out every frame, which skips the write while the number is
 * unchanged.
 */
#include "player/thirst_text.h"

ENGINE_REGISTER_COMPONENT(ThirstText);

void ThirstText::describe(engine::TypeBuilder<ThirstText>& t) {
    t.inherit<ReadoutText>().field("thirstGui", &ThirstText::thirstGui);
}

void ThirstText::onUpdate() { show("Thirst : ", thirstGui); }
