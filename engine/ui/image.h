#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace engine {

// A rectangle of colour, or a sprite tinted by the colour. A fully transparent
// image that is a raycast target is how a modal panel blocks the UI behind it.
class Image : public Graphic {
public:
    static void describe(TypeBuilder<Image>& t);

    std::string sprite;  // asset path handed to the UI system's texture resolver
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void setFillAmount(float amount) { fillAmount = mathf::clamp01(amount); }
    void draw(UiPainter& painter, const UiRect& screenRect, float scale) override;
};

}  // namespace engine
