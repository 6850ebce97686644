// The weapons that are not guns: the knife, the bow and its arrow, the frag grenade.
#include <cmath>

#include "tools/models/builder.h"
#include "tools/models/recipes/parts.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

namespace {
using V2 = std::vector<Vector2>;
}  // namespace

ModelDoc knife() {
    ModelBuilder b(weaponAtlas());
    const int root = b.node("Knife");
    const int handle = b.node("Handle", root);
    V2 grip;
    // Nine rings, 0.0135 apart, run from z -0.06 to 0.048; the odd ones are wider, which gives the
    // grip its ridges. The profile stays off the axis, so the butt cap, ending at -0.06, and the
    // guard, starting at 0.046, are what meet its two ends.
    for (int i = 0; i <= 8; ++i) grip.push_back({i % 2 ? 0.0145f : 0.0135f, -0.06f + i * 0.0135f});
    grip.front().x = 0.011f, grip.back().x = 0.012f;
    b.add(handle, latheZ(grip, 0.0f, 10).scaled({0.75f, 1, 1}), "rubber");
    b.add(handle, latheZ({{0.0f, -0.072f}, {0.011f, -0.072f}, {0.0125f, -0.06f}, {0.0f, -0.06f}}, 0, 10), "steel",
          Finish::Metal);
    b.add(handle, block({0, 0.0f, 0.05f}, {0.018f, 0.05f, 0.008f}, 0.002f), "steel", Finish::Metal);  // guard
    // A clip-point blade, edge down, thin and chamfered to the edge.
    const int blade = b.node("Blade", root);
    // Starts at 0.054, the guard's front face (0.05 plus half of 0.008). The foremost point, z
    // 0.235 and y -0.004, is repeated in the Tip socket, so the two must change together.
    b.add(blade,
          side({{0.054f, 0.013f},
                {0.16f, 0.013f},
                {0.2f, 0.0f},
                {0.235f, -0.004f},
                {0.2f, -0.013f},
                {0.09f, -0.015f},
                {0.054f, -0.012f}},
               0.0045f, 0.0019f),
          "steel", Finish::Metal);
    b.socket("Tip", root, {0, -0.004f, 0.235f});
    return b.finish();
}

ModelDoc arrow() {
    ModelBuilder b(weaponAtlas());
    const int root = b.node("Arrow");
    const int shaft = b.node("Shaft", root);
    b.add(shaft, rodZ(0.0038f, -0.35f, 0.33f, 0.0f, 8), "dark_wood");
    b.add(shaft, latheZ({{0.0f, 0.32f}, {0.0075f, 0.33f}, {0.0f, 0.375f}}, 0.0f, 8), "steel", Finish::Metal);
    b.add(shaft, rodZ(0.0048f, -0.36f, -0.345f, 0.0f, 8), "fletching");  // nock
    // Three vanes at 0, 120 and 240 degrees round the shaft. Their inner edge is at 0.003, inside
    // the shaft's 0.0038 radius, so they stay joined to it after the turn.
    for (int i = 0; i < 3; ++i)
        b.add(shaft,
              side({{-0.34f, 0.003f}, {-0.24f, 0.003f}, {-0.26f, 0.016f}, {-0.33f, 0.02f}}, 0.0012f, 0.0)
                  .moved({}, Quaternion::euler(0, 0, 120.0f * i)),
              "fletching");
    b.socket("Tip", root, {0, 0, 0.375f});
    b.socket("Nock", root, {0, 0, -0.36f});
    return b.finish();
}

ModelDoc bow() {
    ModelBuilder b(weaponAtlas());
    const int root = b.node("Bow");
    const int riser = b.node("Riser", root);
    b.add(riser,
          side({{0.02f, -0.2f},
                {0.035f, -0.1f},
                {0.03f, -0.05f},
                {0.025f, 0.05f},
                {0.04f, 0.1f},
                {0.03f, 0.2f},
                {0.0f, 0.2f},
                {-0.01f, 0.06f},
                {-0.03f, 0.04f},
                {-0.03f, -0.04f},
                {-0.01f, -0.06f},
                {0.0f, -0.2f}},
               0.03f, 0.006f),
          "wood");
    b.add(riser, block({0, 0.0f, -0.02f}, {0.034f, 0.07f, 0.024f}, 0.006f), "rubber");  // grip wrap
    // Limbs sweep back from the riser and curl forward at the tips.
    const auto limbOutline = [](float sign) {
        // The front edge is gathered root to tip and the back edge is appended tip to root, which
        // makes one closed outline. With sign -1 the points run the other way round, so side() is
        // given both directions.
        V2 out, back;
        for (int i = 0; i <= 8; ++i) {
            // y runs from 0.19, inside the riser that ends at 0.2, to 0.63 where the string is
            // tied. z starts at 0.015, falls to about -0.019 near t = 0.78 and comes back to
            // -0.005: the fourth power is what curls the tip forward.
            const float t = i / 8.0f, y = sign * (0.19f + 0.44f * t);
            const float z = 0.015f - 0.11f * t * t + 0.09f * t * t * t * t, w = 0.02f - 0.012f * t;
            out.push_back({z + w / 2, y});
            back.push_back({z - w / 2, y});
        }
        out.insert(out.end(), back.rbegin(), back.rend());
        return out;
    };
    b.add(b.node("LimbUpper", root), side(limbOutline(1), 0.026f, 0.004f), "dark_wood");
    b.add(b.node("LimbLower", root), side(limbOutline(-1), 0.026f, 0.004f), "dark_wood");
    // The string between the tips through the nocking point; the draw pulls the nock back.
    const Vector3 top{0, 0.63f, -0.006f}, bottom{0, -0.63f, -0.006f}, nock{0, 0.0f, -0.09f};
    // The pivot is the nock, and the Nock socket hangs from this node rather than the root, so it
    // follows the string.
    const int string = b.node("String", root, nock);
    b.add(string, limbBetween(top, nock, 0.0017f, 0.0017f, 1, 6), "string");
    b.add(string, limbBetween(nock, bottom, 0.0017f, 0.0017f, 1, 6), "string");
    b.socket("Nock", string, {});
    // Matches arrow() moved 0.27 forward, apart from the fletching, which moves 0.26. The tail
    // meets the string at -0.09 and the point is at 0.645, where the Muzzle socket also is.
    const int arrowRest = b.node("Arrow", root, {0, 0.0f, 0.27f});
    b.add(arrowRest, rodZ(0.0038f, -0.09f, 0.6f, 0.0f, 8), "dark_wood");
    b.add(arrowRest, latheZ({{0.0f, 0.59f}, {0.0075f, 0.6f}, {0.0f, 0.645f}}, 0.0f, 8), "steel", Finish::Metal);
    for (int i = 0; i < 3; ++i)
        b.add(arrowRest,
              side({{-0.08f, 0.003f}, {0.02f, 0.003f}, {0.0f, 0.016f}, {-0.07f, 0.02f}}, 0.0012f, 0.0)
                  .moved({}, Quaternion::euler(0, 0, 120.0f * i)),
              "fletching");
    b.socket("Muzzle", root, {0, 0, 0.645f});
    b.socket("Sight", root, {0, 0.03f, 0.0f});
    return b.finish();
}

ModelDoc fragGrenade() {
    ModelBuilder b(weaponAtlas());
    const int root = b.node("FragGrenade");
    const int body = b.node("Body", root);
    V2 profile{{0.0f, -0.045f}};
    for (int i = 1; i < 12; ++i) {  // the segmented egg: grooves every few millimetres
        // The poles are placed by hand, so i runs from 1 to 11. Even rings shrink to 0.93: i = 6
        // gives 0.0288, while its neighbours keep 0.0301. Both end rings are odd and come to
        // 0.011, the same radius as the neck above.
        const float a = -1.45f + 2.9f * i / 12.0f, r = 0.031f * std::cos(a) * (i % 2 ? 1.0f : 0.93f);
        profile.push_back({r, 0.042f * std::sin(a)});
    }
    profile.push_back({0.011f, 0.043f});
    profile.push_back({0.0f, 0.043f});
    b.add(body, lathe(profile, 14), "olive");
    const int fuse = b.node("Fuse", root, {0, 0.05f, 0});
    b.add(fuse, cylinder(0.011f, 0.02f, 12, 0.002f).moved({0, 0.052f, 0}), "steel", Finish::Metal);
    // The spoon down the side, released when thrown.
    const int lever = b.node("Lever", root, {0, 0.06f, 0.012f});
    b.add(lever,
          side({{0.0f, 0.062f},
                {0.018f, 0.062f},
                {0.034f, 0.03f},
                {0.038f, -0.02f},
                {0.032f, -0.022f},
                {0.028f, 0.028f},
                {0.014f, 0.054f},
                {0.0f, 0.055f}},
               0.012f, 0.0015f),
          "steel", Finish::Metal);
    const int pin = b.node("Pin", root, {0.02f, 0.055f, 0});
    V2 ring;
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * i / 8.0f;
        // The circle is centred 0.012 off the axis and never reaches it, so turning it gives a
        // ring with a hole of radius 0.0102 instead of a solid.
        ring.push_back({0.012f + 0.0018f * std::cos(a), 0.0018f * std::sin(a)});
    }
    b.add(pin, lathe(ring, 12, true).moved({0.034f, 0.055f, 0}, Quaternion::euler(0, 0, 90)), "steel", Finish::Metal);
    b.add(pin, cylinder(0.0015f, 0.022f, 6).moved({0.011f, 0.055f, 0}, alongX()), "steel", Finish::Metal);
    return b.finish();
}

}  // namespace mdl
