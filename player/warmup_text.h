#pragma once
// The general wave mode's warm-up countdown and its two banners (read-out and shadow copy).
#include "player/readout_text.h"

class WarmupText : public ReadoutText {
public:
    static void describe(engine::TypeBuilder<WarmupText>& t);
    void onUpdate() override;

    float warmupGui = 0;
    bool waveBegins = false;
    bool waveComplete = false;
};
