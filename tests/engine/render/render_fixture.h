/*
 * Builds small scenes in a headless world and draws them with the null renderer, so tests can
 * check draw counts and sizes without a graphics device. The helpers create objects in the
 * fixture's world and return references to them. A test places its objects, then calls frame(),
 * which steps the world and hands back the renderer's stats.
 */
#pragma once
// A headless world with the null renderer, and quick ways to place cameras,
// lights and meshes from code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_world.h"

namespace render_test {

class RenderFixture : public ::testing::Test {
protected:
    engine::Object& mesh(const char* name, engine::Vector3 position, std::shared_ptr<engine::Material> material = {},
                         engine::Primitive shape = engine::Primitive::Box) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition(position);
        o.addComponent<engine::MeshFilter>()->setPrimitive(shape, engine::Vector3::one());
        // Without a material the shared grey one is used, so such meshes can batch together.
        o.addComponent<engine::MeshRenderer>()->setSharedMaterial(material ? material : grey);
        return o;
    }

    // Looks along +Z from `position`.
    engine::Camera& camera(const char* name, engine::Vector3 position, float depth = 0) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition(position);
        auto* c = o.addComponent<engine::Camera>();
        c->setDepth(depth);
        return *c;
    }

    engine::Light& light(const char* name, engine::LightType type, engine::Vector3 position = {}) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition(position);
        auto* l = o.addComponent<engine::Light>();
        l->setLightType(type);
        return *l;
    }

    // The object must have a MeshRenderer, as those from mesh() do; the pointer is not checked.
    static engine::MeshRenderer& rendererOf(engine::Object& o) { return *o.getComponent<engine::MeshRenderer>(); }

    const engine::RenderStats& frame() {
        hw.step();
        return renderer.stats();
    }

    // Declared before the renderer, which is built from its world and must be destroyed first.
    testing_support::HeadlessWorld hw;
    engine::Renderer renderer{hw.world(), engine::RenderBackend::Null};
    std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
};

}  // namespace render_test
