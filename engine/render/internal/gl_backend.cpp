// The OpenGL 3.3 core / GLES 3.0 backend. Every call here exists in both.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/internal/backend.h"
#include "engine/render/internal/gl_anti_aliasing.h"
#include "engine/render/internal/gl_billboards.h"
#include "engine/render/internal/gl_effects.h"
#include "engine/render/internal/gl_part_meshes.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/internal/gl_resources.h"
#include "engine/render/internal/gl_shaders.h"
#include "engine/render/internal/gl_targets.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine::render_detail {
namespace {

constexpr GLuint kTextureUnit = 0;
constexpr GLuint kShadowUnit = 1;

// Where the vertex stage takes a copy's model matrix and lights from.
std::string copyDefines(bool parts) {
    return std::string("#define PARTS ") + (parts ? "1" : "0") + "\n#define PART_VECTORS " +
           std::to_string(kMaxPartCopies * 5) + "\n";
}

// 0 without fog, then 1 linear, 2 exponential, 3 squared exponential, as the shaders take it.
int fogMode() { return RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) + 1 : 0; }

// The shadow map's view and projection carried on into texture coordinates (0..1) and a
// depth compared a little nearer the light, so no surface shadows itself. Was 0.0015 of
// the map's depth range after the shader's own half-and-half step.
Matrix4x4 shadowTextureSpace(const Matrix4x4& viewProjection) {
    constexpr float kDepthBias = 0.0015f;
    Matrix4x4 toTexture = Matrix4x4::identity();
    toTexture(0, 0) = toTexture(1, 1) = toTexture(2, 2) = 0.5f;
    toTexture(0, 3) = toTexture(1, 3) = 0.5f;
    toTexture(2, 3) = 0.5f - kDepthBias;
    return toTexture * viewProjection;
}

// GL_FALSE hands m.m over untransposed; GL reads the sixteen floats column by column.
void uploadMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
void uploadColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

class GlBackend : public Backend {
public:
    GlBackend() {
        std::string error;
        const std::string surface = std::string(shaders::kFog) + std::string(shaders::kSurfaceFragment);
        const std::string particle = std::string(shaders::kFog) + std::string(shaders::kParticleFragment);
        const std::string surfaceVertex = std::string(shaders::kCopyInput) + std::string(shaders::kSurfaceVertex);
        const std::string depthVertex = std::string(shaders::kCopyInput) + std::string(shaders::kDepthVertex);
        for (bool parts : {false, true})
            if (!unlit_[parts].build(surfaceVertex, surface, "#define LIT 0\n" + copyDefines(parts), error) ||
                !depth_[parts].build(depthVertex, shaders::kDepthFragment, copyDefines(parts), error))
                throw std::runtime_error("renderer shaders: " + error);
        if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, "", error) ||
            !particles_.build(shaders::kParticleVertex, particle, "", error))
            throw std::runtime_error("renderer shaders: " + error);
        unlit_[1].bindBlock("Parts", kPartsBinding);
        depth_[1].bindBlock("Parts", kPartsBinding);
        for (GlProgram* p : {&unlit_[0], &unlit_[1], &particles_}) {
            p->use();
            glUniform1i(p->uniform("u_texture"), kTextureUnit);
        }
        sky_.use();
        glUniform1i(sky_.uniform("u_texture"), kTextureUnit);
        glGenVertexArrays(1, &emptyVao_);  // core profiles draw nothing without one, even the sky's
    }

    ~GlBackend() override {
        glDeleteVertexArrays(1, &emptyVao_);
        if (query_) glDeleteQueries(1, &query_);
    }

    void execute(const FramePlan& frame) override {
        softShadows_ = frame.softShadows;
        shadowPlan_ = &frame.shadow;
        // Every lit program the views may need, before the first frame that needs it: one
        // built mid-fight (the first muzzle flash brings a second light) stalls a frame.
        for (const CameraPlan& camera : frame.cameras)
            for (int lights = 0; lights <= frame.lightCap; ++lights)
                for (bool highlights : {false, true})
                    for (bool parts : {false, true}) litVariant(litKey(lights, highlights, parts, camera));
        // GLES 3.0 can only tell whether any sample passed, not how many.
        countFragments_ = frame.countOpaqueFragments && epoxy_is_desktop_gl();
        opaqueFragments_ = 0;
        for (std::uint64_t serial : frame.releasedMeshes) meshes_.release(serial);
        drawShadowMap(frame.shadow);
        target_.bind(frame.targetWidth, frame.targetHeight, frame.windowWidth, frame.windowHeight, frame.antiAliasing);
        if (frame.cameras.empty()) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (const CameraPlan& camera : frame.cameras) drawCamera(camera, frame.shadow);
        effects_.endFrame(frame);
        present(frame);
    }

    std::uintptr_t textureId(const Texture& texture) override { return textures_.name(texture); }
    std::int64_t opaqueFragments() const override { return opaqueFragments_; }

private:
    void drawShadowMap(const ShadowPlan& shadow) {
        if (!shadow.light) return;
        shadowMap_.beginDrawing(shadow.size);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        for (GlProgram& p : depth_) {
            p.use();
            uploadMatrix(p.uniform("u_viewProjection"), shadow.viewProjection);
        }
        const GlProgram* bound = &depth_[1];
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        bool culling = true;
        for (const Batch& b : shadow.casters) {
            const bool parts = !b.parts.empty();
            if (bound != &depth_[parts]) {
                depth_[parts].use();
                bound = &depth_[parts];
            }
            // A closed surface's nearest faces to the light are front faces: its back
            // faces need not be drawn. Planes and quads have one side, and still cast.
            const bool closed =
                parts ? std::all_of(b.parts.begin(), b.parts.end(), [](const Mesh* m) { return m->closed(); })
                      : b.mesh->closed();
            if (closed != culling) {
                if (closed)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                culling = closed;
            }
            draw(b, {}, depth_[parts]);
        }
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void present(const FramePlan& frame) {
        if (frame.antiAliasing)
            antiAliasing_.resolve(target_.colourTexture(), target_.width(), target_.height(), frame.windowWidth,
                                  frame.windowHeight);
        else
            target_.present(frame.windowWidth, frame.windowHeight);
        // What the UI draws over: the window, whole, with no state of ours left switched on.
        glViewport(0, 0, frame.windowWidth, frame.windowHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
    }

    void clear(const CameraPlan& camera, int x, int y) {
        // glClear ignores the viewport but obeys the scissor and the depth mask: the scissor keeps
        // the clear inside this camera's rectangle, and depth writes must be on for the depth to
        // be reset.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, camera.width, camera.height);
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        // DepthOnly keeps the colours already there, so this camera draws over the earlier ones.
        if (camera.clear != CameraClear::DepthOnly) {
            glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    void setCameraUniforms(GlProgram& p, bool lit, const CameraPlan& camera, const ShadowPlan& shadow) {
        p.use();
        uploadMatrix(p.uniform("u_viewProjection"), camera.projection * camera.view);
        glUniform3f(p.uniform("u_cameraPosition"), camera.position.x, camera.position.y, camera.position.z);
        glUniform4f(p.uniform("u_fog"), static_cast<float>(fogMode()), RenderSettings::fogDensity(),
                    RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
        if (!lit) return;
        const Color ambient = RenderSettings::ambientLight();
        glUniform3f(p.uniform("u_ambient"), ambient.r, ambient.g, ambient.b);
        uploadMatrix(p.uniform("u_shadowMatrix"), shadowTextureSpace(shadow.viewProjection));
        glUniform1f(p.uniform("u_shadowTexel"), 1.0f / static_cast<float>(shadowMap_.size()));
        setLights(p, camera.lights, shadow);
    }

    // The view's light table, which every copy drawn in it picks its lights from.
    void setLights(GlProgram& p, const std::vector<const Light*>& lights, const ShadowPlan& shadow) {
        float position[kMaxLightsPerView * 4] = {}, colour[kMaxLightsPerView * 4] = {},
                                           spot[kMaxLightsPerView * 4] = {};
        shadowSlot_ = -1;
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const Light& light = *lights[i];
            const Vector3 forward = light.transform().forward();
            const Vector3 p = light.lightType() == LightType::Directional ? -forward : light.transform().position();
            const float kind = static_cast<float>(light.lightType());
            const Color c = light.color() * light.intensity();
            const float values[3][4] = {
                {p.x, p.y, p.z, kind},
                {c.r, c.g, c.b, light.range()},
                {forward.x, forward.y, forward.z, std::cos(light.spotAngle() * 0.5f * mathf::deg2Rad)}};
            for (int k = 0; k < 4; ++k) {
                position[i * 4 + k] = values[0][k];
                colour[i * 4 + k] = values[1][k];
                spot[i * 4 + k] = values[2][k];
            }
            if (&light == shadow.light) shadowSlot_ = static_cast<int>(i);
        }
        glUniform4fv(p.uniform("u_lightPosition"), kMaxLightsPerView, position);
        glUniform4fv(p.uniform("u_lightColor"), kMaxLightsPerView, colour);
        glUniform4fv(p.uniform("u_spot"), kMaxLightsPerView, spot);
    }

    // The batch's copies with the bound program `p`: of one mesh, or of its parts.
    void draw(const Batch& b, const std::vector<const Light*>& table, GlProgram& p) {
        if (b.parts.empty())
            meshes_.draw(*b.mesh, instancesOf(b, table));
        else
            parts_.draw(b.parts, b.partOf, instancesOf(b, table), p.uniform("u_partCount"));
    }

    // The batch's copies for the GPU; their lights as places in `table`.
    const std::vector<GlInstance>& instancesOf(const Batch& b, const std::vector<const Light*>& table) {
        instances_.clear();
        for (std::size_t i = 0; i < b.models.size(); ++i) {
            GlInstance& copy = instances_.emplace_back();
            copy.model = b.models[i];
            const LightSet& lights = b.lights[i];
            for (int k = 0; k < kMaxLightsPerObject; ++k)
                copy.lights[k] =
                    k < lights.count
                        ? static_cast<float>(std::find(table.begin(), table.end(), lights.lights[k]) - table.begin())
                        : -1.0f;
        }
        return instances_;
    }

    void drawSurface(const Batch& b, const CameraPlan& camera, GlProgram*& bound) {
        const Material& m = *b.material;
        const bool lit = m.shader() == ShaderKind::Lit || m.shader() == ShaderKind::Decal;
        const bool parts = !b.parts.empty();
        GlProgram& p = lit ? litFor(b.mostLights, m.roughness() < 1, parts, camera) : unlit_[parts];
        if (bound != &p) {
            p.use();
            bound = &p;
        }
        Color colour = m.color();
        if (m.transparent()) colour = colour * m.getColor("_TintColor");
        uploadColor(p.uniform("u_color"), colour);
        const Color fog = m.shader() == ShaderKind::Additive ? Color::black() : RenderSettings::fogColor();
        glUniform3f(p.uniform("u_fogColor"), fog.r, fog.g, fog.b);
        glUniform4f(p.uniform("u_uvTransform"), m.textureScale().x, m.textureScale().y, m.textureOffset().x,
                    m.textureOffset().y);
        textures_.bind(*m.texture(), kTextureUnit);
        if (lit) {
            glUniform2f(p.uniform("u_surface"), m.roughness(), m.metalness());
            glUniform1i(p.uniform("u_shadowLight"), b.receiveShadows ? shadowSlot_ : -1);
        }
        draw(b, camera.lights, p);
    }

    void drawParticles(const Batch& b, GlProgram*& bound) {
        const Material& m = *b.material;
        if (bound != &particles_) {
            particles_.use();
            bound = &particles_;
        }
        uploadColor(particles_.uniform("u_color"), m.color() * m.getColor("_TintColor"));
        const Color fog = m.shader() == ShaderKind::Additive ? Color::black() : RenderSettings::fogColor();
        glUniform3f(particles_.uniform("u_fogColor"), fog.r, fog.g, fog.b);
        textures_.bind(*m.texture(), kTextureUnit);
        billboards_.draw(b.billboards);
    }

    void drawSky(const CameraPlan& camera) {
        const Material& m = *camera.sky;
        Matrix4x4 rotationOnly = camera.view;
        // With the camera's translation removed, the sky turns with the view but never comes
        // nearer.
        rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0;
        sky_.use();
        uploadMatrix(sky_.uniform("u_inverseViewProjection"), (camera.projection * rotationOnly).inverse());
        uploadColor(sky_.uniform("u_color"), m.color() * m.getColor("_Tint"));
        glUniform1f(sky_.uniform("u_rotation"), m.getFloat("_Rotation") * mathf::deg2Rad);
        textures_.bind(*m.texture(), kTextureUnit);
        // LEQUAL lets fragments at exactly the cleared depth pass, which LESS would reject.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // LESS is put back for the later passes. Depth writes and culling stay off, which the
        // blended passes ask for anyway.
        glDepthFunc(GL_LESS);
    }

    // Without effects the target must be bound already: execute binds it before the first camera,
    // and applyEffects ends with its last pass on the target, ready for the next one.
    void drawCamera(const CameraPlan& camera, const ShadowPlan& shadow) {
        if (camera.effects.empty()) {
            drawView(camera, shadow, camera.x, camera.y);
            return;
        }
        effects_.beginView(camera, target_.framebuffer());
        drawView(camera, shadow, 0, 0);
        effects_.applyEffects(camera, target_.framebuffer());
    }

    // The camera's view with its bottom left corner at (x, y) of the bound framebuffer.
    void drawView(const CameraPlan& camera, const ShadowPlan& shadow, int x, int y) {
        glViewport(x, y, camera.width, camera.height);
        clear(camera, x, y);
        shadowMap_.bindForSampling(kShadowUnit);
        litReady_ = {};
        for (bool parts : {false, true}) setCameraUniforms(unlit_[parts], false, camera, shadow);
        setCameraUniforms(particles_, false, camera, shadow);
        // The view's rows are the camera's axes in the world: what particle quads turn to face.
        glUniform3f(particles_.uniform("u_cameraRight"), camera.view(0, 0), camera.view(0, 1), camera.view(0, 2));
        glUniform3f(particles_.uniform("u_cameraUp"), camera.view(1, 0), camera.view(1, 1), camera.view(1, 2));
        GlProgram* bound = &particles_;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        if (countFragments_) glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery());
        for (const Batch& b : camera.opaque) drawSurface(b, camera, bound);
        if (countFragments_) {
            glEndQuery(GL_SAMPLES_PASSED);
            GLuint64 passed = 0;
            glGetQueryObjectui64v(fragmentQuery(), GL_QUERY_RESULT, &passed);
            opaqueFragments_ += static_cast<std::int64_t>(passed);
        }
        if (camera.sky) {
            drawSky(camera);
            bound = nullptr;
        }

        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);  // towards the camera: a decal on a wall wins the depth test against it
        for (const Batch& b : camera.decals) drawSurface(b, camera, bound);
        glDisable(GL_POLYGON_OFFSET_FILL);

        for (const Batch& b : camera.transparent) {
            const bool additive = b.material->shader() == ShaderKind::Additive;
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (b.particles)
                drawParticles(b, bound);
            else
                drawSurface(b, camera, bound);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // The lit shader for a batch whose copies have at most `lights` lights, with this view's
    // uniforms: the software renderer runs every pass of the lights loop for every pixel, so
    // a batch lit by the sun alone must not pay for lamps another batch has.
    GlProgram& litFor(int lights, bool highlights, bool parts, const CameraPlan& camera) {
        GlProgram*& ready = litReady_[static_cast<std::size_t>(lights)][highlights][parts];
        if (!ready) {
            ready = &litVariant(litKey(lights, highlights, parts, camera));
            setCameraUniforms(*ready, true, camera, *shadowPlan_);
        }
        return *ready;
    }

    // What the lit shader is built for: as many lights as a batch's copies have, shadow
    // sampling only while there is a shadow map, the sun at a fixed place when the view has
    // one, highlights only for surfaces that are not fully rough, the scene's fog mode; for
    // single meshes or for parts.
    struct LitVariant {
        int lights;
        bool shadows, softShadows, sunFirst, highlights;
        int fogMode;
        bool parts;
        auto operator<=>(const LitVariant&) const = default;
    };

    LitVariant litKey(int lights, bool highlights, bool parts, const CameraPlan& camera) const {
        return {
            lights, shadowPlan_->light != nullptr, softShadows_, camera.sunFirst && lights > 0, highlights, fogMode(),
            parts};
    }

    // Built on first use.
    GlProgram& litVariant(const LitVariant& v) {
        auto& slot = litVariants_[v];
        if (slot) return *slot;
        slot = std::make_unique<GlProgram>();
        const std::string surface = std::string(shaders::kFog) + std::string(shaders::kSurfaceFragment);
        const std::string vertex = std::string(shaders::kCopyInput) + std::string(shaders::kSurfaceVertex);
        const auto flag = [](bool on) { return on ? "1" : "0"; };
        const std::string defines =
            "#define LIT 1\n#define MAX_LIGHTS " + std::to_string(v.lights) + "\n#define VIEW_LIGHTS " +
            std::to_string(kMaxLightsPerView) + "\n#define SHADOWS " + flag(v.shadows) + "\n#define SOFT_SHADOWS " +
            flag(v.softShadows) + "\n#define SUN " + flag(v.sunFirst) + "\n#define HIGHLIGHTS " + flag(v.highlights) +
            "\n#define FOG_MODE " + std::to_string(v.fogMode) + "\n" + copyDefines(v.parts);
        std::string error;
        if (!slot->build(vertex, surface, defines, error)) throw std::runtime_error("renderer shaders: " + error);
        if (v.parts) slot->bindBlock("Parts", kPartsBinding);
        slot->use();
        glUniform1i(slot->uniform("u_texture"), kTextureUnit);
        glUniform1i(slot->uniform("u_shadowMap"), kShadowUnit);
        return *slot;
    }

    GLuint fragmentQuery() {
        if (!query_) glGenQueries(1, &query_);
        return query_;
    }

    std::map<LitVariant, std::unique_ptr<GlProgram>> litVariants_;
    bool softShadows_ = false;
    const ShadowPlan* shadowPlan_ = nullptr;  // this frame's, while its views are drawn
    GLuint query_ = 0;
    bool countFragments_ = false;
    std::int64_t opaqueFragments_ = 0;
    // This view's lit programs with their uniforms set: by light count, matte or with highlights,
    // for single meshes or for parts.
    std::array<std::array<std::array<GlProgram*, 2>, 2>, kMaxLightsPerObject + 1> litReady_{};
    int shadowSlot_ = -1;                // the shadow map's light in this view's table, -1 none
    std::vector<GlInstance> instances_;  // the batch being drawn, kept for its storage
    GlProgram unlit_[2], depth_[2];      // for single meshes and for parts
    GlProgram sky_, particles_;
    GlMeshes meshes_;
    GlPartMeshes parts_;
    GlBillboards billboards_;
    GlTextures textures_;
    GlShadowMap shadowMap_;
    GlSceneTarget target_;
    GlImageEffects effects_;
    GlAntiAliasing antiAliasing_;
    GLuint emptyVao_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeGlBackend() { return std::make_unique<GlBackend>(); }

}  // namespace engine::render_detail
