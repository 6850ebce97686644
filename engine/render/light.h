#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr EnumEntry entries[] = {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
};

// A forward light. Directional lights shine along the object's forward axis and
// light everything; point and spot lights reach `range` metres. Each drawn object
// takes the most important few (QualitySettings::pixelLightCount()).
class Light : public Component {
public:
    LightType lightType() const { return type_; }
    void setLightType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity; }
    float range() const { return range_; }
    void setRange(float range) { range_ = range; }
    float spotAngle() const { return spotAngle_; }  // full cone, degrees
    void setSpotAngle(float degrees) { spotAngle_ = degrees; }
    bool shadows() const { return shadows_; }  // directional lights only, when the quality level allows
    void setShadows(bool shadows) { shadows_ = shadows; }

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<Light>& b);

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
    float spotAngle_ = 30;
    bool shadows_ = true;
};

}  // namespace engine
