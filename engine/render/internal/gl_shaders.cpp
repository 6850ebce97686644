// GLSL ES 3.00 bodies (no version line: the program adds it).
#include "engine/render/internal/gl_shaders.h"

namespace engine::render_detail::shaders {

// Goes ahead of the surface and particle fragment bodies, which call fogged() without declaring
// it; the surface one also takes u_cameraPosition from here. `keep` is the share of the surface's
// own colour that is left. Linear fog from 10 to 50 keeps (50 - 30) / 40 = 0.5 at distance 30; the
// clamp holds it at 1 before the start and 0 past the end, and the 1e-4 avoids a division by zero
// when both are equal. With density 0.1, exp and exp2 both keep about 0.37 at distance 10, but at
// 20 exp keeps 0.14 and exp2 only 0.02.
const std::string_view kFog = R"(
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 u_fogColor;
vec3 fogged(vec3 colour, vec3 world) {
#ifdef FOG_MODE
    // Fixed where the program is built for one mode: the software renderer would work out
    // every mode's falloff for every pixel.
    const float mode = float(FOG_MODE);
#else
    float mode = u_fog.x;
#endif
    if (mode < 0.5) return colour;
    float dist = length(world - u_cameraPosition);
    float keep = mode < 1.5 ? (u_fog.w - dist) / max(u_fog.w - u_fog.z, 1e-4)
               : mode < 2.5 ? exp(-u_fog.y * dist)
                            : exp(-(u_fog.y * dist) * (u_fog.y * dist));
    return mix(u_fogColor, colour, clamp(keep, 0.0, 1.0));
}
)";

// Each copy's model matrix and its lights (as places in the view's table).
const std::string_view kCopyInput = R"(
#if PARTS
layout(location = 8) in float a_part;
layout(std140) uniform Parts {
    vec4 u_copies[PART_VECTORS];  // instance by instance, part by part: four columns, then the lights
};
uniform int u_partCount;
int copySlot() { return (gl_InstanceID * u_partCount + int(a_part)) * 5; }
mat4 copyModel() {
    int s = copySlot();
    return mat4(u_copies[s], u_copies[s + 1], u_copies[s + 2], u_copies[s + 3]);
}
vec4 copyLights() { return u_copies[copySlot() + 4]; }
#else
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_lights;
mat4 copyModel() { return mat4(a_model0, a_model1, a_model2, a_model3); }
vec4 copyLights() { return a_lights; }
#endif
)";

const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#if LIT
flat out ivec4 v_lights;
#endif
void main() {
#if LIT
    v_lights = ivec4(copyLights());
#endif
    mat4 model = copyModel();
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // For rotation times scale, dividing by the squared scale gives the inverse transpose.
    mat3 linear = mat3(model);
    vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    v_normal = linear * (a_normal / squaredScale);
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProjection * world;
}
)";

// Sums diffuse light and highlight over the copy's lights, then applies fog; alpha skips both. The
// loop stops at the first -1, so a copy's lights must be packed to the front. A lamp fades to zero
// at its range: at half of it, reach is (1 - 0.25) squared, about 0.56. A spot whose half angle
// has cosine 0.8 fades in between 0.8 and 0.85. Roughness 0.5 gives gloss 0.5 and power 2^6 = 64.
// Metalness removes the diffuse share and tints the highlight with the base colour. Points outside
// the shadow map count as lit.
const std::string_view kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
#if LIT
uniform vec3 u_ambient;
// The view's lights; each copy picks its own out of them.
uniform vec4 u_lightPosition[VIEW_LIGHTS];  // w: 0 directional (xyz towards the light), 1 point, 2 spot
uniform vec4 u_lightColor[VIEW_LIGHTS];     // colour times intensity; a: range
uniform vec4 u_spot[VIEW_LIGHTS];           // xyz: the spot's direction; w: cos of its half angle
flat in ivec4 v_lights;                     // this copy's, as places in the table; -1 past the last
uniform vec2 u_surface;                     // roughness, metalness
uniform int u_shadowLight;                  // place of the light the shadow map belongs to, -1 none
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;

#if SHADOWS
// World to the map's texture coordinates and depth, the bias against a surface shadowing
// itself taken in: the light's projection is orthographic, so nothing is left to divide.
uniform mat4 u_shadowMatrix;
float shadowFactor() {
    // From the interpolated world position: a software renderer's vertex stage runs on
    // the drawing thread, its pixels on others, so work moved here is off the frame's path.
    vec3 p = (u_shadowMatrix * vec4(v_world, 1.0)).xyz;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
#if SOFT_SHADOWS
    float lit = 0.0;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, p.z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * u_shadowTexel, p.z));
    return lit * 0.25;
#else
    return texture(u_shadowMap, p);  // one filtered compare: the four texels around, weighted
#endif
}
#endif
#endif

#if LIT
// One light's diffuse share and Blinn-Phong highlight; `received` is its colour where it reaches.
void addLight(vec3 l, vec3 received, vec3 n, vec3 view, float power, float gloss, inout vec3 light, inout vec3 shine) {
    received *= max(dot(n, l), 0.0);
    light += received;
#if HIGHLIGHTS
    shine += received * pow(max(dot(n, normalize(l + view)), 0.0), power) * gloss * (power + 8.0) / 8.0;
#endif
}
#endif

void main() {
    vec4 base = texture(u_texture, v_uv) * u_color;
    vec3 colour = base.rgb;
#if LIT
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    // A Blinn-Phong highlight that sharpens as roughness falls; fully rough adds nothing (and a
    // program for matte surfaces leaves it out).
    float gloss = 1.0 - u_surface.x;
    float power = exp2(1.0 + 10.0 * gloss);
    vec3 specular = mix(vec3(0.04), base.rgb, u_surface.y);
    vec3 view = normalize(u_cameraPosition - v_world);
    vec3 light = u_ambient;
    vec3 shine = u_ambient * gloss;
#if SHADOWS
    // Once, before the lights: a software renderer runs a branch's body for every pixel of a
    // block whichever way each goes, so a lookup inside the loop would cost one per light.
    float shadow = shadowFactor();
#endif
#if SUN
    // Every copy's first light is the view's first, the sun: read from a place known here
    // (the software renderer gathers a place that varies pixel by pixel), without a lamp's falloff.
    float sunReach = 1.0;
#if SHADOWS
    if (u_shadowLight == 0) sunReach = shadow;
#endif
    addLight(u_lightPosition[0].xyz, u_lightColor[0].rgb * sunReach, n, view, power, gloss, light, shine);
    const int kFirstLamp = 1;
#else
    const int kFirstLamp = 0;
#endif
    for (int i = kFirstLamp; i < MAX_LIGHTS; ++i) {
        int k = v_lights[i];
        if (k < 0) break;
        vec4 lp = u_lightPosition[k];
        vec3 l = lp.xyz;
        float reach = 1.0;
        if (lp.w > 0.5) {
            vec3 d = lp.xyz - v_world;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = dist / u_lightColor[k].a;
            reach = clamp(1.0 - r * r, 0.0, 1.0);
            reach *= reach;
            if (lp.w > 1.5) {
                float c = dot(-l, u_spot[k].xyz);
                reach *= smoothstep(u_spot[k].w, mix(u_spot[k].w, 1.0, 0.25), c);
            }
        }
#if SHADOWS
        if (k == u_shadowLight) reach *= shadow;
#endif
        addLight(l, u_lightColor[k].rgb * reach, n, view, power, gloss, light, shine);
    }
    colour = colour * (1.0 - u_surface.y) * light + specular * shine;
#endif
    o_color = vec4(fogged(colour, v_world), base.a);
}
)";

// Also needs kCopyInput for copyModel(), but reads neither normals nor lights. The position goes
// through the model matrix first and then the view's, in the same order as in kSurfaceVertex; a
// change to how one places vertices belongs in the other too, or the depth would no longer match
// the surface.
const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (copyModel() * vec4(a_position, 1.0));  // two matrix-vector products, no matrix product
}
)";

// Depth is written without any help from the shader. As no colour output is declared, a colour
// attachment left writable would get undefined values.
const std::string_view kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole view at the far plane; each pixel looks up the
// panorama along its view direction, turned about the vertical by _Rotation.
const std::string_view kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    v_direction = far.xyz / far.w;
}
)";

// Maps a direction to longitude and latitude. Unrotated, +z gives (0.5, 0.5), the middle of the
// panorama, +x gives u = 0.75 and straight up gives v = 1; a quarter turn moves +z to u = 0.25.
// Level 0 is read explicitly because u jumps from 1 to 0 behind -z, and automatic mip selection
// would take that jump for a steep gradient and show a seam. The clamp keeps rounding in normalize
// from pushing asin out of its domain.
const std::string_view kSkyFragment = R"(
in vec3 v_direction;
out vec4 o_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_rotation;  // radians
void main() {
    vec3 d = normalize(v_direction);
    float c = cos(u_rotation), s = sin(u_rotation);
    d = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    o_color = vec4(textureLod(u_texture, uv, 0.0).rgb * u_color.rgb, 1.0);
}
)";

// A quad per particle, turned to face the camera: the corner comes per vertex,
// the particle's centre, size and colour per instance.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centreSize;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 world = a_centreSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_centreSize.w;
    v_world = world;
    v_uv = a_corner + 0.5;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Needs kFog ahead of it. The texture, the material's colour and the particle's own colour
// multiply, alpha included: 0.5 in the texture and 0.5 in the particle leave 0.25 under an opaque
// material colour. Fog changes only the colour, so a distant particle keeps its coverage when
// blended.
const std::string_view kParticleFragment = R"(
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color * v_color;
    o_color = vec4(fogged(base.rgb, v_world), base.a);
}
)";

// Takes no vertex attributes: four vertices drawn as a triangle strip are enough, though a core
// profile still wants a vertex array bound. Vertex 2 has low bit 0 and high bit 1, so it is corner
// (0, 1) and lands at (-1, 1), the top left. A fragment body linked with this one gets its place
// in the viewport from v_uv, 0 to 1 each way.
const std::string_view kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    // A strip of two triangles whose corners are the viewport's: (0,0), (1,0), (0,1), (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace engine::render_detail::shaders
