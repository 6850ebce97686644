#pragma once
// The ammunition read-out: "magazine / reserve", or the reserve alone for weapons
// without a magazine. The weapon in hand writes the values every frame; the text
// changes only when they do.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Text;
}

class AmmoText : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AmmoText>& t);
    void onCreate() override;
    void onUpdate() override;

    int ammoGui = 0;
    int ammoGui2 = 0;
    bool showMags = true;
    int oldAmmo = -512;
    int oldAmmo2 = -512;
    engine::Color textColor{1, 1, 1, 1};
    engine::Ref<engine::Text> uiTextComponent;
};
