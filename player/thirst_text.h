#pragma once
// The thirst number on the HUD.
#include "player/readout_text.h"

class ThirstText : public ReadoutText {
public:
    static void describe(engine::TypeBuilder<ThirstText>& t);
    void onUpdate() override;

    float thirstGui = 0;
};
