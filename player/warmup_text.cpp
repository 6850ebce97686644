#include "player/warmup_text.h"

#include <string>

#include "player/player_hud.h"

ENGINE_REGISTER_COMPONENT(WarmupText);

void WarmupText::describe(engine::TypeBuilder<WarmupText>& t) {
    t.inherit<ReadoutText>()
        .field("warmupGui", &WarmupText::warmupGui)
        .field("waveBegins", &WarmupText::waveBegins)
        .field("waveComplete", &WarmupText::waveComplete);
}

// Only a new countdown value redraws: a banner flag set alone waits for the next tick.
void WarmupText::onUpdate() {
    if (!changed(warmupGui)) return;
    if (waveComplete)
        write("WAVE COMPLETE");
    else if (waveBegins)
        write("INCOMING WAVE");
    else
        write("Warmup Time : " + std::to_string(static_cast<int>(hud::readoutValue(warmupGui))));
}
