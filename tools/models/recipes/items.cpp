// Pickups and hazards: a health kit, a coin, an ammunition box, an explosive barrel, a mine.
#include "tools/models/builder.h"
#include "tools/models/recipes/parts.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

// Built on the first call and kept for the rest of the program; later calls return the same atlas.
// The names are the keys that the b.add() calls below use, so renaming an entry means changing
// them too.
const Atlas& itemAtlas() {
    static const Atlas atlas({{"red", 0xb4261e, Pattern::Grain},
                              {"white", 0xe9e7e1, Pattern::Grain},
                              {"olive_metal", 0x4c5534, Pattern::Brushed},
                              {"yellow", 0xdcb21e, Pattern::Grain},
                              {"black", 0x19191a, Pattern::Grain},
                              {"gold", 0xd8a830, Pattern::Brushed},
                              {"steel", 0x8c9298, Pattern::Brushed},
                              {"drum_red", 0x9c2318, Pattern::Brushed},
                              {"khaki", 0x7d7550, Pattern::Grain}});
    return atlas;
}

ModelDoc healthKit() {
    ModelBuilder b(itemAtlas());
    const int root = b.node("HealthKit");
    const int kase = b.node("Case", root);
    b.add(kase, block({0, 0.043f, 0}, {0.36f, 0.086f, 0.25f}, 0.02f), "red");
    // Reaches 0.002 beyond the case on each side and covers y 0.081 to 0.091, which hides the join
    // where the lid, from 0.086, meets the case.
    b.add(kase, block({0, 0.086f, 0}, {0.364f, 0.01f, 0.254f}, 0.003f), "black");  // the seam
    for (float x : {-0.1f, 0.1f})
        b.add(kase, block({x, 0.075f, 0.128f}, {0.035f, 0.03f, 0.012f}, 0.003f), "steel", Finish::Metal);
    // The pivot is on the case's back edge, z -0.125, so the lid can open as if hinged, taking its
    // cross and handle along; the front cross and the clasps stay on the case.
    const int lid = b.node("Lid", root, {0, 0.091f, -0.125f});
    b.add(lid, block({0, 0.106f, 0}, {0.36f, 0.04f, 0.25f}, 0.018f, 0.97f), "red");
    // White crosses on the lid and the front, seen from anywhere.
    b.add(lid, block({0, 0.127f, 0}, {0.15f, 0.006f, 0.045f}, 0.002f), "white");
    b.add(lid, block({0, 0.127f, 0}, {0.045f, 0.006f, 0.15f}, 0.002f), "white");
    b.add(kase, block({0, 0.045f, 0.126f}, {0.08f, 0.024f, 0.004f}, 0.001f), "white");
    b.add(kase, block({0, 0.045f, 0.126f}, {0.024f, 0.07f, 0.004f}, 0.001f), "white");
    for (float x : {-0.06f, 0.06f}) b.add(lid, block({x, 0.135f, -0.07f}, {0.016f, 0.03f, 0.02f}, 0.004f), "black");
    b.add(lid, block({0, 0.152f, -0.07f}, {0.14f, 0.016f, 0.024f}, 0.006f), "black");  // handle
    b.socket("Centre", root, {0, 0.07f, 0});
    return b.finish();
}

// Centred on the origin, where the other items rest on y = 0, so a spin turns it about its middle.
ModelDoc coin() {
    ModelBuilder b(itemAtlas());
    const int root = b.node("Coin");
    const int face = b.node("Face", root);
    // A thick milled rim around a recessed field, faces toward +Z and -Z.
    b.add(face,
          lathe({{0.0f, -0.005f},
                 {0.06f, -0.005f},
                 {0.068f, -0.0075f},
                 {0.075f, -0.007f},
                 {0.078f, 0.0f},
                 {0.075f, 0.007f},
                 {0.068f, 0.0075f},
                 {0.06f, 0.005f},
                 {0.0f, 0.005f}},
                24)
              .moved({}, alongZ()),
          "gold", Finish::Metal);
    // A raised five-point star on each face.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Even corners lie at 0.042 and odd ones at 0.018. The first has angle 0, which gives (0,
        // 0.042), so one point stands straight up.
        const float a = 6.2831853f * i / 10.0f, r = i % 2 ? 0.018f : 0.042f;
        star.push_back({r * std::sin(a), r * std::cos(a)});
    }
    // side() gives the star its thickness along x, so it is turned to face z first and shifted
    // after. At 0.0055 with half thickness 0.0025 it runs from 0.003, inside the field at 0.005,
    // to 0.008, just above the rim at 0.0075.
    for (float z : {-0.0055f, 0.0055f})
        b.add(face, side(star, 0.005f, 0.0015f).moved({}, Quaternion::euler(0, 90, 0)).moved({0, 0, z}), "gold",
              Finish::Metal);
    return b.finish();
}

ModelDoc ammoBox() {
    ModelBuilder b(itemAtlas());
    const int root = b.node("AmmoBox");
    const int body = b.node("Body", root);
    b.add(body, block({0, 0.075f, 0}, {0.3f, 0.15f, 0.15f}, 0.008f), "olive_metal", Finish::Metal);
    for (float x : {-0.1f, 0.1f})  // pressed ribs on the sides
        b.add(body, block({x, 0.07f, 0}, {0.04f, 0.11f, 0.154f}, 0.006f), "olive_metal", Finish::Metal);
    b.add(body, block({0, 0.08f, 0.0765f}, {0.16f, 0.025f, 0.004f}, 0.001f), "yellow");              // stencil band
    b.add(body, block({0.152f, 0.12f, 0}, {0.008f, 0.04f, 0.03f}, 0.002f), "steel", Finish::Metal);  // latch
    // The pivot is the body's top back edge, where the lid's underside, 0.163 - 0.013 = 0.15,
    // rests.
    const int lid = b.node("Lid", root, {0, 0.15f, -0.075f});
    b.add(lid, block({0, 0.163f, 0}, {0.304f, 0.026f, 0.154f}, 0.006f), "olive_metal", Finish::Metal);
    b.add(lid, block({0, 0.185f, 0}, {0.12f, 0.016f, 0.022f}, 0.005f), "black");  // handle
    b.socket("Centre", root, {0, 0.09f, 0});
    return b.finish();
}

// Profile points are (radius, height), with the hoops at 0.296 against a wall of 0.282. The yellow
// band, at 0.286, is turned with the same 20 sides as the drum, so their flats line up and the
// wall does not show through.
ModelDoc explosiveBarrel() {
    ModelBuilder b(itemAtlas());
    const int root = b.node("ExplosiveBarrel");
    const int drum = b.node("Drum", root);
    // A steel drum with rolling hoops and rolled rims.
    b.add(drum,
          lathe({{0.27f, 0.0f},
                 {0.285f, 0.01f},
                 {0.28f, 0.03f},
                 {0.282f, 0.28f},
                 {0.296f, 0.29f},
                 {0.296f, 0.31f},
                 {0.282f, 0.32f},
                 {0.282f, 0.56f},
                 {0.296f, 0.57f},
                 {0.296f, 0.59f},
                 {0.282f, 0.6f},
                 {0.28f, 0.85f},
                 {0.285f, 0.87f},
                 {0.27f, 0.88f},
                 {0.26f, 0.875f}},
                20),
          "drum_red", Finish::Metal);
    // A hazard band round the middle, and the filler caps on the lid.
    b.add(drum, lathe({{0.284f, 0.38f}, {0.286f, 0.38f}, {0.286f, 0.5f}, {0.284f, 0.5f}}, 20), "yellow");
    b.add(drum, cylinder(0.03f, 0.02f, 10, 0.004f).moved({0.15f, 0.88f, 0.05f}), "steel", Finish::Metal);
    b.add(drum, cylinder(0.02f, 0.02f, 10, 0.004f).moved({-0.16f, 0.88f, -0.04f}), "steel", Finish::Metal);
    b.socket("Centre", root, {0, 0.44f, 0});
    return b.finish();
}

ModelDoc mine() {
    ModelBuilder b(itemAtlas());
    const int root = b.node("Mine");
    const int housing = b.node("Housing", root);
    b.add(housing,
          lathe({{0.09f, 0.0f}, {0.1f, 0.006f}, {0.1f, 0.035f}, {0.09f, 0.045f}, {0.05f, 0.05f}, {0.045f, 0.048f}}, 20),
          "khaki");
    for (int i = 0; i < 3; ++i) {  // carry lugs
        const float a = 6.2831853f * i / 3.0f;
        // The first lug is at the front, as angle 0 gives x 0 and z 0.1. Each centre is on the
        // housing's edge, so about half the lug is sunk in it.
        b.add(housing, block({0.1f * std::sin(a), 0.022f, 0.1f * std::cos(a)}, {0.02f, 0.02f, 0.02f}, 0.004f), "khaki");
    }
    const int plate = b.node("Plate", root, {0, 0.05f, 0});
    // Radius 0.044 within the housing's 0.045 opening leaves a gap of 0.001, so the plate can go
    // down without touching.
    b.add(plate, cylinder(0.044f, 0.014f, 16, 0.003f).moved({0, 0.053f, 0}), "black");
    for (int i = 0; i < 3; ++i) {  // trigger prongs through the plate
        // The extra 0.5 radians turns the prongs out of line with the lugs. They belong to the
        // plate and move with it.
        const float a = 6.2831853f * i / 3.0f + 0.5f;
        b.add(plate, cylinder(0.003f, 0.02f, 6).moved({0.02f * std::sin(a), 0.068f, 0.02f * std::cos(a)}), "steel",
              Finish::Metal);
    }
    b.socket("Centre", root, {0, 0.03f, 0});
    return b.finish();
}

}  // namespace mdl
