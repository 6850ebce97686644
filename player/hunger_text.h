#pragma once
// The hunger number on the HUD.
#include "player/readout_text.h"

class HungerText : public ReadoutText {
public:
    static void describe(engine::TypeBuilder<HungerText>& t);
    void onUpdate() override;

    float hungerGui = 0;
};
