#pragma once
// The health number on the HUD (one on the read-out, one on its shadow).
#include "player/readout_text.h"

class HealthText : public ReadoutText {
public:
    static void describe(engine::TypeBuilder<HealthText>& t);
    void onUpdate() override;

    float healthGui = 0;
    bool showNegativeHP = true;  // when off, a dead player's health reads 0
};
