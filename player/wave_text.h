#pragma once
// The general wave mode's wave number and soldiers still to kill (read-out and shadow copy).
#include "player/readout_text.h"

class WaveText : public ReadoutText {
public:
    static void describe(engine::TypeBuilder<WaveText>& t);
    void onUpdate() override;

    int waveGui = 0;
    int waveGui2 = 0;

private:
    // No wave starts there, so the first frame always draws.
    int shownWave_ = -512;
    int shownRemaining_ = -512;
};
