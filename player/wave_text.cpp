/*
 * Redraws the wave line only when either number differs from the last one written.
 */
#include "player/wave_text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(WaveText);

void WaveText::describe(engine::TypeBuilder<WaveText>& t) {
    t.inherit<ReadoutText>().field("waveGui", &WaveText::waveGui).field("waveGui2", &WaveText::waveGui2);
}

void WaveText::onUpdate() {
    // Either change rewrites both numbers, since they share one string.
    if (waveGui == shownWave_ && waveGui2 == shownRemaining_) return;
    write("Wave " + std::to_string(waveGui) + " - Remaining : " + std::to_string(waveGui2));
    shownWave_ = waveGui;
    shownRemaining_ = waveGui2;
}
