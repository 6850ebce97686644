#include "engine/render/internal/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/math/mathf.h"
#include "engine/render/internal/frustum.h"
#include "engine/render/internal/registry.h"
#include "engine/render/internal/static_batches.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"

namespace engine::render_detail {
namespace {

const Matrix4x4 kWorldSpace = Matrix4x4::identity();

// One renderer, or a combined chunk of the level drawn as one.
struct Visible {
    const Mesh* mesh;
    const Material* material;
    Bounds bounds;
    Matrix4x4 model;
    int layer;
    bool castShadows, receiveShadows;
    const MeshRenderer* renderer;                      // alone
    const std::vector<const MeshRenderer*>* combined;  // or a chunk's members

    void addRenderersTo(std::vector<const MeshRenderer*>& out) const {
        if (combined)
            out.insert(out.end(), combined->begin(), combined->end());
        else
            out.push_back(renderer);
    }
};

// Meshes whose simpler levels a frame may work out: each costs milliseconds (tens of them
// as a walk brings the level's trees and walls into view), so the rest draw in full until
// a later frame's turn.
constexpr int kDetailLevelsWorkedOutAFrame = 1;

// The simplest of `mesh`'s levels that strays at most `tolerance` (in its own units), or the
// mesh itself while its levels wait for their turn.
const Mesh& simplestWithin(const Mesh& mesh, float tolerance, int& workLeft) {
    if (!mesh.detailLevelsReady()) {
        if (workLeft == 0) return mesh;
        --workLeft;
    }
    return mesh.withinError(tolerance);
}

// `v` drawn with the simplest of its mesh's levels that strays at most `tolerance` world units.
Visible atDetail(const Visible& v, float tolerance, int& workLeft) {
    Visible drawn = v;
    drawn.mesh = &simplestWithin(*v.mesh, tolerance / v.model.largestScale(), workLeft);
    return drawn;
}

// What a view may leave out, in world units a metre away: a pixel of a view at least
// 720 lines high, so a smaller window draws the same triangles as a larger one.
float viewToleranceAtOneMetre(const Camera& camera, int viewportHeight) {
    constexpr int kReferenceLines = 720;
    const float span = 2 * std::tan(camera.fieldOfView() * mathf::deg2Rad * 0.5f);
    return span / static_cast<float>(std::max(viewportHeight, kReferenceLines));
}

// Directional lights first (they reach everything), then the nearest, brightest local ones.
LightSet pickLights(const Bounds& bounds, int cap) {
    struct Candidate {
        const Light* light;
        float score;
        std::size_t order;  // in the enabled list: equal scores keep it
    };
    static std::vector<Candidate> candidates;  // reused: this runs for every object in every view
    candidates.clear();
    const std::vector<Light*>& lights = enabled<Light>();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light* light = lights[i];
        if (light->intensity() <= 0) continue;
        if (light->lightType() == LightType::Directional) {
            candidates.push_back({light, 1e6f * light->intensity(), i});
            continue;
        }
        const Vector3 p = light->transform().position();
        const float distance = Vector3::distance(bounds.closestPoint(p), p);
        if (distance >= light->range()) continue;
        candidates.push_back({light, light->intensity() * (1 - distance / light->range()), i});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    LightSet set;
    set.count = std::min<int>({cap, kMaxLightsPerObject, static_cast<int>(candidates.size())});
    for (int i = 0; i < set.count; ++i) set.lights[i] = candidates[i].light;
    return set;
}

// With more lights about than a view's table holds, the view takes those that reach nearest
// its camera, directional ones first: a far lamp must never take the place of the muzzle flash
// beside the player. Empty when every light fits.
const std::vector<const Light*>& lightsNearestFirst(const Vector3& eye) {
    struct Reach {
        float distance;
        std::size_t order;  // in the enabled list: equal reaches keep it
    };
    static std::vector<Reach> reaches;  // reused: this runs for every view
    static std::vector<const Light*> chosen;
    reaches.clear();
    chosen.clear();
    const std::vector<Light*>& lights = enabled<Light>();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light* light = lights[i];
        if (light->intensity() <= 0) continue;
        const float distance =
            light->lightType() == LightType::Directional
                ? -1.0f
                : std::max(0.0f, Vector3::distance(eye, light->transform().position()) - light->range());
        reaches.push_back({distance, i});
    }
    if (reaches.size() <= static_cast<std::size_t>(kMaxLightsPerView)) return chosen;
    std::sort(reaches.begin(), reaches.end(), [](const Reach& a, const Reach& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (int i = 0; i < kMaxLightsPerView; ++i) chosen.push_back(lights[reaches[static_cast<std::size_t>(i)].order]);
    return chosen;
}

// Keeps the lights of `set` that the view's table has or can take (among `allowed`, when given);
// the table grows by them.
void admitToView(LightSet& set, std::vector<const Light*>& table, const std::vector<const Light*>& allowed) {
    int kept = 0;
    for (int i = 0; i < set.count; ++i) {
        const Light* light = set.lights[i];
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), light) == allowed.end()) continue;
        const bool listed = std::find(table.begin(), table.end(), light) != table.end();
        if (!listed && table.size() == static_cast<std::size_t>(kMaxLightsPerView)) continue;
        if (!listed) table.push_back(light);
        set.lights[kept++] = light;
    }
    for (int i = kept; i < set.count; ++i) set.lights[i] = nullptr;
    set.count = kept;
}

void addCopy(Batch& b, const Visible& v, const LightSet& lights) {
    b.models.push_back(v.model);
    b.lights.push_back(lights);
    b.mostLights = std::max(b.mostLights, lights.count);
    v.addRenderersTo(b.renderers);
}

Batch& startBatch(RecycledList<Batch>& batches, const Visible& v, const Material* material, const LightSet& lights,
                  bool receiveShadows) {
    Batch& b = batches.add();
    b.mesh = v.mesh;
    b.material = material;
    b.receiveShadows = receiveShadows;
    addCopy(b, v, lights);
    b.sequence = static_cast<int>(batches.size());
    return b;
}

// Batches keep the order their first member was met in, so frames are repeatable.
// Returns the batch `v` joined.
Batch& addToBatches(RecycledList<Batch>& batches, const Visible& v, const Material* material, const LightSet& lights,
                    bool receiveShadows, bool instancing) {
    if (instancing)
        for (Batch& b : batches)
            if (b.mesh == v.mesh && b.material == material && b.receiveShadows == receiveShadows) {
                addCopy(b, v, lights);
                return b;
            }
    return startBatch(batches, v, material, lights, receiveShadows);
}

bool mayBePart(const Batch& b) {
    return b.mesh && !b.renderers.empty() && b.mesh->vertices().size() <= kMaxPartVertices;
}

// Batches of small meshes that share a material become one batch of parts, as long
// as its copies fit one call. A call draws every part as often as the most copied one
// (the rest fold away unseen), so only parts with about as many copies join: the
// pieces of several copies of one model. `surfaceOf` gives the material a batch is grouped by.
template <class SurfaceOf>
void groupParts(RecycledList<Batch>& batches, SurfaceOf surfaceOf) {
    static std::vector<std::size_t> members;  // reused: every pass of every frame
    for (std::size_t i = 0; i < batches.size(); ++i) {
        Batch& first = batches[i];
        if (!mayBePart(first)) continue;
        members.clear();
        members.push_back(i);
        std::size_t mostCopies = first.models.size(), fewestCopies = mostCopies;
        for (std::size_t j = i + 1; j < batches.size(); ++j) {
            const Batch& b = batches[j];
            if (!mayBePart(b) || b.material != first.material || b.receiveShadows != first.receiveShadows ||
                surfaceOf(b) != surfaceOf(first))
                continue;
            const std::size_t most = std::max(mostCopies, b.models.size());
            const std::size_t fewest = std::min(fewestCopies, b.models.size());
            if ((members.size() + 1) * most > kMaxPartCopies || 4 * fewest < 3 * most) continue;
            members.push_back(j);
            mostCopies = most;
            fewestCopies = fewest;
        }
        if (members.size() < 2) continue;
        // Parts in serial order, so the same meshes make the same call every frame.
        std::sort(members.begin(), members.end(),
                  [&](std::size_t a, std::size_t b) { return batches[a].mesh->serial() < batches[b].mesh->serial(); });
        for (std::size_t m : members) first.parts.push_back(batches[m].mesh);
        const auto place = [&](const Mesh* mesh) {
            return static_cast<std::uint16_t>(std::find(first.parts.begin(), first.parts.end(), mesh) -
                                              first.parts.begin());
        };
        first.partOf.assign(first.models.size(), place(first.mesh));
        first.mesh = nullptr;
        for (std::size_t m : members) {
            Batch& b = batches[m];
            if (&b == &first) continue;
            first.partOf.insert(first.partOf.end(), b.models.size(), place(b.mesh));
            first.models.insert(first.models.end(), b.models.begin(), b.models.end());
            first.lights.insert(first.lights.end(), b.lights.begin(), b.lights.end());
            first.mostLights = std::max(first.mostLights, b.mostLights);
            first.renderers.insert(first.renderers.end(), b.renderers.begin(), b.renderers.end());
            first.distance = std::min(first.distance, b.distance);
            b.mesh = nullptr;
            b.models.clear();  // taken in: dropped below
        }
    }
    batches.keepIf([](const Batch& b) { return !b.models.empty(); });
}

// Farther first, or nearer first; at equal depth, the one met first.
bool fartherFirst(const Batch& a, const Batch& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
}
bool nearerFirst(const Batch& a, const Batch& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
}

// A particle system's live particles as billboards, farthest first.
void addBillboards(RecycledList<Batch>& transparent, const ParticleSystem& system, const Matrix4x4& view, float depth) {
    Batch& batch = transparent.add();
    batch.material = &system.drawnMaterial();
    batch.particles = &system;
    batch.distance = depth;
    batch.sequence = static_cast<int>(transparent.size());
    struct Placed {
        float depth;
        std::size_t order;  // in the system: equal depths keep it
        Billboard billboard;
    };
    static std::vector<Placed> sorted;  // reused: every system in every view
    sorted.clear();
    for (const Particle& p : system.particles()) {
        const Vector3 at = system.worldPosition(p);
        sorted.push_back(
            {view.multiplyPoint3x4(at).z, sorted.size(), {at, system.currentSize(p), system.currentColor(p)}});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Placed& a, const Placed& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Placed& p : sorted) batch.billboards.push_back(p.billboard);
}

// Refills `out` with what may be drawn this frame.
void gatherDrawable(const StaticBatches& statics, std::vector<Visible>& out) {
    out.clear();
    // A chunk's shadow is its region's caster mesh.
    for (const StaticChunk& c : statics.chunks())
        out.push_back({c.mesh.get(), c.material.get(), c.mesh->bounds(), kWorldSpace, c.layer, false, c.receiveShadows,
                       nullptr, &c.renderers});
    for (const MeshRenderer* r : enabled<MeshRenderer>()) {
        const MeshFilter* filter = r->meshFilter();
        if (!filter || statics.contains(r)) continue;
        const Vector3 stretch = filter->drawnScale();
        const Matrix4x4& world = r->transform().localToWorldMatrix();
        out.push_back({&filter->drawnMesh(), &r->drawnMaterial(), r->worldBounds(),
                       stretch == Vector3::one() ? world : world * Matrix4x4::scale(stretch), r->object().layer(),
                       r->castShadows(), r->receiveShadows(), r, nullptr});
    }
}

// Lowest depth first; at equal depth, the one enabled first.
void camerasInDrawOrder(std::vector<const Camera*>& out) {
    out.assign(enabled<Camera>().begin(), enabled<Camera>().end());
    static std::vector<std::size_t> order;
    order.clear();
    for (std::size_t i = 0; i < out.size(); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return out[a]->depth() != out[b]->depth() ? out[a]->depth() < out[b]->depth() : a < b;
    });
    static std::vector<const Camera*> sorted;
    sorted.clear();
    for (std::size_t i : order) sorted.push_back(out[i]);
    out.swap(sorted);
}

// A camera's rectangle of the 3D target, in pixels.
struct Viewport {
    int x, y, width, height;
};

Viewport viewportOf(const Camera& camera, const FramePlan& frame) {
    const ViewportRect r = camera.rect();
    return {static_cast<int>(std::lround(r.x * frame.targetWidth)),
            static_cast<int>(std::lround(r.y * frame.targetHeight)),
            std::max(1, static_cast<int>(std::lround(r.width * frame.targetWidth))),
            std::max(1, static_cast<int>(std::lround(r.height * frame.targetHeight)))};
}

Matrix4x4 projectionOf(const Camera& camera, const Viewport& v) {
    return Matrix4x4::perspective(camera.fieldOfView(), static_cast<float>(v.width) / static_cast<float>(v.height),
                                  camera.nearClipPlane(), camera.farClipPlane());
}

// The space a caster's shadow passes through: its bounds drawn out along the light,
// down to `ground` (or `reach` metres, for a light that does not shine downwards).
Bounds shadowPath(const Bounds& caster, const Vector3& along, float ground, float reach) {
    const float length = along.y < -1e-3f ? std::clamp((caster.max().y - ground) / -along.y, 0.0f, reach) : reach;
    Bounds path = caster;
    path.encapsulate(Bounds{caster.center + along * length, caster.extents});
    return path;
}

// A light-space box around the part of the view shadows cover, snapped to whole
// texels so the shadow edges do not crawl as the camera moves. Only casters whose
// shadow can fall on something the viewer sees are drawn into it.
void planShadow(FramePlan& frame, const Camera* viewer, const std::vector<Visible>& all, const StaticBatches& statics,
                bool instancing, int& workLeft) {
    ShadowPlan& plan = frame.shadow;
    plan.light = nullptr;
    plan.size = 0;
    plan.viewProjection = Matrix4x4::identity();
    plan.casters.clear();
    if (!viewer || !QualitySettings::shadows()) return;
    for (const Light* light : enabled<Light>())
        if (light->lightType() == LightType::Directional && light->shadows() && light->intensity() > 0) {
            plan.light = light;
            break;
        }
    if (!plan.light) return;
    plan.size = QualitySettings::shadowMapSize();
    const float radius = QualitySettings::shadowDistance() * 0.5f;
    const Quaternion rotation = plan.light->transform().rotation();
    Vector3 centre = viewer->transform().position() + viewer->transform().forward() * radius;
    const Vector3 local = rotation.inverse() * centre;
    const float texel = 2 * radius / static_cast<float>(plan.size);
    centre = rotation * Vector3{std::floor(local.x / texel) * texel, std::floor(local.y / texel) * texel, local.z};
    const float depthReach = radius + 100;  // casters behind the covered box still throw shadows into it
    const Matrix4x4 view = Matrix4x4::trs(centre, rotation, Vector3::one()).inverse();
    plan.viewProjection = Matrix4x4::orthographic(-radius, radius, -radius, radius, -depthReach, radius) * view;
    const Frustum frustum(plan.viewProjection);
    const Viewport seenThrough = viewportOf(*viewer, frame);
    const Frustum seen(projectionOf(*viewer, seenThrough) * viewer->worldToCameraMatrix());
    float ground = std::numeric_limits<float>::max();  // nothing the viewer sees lies lower
    for (const Visible& v : all) ground = std::min(ground, v.bounds.min().y);
    const Vector3 along = plan.light->transform().forward();
    const auto casts = [&](const Bounds& b) {
        return frustum.overlaps(b) && seen.overlaps(shadowPath(b, along, ground, depthReach + radius));
    };
    // A shadow's outline is as sharp as the map's texels, and lies about as far from the eye as
    // its caster: it may stray half a texel, or as far as the caster itself may where it stands.
    const Vector3 eye = viewer->transform().position();
    const float perMetre = viewToleranceAtOneMetre(*viewer, seenThrough.height);
    const auto tolerance = [&](const Bounds& b) {
        return std::max(texel * 0.5f, Vector3::distance(b.closestPoint(eye), eye) * perMetre);
    };
    for (const Visible& v : all) {
        const ShaderKind kind = v.material->shader();
        if (!v.castShadows || v.material->transparent() || kind == ShaderKind::Sky || kind == ShaderKind::Decal)
            continue;
        if (!casts(v.bounds)) continue;
        // The depth pass ignores materials and lights: only the mesh splits batches.
        addToBatches(plan.casters, atDetail(v, tolerance(v.bounds), workLeft), nullptr, {}, false, instancing);
    }
    static const std::vector<const MeshRenderer*> kNoRenderers;
    for (const CasterChunk& c : statics.casters())
        if (casts(c.mesh->bounds()))
            addToBatches(plan.casters,
                         {&simplestWithin(*c.mesh, tolerance(c.mesh->bounds()), workLeft), nullptr, c.mesh->bounds(),
                          kWorldSpace, 0, true, false, nullptr, &kNoRenderers},
                         nullptr, {}, false, instancing);
    // The depth pass has no material; grouping by the renderers' keeps a model's parts together.
    if (instancing) groupParts(plan.casters, [](const Batch& b) { return &b.renderers.front()->drawnMaterial(); });
}

}  // namespace

std::int64_t Batch::triangles() const {
    if (particles) return 2 * static_cast<std::int64_t>(billboards.size());
    if (mesh) return static_cast<std::int64_t>(mesh->triangleCount() * models.size());
    std::int64_t sum = 0;
    for (std::uint16_t part : partOf) sum += static_cast<std::int64_t>(parts[part]->triangleCount());
    return sum;
}

void Batch::recycle() {
    mesh = nullptr;
    material = nullptr;
    receiveShadows = true;
    models.clear();
    lights.clear();
    mostLights = 0;
    parts.clear();
    partOf.clear();
    renderers.clear();
    particles = nullptr;
    billboards.clear();
    distance = 0;
    sequence = 0;
}

void CameraPlan::recycle() {
    lights.clear();
    opaque.clear();
    decals.clear();
    transparent.clear();
    effects.clear();
}

void planFrame(FramePlan& frame, int windowWidth, int windowHeight, bool instancing, const StaticBatches& statics) {
    frame.windowWidth = windowWidth;
    frame.windowHeight = windowHeight;
    const float scale = QualitySettings::effectiveRenderScale();
    frame.targetWidth = std::max(1, static_cast<int>(std::lround(windowWidth * scale)));
    frame.targetHeight = std::max(1, static_cast<int>(std::lround(windowHeight * scale)));
    frame.antiAliasing = QualitySettings::antiAliasing();
    frame.softShadows = QualitySettings::softShadows();
    frame.maxLightsPerObject = 0;
    frame.cameras.clear();

    static std::vector<Visible> all;  // reused, like the lists below: they are refilled every frame
    gatherDrawable(statics, all);
    static std::vector<const Camera*> cameras;
    camerasInDrawOrder(cameras);
    const Camera* shadowViewer = Camera::main() ? Camera::main() : (cameras.empty() ? nullptr : cameras.front());
    int workLeft = kDetailLevelsWorkedOutAFrame;
    planShadow(frame, shadowViewer, all, statics, instancing, workLeft);
    const int lightCap = std::clamp(QualitySettings::pixelLightCount(), 1, kMaxLightsPerObject);
    frame.lightCap = lightCap;
    const Material* sky = RenderSettings::skybox().get();

    for (const Camera* camera : cameras) {
        CameraPlan& plan = frame.cameras.add();
        plan.camera = camera;
        const Viewport viewport = viewportOf(*camera, frame);
        plan.x = viewport.x;
        plan.y = viewport.y;
        plan.width = viewport.width;
        plan.height = viewport.height;
        plan.view = camera->worldToCameraMatrix();
        plan.projection = projectionOf(*camera, viewport);
        plan.position = camera->transform().position();
        plan.clear = camera->clearFlags();
        plan.background = camera->backgroundColor();
        plan.sky = plan.clear == CameraClear::Skybox ? sky : nullptr;
        for (const ImageEffect* effect : camera->imageEffects()) {
            EffectPass& pass = plan.effects.add();
            pass.effect = effect;
            effect->parameters(pass.parameters);
        }

        const Frustum frustum(plan.projection * plan.view);
        const float toleranceAtOneMetre = viewToleranceAtOneMetre(*camera, viewport.height);
        const std::vector<const Light*>& viewLights = lightsNearestFirst(plan.position);
        for (const Visible& v : all) {
            if (!camera->seesLayer(v.layer) || !frustum.overlaps(v.bounds)) continue;
            if (v.material->transparent()) {
                Batch& b = startBatch(plan.transparent, v, v.material, {}, false);
                b.distance = plan.view.multiplyPoint3x4(v.bounds.center).z;
                continue;
            }
            const bool lit = v.material->shader() == ShaderKind::Lit || v.material->shader() == ShaderKind::Decal;
            LightSet lights = lit ? pickLights(v.bounds, lightCap) : LightSet{};
            admitToView(lights, plan.lights, viewLights);
            frame.maxLightsPerObject = std::max(frame.maxLightsPerObject, lights.count);
            const bool decal = v.material->shader() == ShaderKind::Decal;
            auto& pass = decal ? plan.decals : plan.opaque;
            const std::size_t before = pass.size();
            const float distance = Vector3::distance(v.bounds.closestPoint(plan.position), plan.position);
            Batch& joined = addToBatches(pass, atDetail(v, distance * toleranceAtOneMetre, workLeft), v.material,
                                         lights, v.receiveShadows, instancing);
            if (decal) continue;
            joined.distance = pass.size() > before ? distance : std::min(joined.distance, distance);
        }
        plan.sunFirst = !plan.lights.empty() && plan.lights.front()->lightType() == LightType::Directional;
        if (instancing) groupParts(plan.opaque, [](const Batch& b) { return b.material; });
        // Near to far, so the depth test rejects hidden pixels before they are shaded.
        plan.opaque.sort(nearerFirst);
        for (const ParticleSystem* system : enabled<ParticleSystem>()) {
            if (system->particleCount() == 0 || !camera->seesLayer(system->object().layer())) continue;
            const Bounds bounds = system->worldBounds();
            if (!frustum.overlaps(bounds)) continue;
            addBillboards(plan.transparent, *system, plan.view, plan.view.multiplyPoint3x4(bounds.center).z);
        }
        // One each, far to near, so nearer glass and smoke blend over what lies behind.
        plan.transparent.sort(fartherFirst);
    }
}

}  // namespace engine::render_detail
