/*
 * Keeps a light in the shared list of enabled lights from onEnable() until onDisable(), and
 * registers its settings under the names used to describe the component.
 */
#include "engine/render/light.h"

#include "engine/render/internal/registry.h"

namespace engine {

void Light::onEnable() { render_detail::join(this); }
void Light::onDisable() { render_detail::leave(this); }

void Light::describe(TypeBuilder<Light>& b) {
    b.field("lightType", &Light::type_)
        .field("color", &Light::color_)
        .field("intensity", &Light::intensity_)
        .field("range", &Light::range_)
        .field("spotAngle", &Light::spotAngle_)
        .field("shadows", &Light::shadows_);
}

}  // namespace engine
