// The soldiers' bodies (and the player's) in the bone hierarchy their templates
// use, and the first-person arms. Every bone carries the parts that move with it,
// all in the matte finish: one mesh and one material per bone, whether a template
// shows bones through MeshFilters or spawns the tree.
#include "tools/models/builder.h"
#include "tools/models/recipes/fineness.h"
#include "tools/models/recipes/parts.h"
#include "tools/models/recipes/recipes.h"

namespace mdl {

// Built on the first call and shared by the models here. The names are the keys that the parts
// below pass to add(), so renaming an entry means changing its uses too.
const Atlas& characterAtlas() {
    static const Atlas atlas({{"camo_woodland", 0, Pattern::Woodland},
                              {"camo_desert", 0, Pattern::Desert},
                              {"uniform_ranger", 0x3f4638, Pattern::Grain},
                              {"webbing_olive", 0x4b5233, Pattern::Grain},
                              {"webbing_tan", 0x9a8760, Pattern::Grain},
                              {"webbing_black", 0x222325, Pattern::Grain},
                              {"helmet_olive", 0x535c3b, Pattern::Grain},
                              {"helmet_tan", 0xa08e66, Pattern::Grain},
                              {"helmet_black", 0x2a2c2e, Pattern::Grain},
                              {"skin", 0xc8977a, Pattern::Grain},
                              {"boots", 0x2e261f, Pattern::Grain},
                              {"glove", 0x262624, Pattern::Knurl},
                              {"eye", 0x1e1712, Pattern::Grain},
                              {"lens", 0x22384e, Pattern::Grain},
                              {"buckle", 0x5a5c5e, Pattern::Brushed},
                              {"sole", 0x141414, Pattern::Grain}});
    return atlas;
}

namespace {

// The three atlas entries that set one kit apart. The pointers refer to string literals, so
// nothing has to free them; each text must match a name in characterAtlas().
struct Cloth {
    const char *uniform, *webbing, *helmet;
};

// Kit::Player breaks out to the final return, which also gives a value outside the enum a result.
Cloth clothOf(Kit kit) {
    switch (kit) {
        case Kit::Woodland:
            return {"camo_woodland", "webbing_olive", "helmet_olive"};
        case Kit::Desert:
            return {"camo_desert", "webbing_tan", "helmet_tan"};
        case Kit::Player:
            break;
    }
    return {"uniform_ranger", "webbing_black", "helmet_black"};
}

// The brim sits above the brows, so the eyes show under it.
constexpr float kHelmetLift = 0.025f;

// The eyes, brows, mouth and chin straps: seen only up close.
void faceDetails(ModelBuilder& b, int node, const Cloth& c) {
    // x is the side, 1 or -1, and multiplies only sideways positions, so each part is placed twice
    // without being mirrored and its winding stays right. Heights are those of the whole standing
    // body, not offsets from the node.
    for (float x : {-1.0f, 1.0f}) {
        b.add(node, ellipsoid({0.013f, 0.008f, 0.006f}, 6, 3).moved({x * 0.035f, 1.776f, 0.097f}), "eye");
        b.add(node, block({x * 0.036f, 1.793f, 0.099f}, {0.032f, 0.008f, 0.01f}, 0.002f), "eye");  // brow
        b.add(node, limbBetween({x * 0.1f, 1.79f, 0.0f}, {x * 0.02f, 1.66f, 0.07f}, 0.006f, 0.006f, 0.6f, 6),
              c.webbing);  // chin strap
    }
    b.add(node, block({0, 1.706f, 0.098f}, {0.036f, 0.007f, 0.008f}, 0.002f), "eye");  // mouth
}

// The parts are closed shells that cross one another instead of being cut. The skull runs from
// 1.637 to 1.873, and the neck, from 1.59 to 1.69, ends inside it, so no gap shows.
void head(ModelBuilder& b, int node, const Cloth& c, bool goggles, Fineness f) {
    b.add(node, cylinder(0.052f, 0.1f, f.sides(10, 6)).moved({0, 1.64f, 0}), "skin");
    b.add(node, ellipsoid({0.095f, 0.118f, 0.105f}, f.sides(12, 8), f.sides(9, 5)).moved({0, 1.755f, 0.005f}), "skin");
    b.add(node, ellipsoid({0.078f, 0.05f, 0.072f}, f.sides(10, 6), f.sides(5, 4)).moved({0, 1.69f, 0.03f}),
          "skin");                                                                                    // jaw
    b.add(node, block({0, 1.752f, 0.107f}, {0.026f, 0.042f, 0.03f}, f.bevel(0.008f), 0.6f), "skin");  // nose
    for (float x : {-1.0f, 1.0f})                                                                     // ears
        b.add(node, ellipsoid({0.013f, 0.028f, 0.02f}, f.sides(6, 4), f.sides(4, 2)).moved({x * 0.096f, 1.75f, 0.0f}),
              "skin");
    if (f.full) faceDetails(b, node, c);
    // The helmet: a dome with a short brim, a cover band and goggles on the front.
    b.add(node,
          lathe({{0.14f, 1.775f},
                 {0.152f, 1.79f},
                 {0.148f, 1.815f},
                 {0.136f, 1.86f},
                 {0.106f, 1.9f},
                 {0.056f, 1.923f},
                 {0.0f, 1.928f}},
                f.sides(16, 8))
              .scaled({1, 1, 1.08f})
              .moved({0, kHelmetLift, -0.005f}),
          c.helmet);
    // The band's radii stand just outside the dome's, or it would sink into it: at 1.83 it is
    // 0.154 against about 0.144. It takes the same lift and front-to-back stretch to stay fitted.
    b.add(node,
          lathe({{0.151f, 1.82f}, {0.154f, 1.83f}, {0.144f, 1.85f}, {0.14f, 1.85f}}, f.sides(16, 8))
              .scaled({1, 1, 1.08f})
              .moved({0, kHelmetLift, 0}),
          c.webbing);
    // The lenses are partly buried in the helmet but reach z 0.17, past the band's front at about
    // 0.163.
    if (goggles)
        for (float x : {-1.0f, 1.0f})
            b.add(node,
                  ellipsoid({0.03f, 0.019f, 0.012f}, f.sides(8, 6), f.sides(4, 2))
                      .moved({x * 0.04f, 1.836f + kHelmetLift, 0.158f}),
                  "lens");
}

// `x` is 1 for the right nodes and -1 for the left, and must agree with the nodes passed in. The
// forearm sleeve starts at 1.25, the height of the elbow node: 1.0 + 0.11 + 0.44 - 0.3. Move one
// and the other must follow, or the arm bends away from its joint.
void arm(ModelBuilder& b, int upper, int fore, float x, const Cloth& c, Fineness f) {
    b.add(upper, ellipsoid({0.078f, 0.072f, 0.078f}, f.sides(10, 6), f.sides(6, 4)).moved({x * 0.26f, 1.55f, 0}),
          c.uniform);
    b.add(upper, limbBetween({x * 0.27f, 1.55f, 0}, {x * 0.27f, 1.26f, 0}, 0.062f, 0.05f, 1, f.sides(10, 6)),
          c.uniform);
    if (f.full)
        b.add(upper, block({x * 0.328f, 1.46f, 0}, {0.012f, 0.065f, 0.055f}, 0.004f), c.webbing);  // shoulder patch
    b.add(fore, limbBetween({x * 0.27f, 1.25f, 0}, {x * 0.27f, 1.0f, 0}, 0.05f, 0.04f, 1, f.sides(10, 6)), c.uniform);
    // The cuff, radius 0.047, has to be wider than the sleeve, which has narrowed to about 0.04
    // here.
    b.add(fore, cylinder(0.047f, 0.03f, f.sides(10, 6), f.bevel(0.006f)).moved({x * 0.27f, 1.02f, 0}),
          c.webbing);  // cuff
    // A gloved hand hanging at the side, palm in, fingers together, thumb forward.
    b.add(fore, block({x * 0.272f, 0.94f, 0.008f}, {0.036f, 0.085f, 0.085f}, f.bevel(0.014f)), "glove");
    b.add(fore, block({x * 0.268f, 0.87f, 0.008f}, {0.032f, 0.065f, 0.078f}, f.bevel(0.012f), 0.85f), "glove");
    b.add(fore, limbBetween({x * 0.262f, 0.96f, 0.045f}, {x * 0.252f, 0.9f, 0.07f}, 0.014f, 0.011f, 1, f.sides(8, 3)),
          "glove");
}

// Same scheme as the arm. The shin starts at 0.46, the knee node's height (1.0 - 0.09 - 0.45),
// while the thigh starts at 0.95, above its own pivot at 0.91, so its top is buried in the hips.
void leg(ModelBuilder& b, int thigh, int shin, float x, const Cloth& c, Fineness f) {
    b.add(thigh, limbBetween({x * 0.1f, 0.95f, 0}, {x * 0.1f, 0.47f, 0}, 0.092f, 0.066f, 0.95f, f.sides(10, 6)),
          c.uniform);
    b.add(thigh, block({x * 0.188f, 0.72f, 0.0f}, {0.035f, 0.13f, 0.11f}, f.bevel(0.012f)), c.uniform);  // cargo pocket
    b.add(thigh, block({x * 0.1f, 0.48f, 0.068f}, {0.11f, 0.1f, 0.05f}, f.bevel(0.02f)), c.webbing);     // knee pad
    b.add(shin, limbBetween({x * 0.1f, 0.46f, 0}, {x * 0.1f, 0.15f, 0}, 0.066f, 0.05f, 0.95f, f.sides(10, 6)),
          c.uniform);
    b.add(shin, cylinder(0.064f, 0.09f, f.sides(10, 6), f.bevel(0.01f)).moved({x * 0.1f, 0.2f, 0}), "boots");
    // A profile of (z, y) points, heel to toe and back over the instep, concave at (0.065, 0.105).
    // It starts at 0.022, under the sole's top at 0.024, so the two overlap instead of leaving a
    // slit.
    b.add(shin,
          side({{-0.06f, 0.022f},
                {0.165f, 0.022f},
                {0.19f, 0.045f},
                {0.16f, 0.08f},
                {0.065f, 0.105f},
                {0.05f, 0.17f},
                {-0.06f, 0.17f},
                {-0.078f, 0.1f},
                {-0.072f, 0.035f}},
               0.11f, f.bevel(0.022f), x * 0.1f),
          "boots");
    // Centred at 0.012 and 0.024 thick, the sole rests on y = 0.
    b.add(shin, block({x * 0.1f, 0.012f, 0.058f}, {0.118f, 0.024f, 0.27f}, f.bevel(0.006f)), "sole");
}

}  // namespace

ModelDoc soldier(Kit kit, Detail detail) {
    const Cloth c = clothOf(kit);
    const Fineness f(detail);
    ModelBuilder b(characterAtlas(), f.hardEdgeDegrees());
    const int root = b.node("Body");
    // Node positions are offsets from the parent, while the part coordinates below are absolute.
    // Added up, the chest is at 1.11, the head at 1.61, the shoulders at 1.55, the elbows at 1.25,
    // the tops of the thighs at 0.91 and the knees at 0.46.
    const int hips = b.node("Hips", root, {0, 1.0f, 0});
    const int chest = b.node("Chest", hips, {0, 0.11f, 0});
    const int headNode = b.node("Head", chest, {0, 0.5f, 0});
    const int upperR = b.node("UpperArmR", chest, {0.27f, 0.44f, 0}), foreR = b.node("ForearmR", upperR, {0, -0.3f, 0});
    const int upperL = b.node("UpperArmL", chest, {-0.27f, 0.44f, 0}),
              foreL = b.node("ForearmL", upperL, {0, -0.3f, 0});
    const int thighR = b.node("ThighR", hips, {0.1f, -0.09f, 0}), shinR = b.node("ShinR", thighR, {0, -0.45f, 0});
    const int thighL = b.node("ThighL", hips, {-0.1f, -0.09f, 0}), shinL = b.node("ShinL", thighL, {0, -0.45f, 0});

    // The torso's big chamfers are its outline: they stay at any distance.
    b.add(hips, box({0.34f, 0.2f, 0.22f}, 0.05f, 1.04f).moved({0, 0.99f, 0}), c.uniform);
    b.add(hips, block({0, 1.075f, 0}, {0.36f, 0.05f, 0.24f}, f.bevel(0.014f)), c.webbing);
    // The buckle's front lies at 0.128, so it stands 0.008 proud of the belt, whose front is at
    // 0.12.
    if (f.full) b.add(hips, block({0, 1.075f, 0.122f}, {0.052f, 0.036f, 0.012f}, 0.004f), "buckle");
    b.add(hips, block({0.2f, 1.0f, 0.02f}, {0.05f, 0.14f, 0.09f}, f.bevel(0.012f)), c.webbing);  // holster
    b.add(hips, block({0, 1.03f, -0.13f}, {0.2f, 0.1f, 0.06f}, f.bevel(0.015f)), c.webbing);     // butt pack

    b.add(chest, box({0.38f, 0.46f, 0.22f}, 0.06f, 1.14f).moved({0, 1.35f, 0}), c.uniform);
    // The torso widens upwards, so the vest must too: at the vest's top, 1.52, the torso is about
    // 0.426 wide and the vest 0.441.
    b.add(chest, box({0.42f, 0.32f, 0.27f}, 0.035f, 1.05f).moved({0, 1.36f, 0}), c.webbing);  // vest
    for (float x : {-1.0f, 1.0f})
        b.add(chest, block({x * 0.12f, 1.555f, 0}, {0.085f, 0.03f, 0.25f}, f.bevel(0.01f)),
              c.webbing);  // shoulder straps
    for (float x : {-0.11f, 0.0f, 0.11f}) {
        b.add(chest, block({x, 1.27f, 0.15f}, {0.09f, 0.11f, 0.05f}, f.bevel(0.013f)), c.webbing);
        // Slightly wider and deeper than the pouch, 0.096 against 0.09 across, so their side faces
        // do not coincide and flicker.
        if (f.full) b.add(chest, block({x, 1.318f, 0.153f}, {0.096f, 0.024f, 0.058f}, 0.008f), c.webbing);  // flap
    }
    for (float x : {-1.0f, 1.0f})
        b.add(chest, block({x * 0.225f, 1.3f, 0.02f}, {0.04f, 0.12f, 0.1f}, f.bevel(0.012f)), c.webbing);
    b.add(chest, block({0, 1.39f, -0.17f}, {0.18f, 0.2f, 0.08f}, f.bevel(0.015f)), c.webbing);  // radio
    // Its foot at 1.48 lies just inside the radio, whose top is at 1.49; the "sole" entry serves
    // for its dark colour.
    b.add(chest, limbBetween({0.06f, 1.48f, -0.19f}, {0.08f, 1.74f, -0.22f}, 0.006f, 0.004f, 1, f.sides(6, 3)), "sole");
    b.add(chest, cylinder(0.1f, 0.05f, f.sides(14, 6), f.bevel(0.01f)).moved({0, 1.595f, 0}), c.uniform);  // collar

    head(b, headNode, c, kit != Kit::Player, f);
    arm(b, upperR, foreR, 1, c, f);
    arm(b, upperL, foreL, -1, c, f);
    leg(b, thighR, shinR, 1, c, f);
    leg(b, thighL, shinL, -1, c, f);
    // Sockets are offsets too: this one lands at (0.11, 1.31, 0.36), and HeadTop at a height of
    // 1.94.
    b.socket("WeaponSocket", chest, {0.11f, 0.2f, 0.36f});
    b.socket("HeadTop", headNode, {0, 0.33f, 0});
    return b.finish();
}

// Joint points are written in the arms' own space and the parts use them directly; only the node
// and socket offsets are differences between them.
ModelDoc firstPersonArms() {
    const Cloth c = clothOf(Kit::Player);
    ModelBuilder b(characterAtlas());
    const int root = b.node("Arms");
    // The right arm comes in from below the camera to the pistol grip at the origin.
    const Vector3 shoulderR{0.14f, -0.12f, -0.55f}, elbowR{0.09f, -0.2f, -0.3f}, wristR{0.028f, -0.07f, -0.085f};
    // Subtracting the parent's point gives the offset: the elbow is (-0.05, -0.08, 0.25) from the
    // shoulder. Down the chain the differences add up to the wrist itself, which holds as long as
    // no node here is turned.
    const int upperR = b.node("UpperArmR", root, shoulderR), foreR = b.node("ForearmR", upperR, elbowR - shoulderR);
    const int handR = b.node("HandR", foreR, wristR - elbowR);
    b.add(upperR, limbBetween(shoulderR, elbowR, 0.058f, 0.05f, 1, 12), c.uniform);
    b.add(foreR, limbBetween(elbowR, wristR, 0.05f, 0.038f, 1, 12), c.uniform);
    b.add(
        foreR,
        limbBetween(wristR + Vector3{0, -0.008f, -0.04f}, wristR + Vector3{0, -0.005f, -0.01f}, 0.045f, 0.044f, 1, 12),
        c.webbing);                                                                               // cuff
    b.add(handR, limbBetween(wristR, {0.024f, -0.045f, -0.04f}, 0.03f, 0.026f, 1, 10), "glove");  // heel of the hand
    b.add(handR, block({0.024f, -0.045f, -0.035f}, {0.03f, 0.09f, 0.075f}, 0.012f), "glove");     // palm
    b.add(handR, block({0.0f, -0.055f, 0.01f}, {0.052f, 0.07f, 0.026f}, 0.01f), "glove");         // fingers
    b.add(handR, block({-0.021f, -0.055f, -0.006f}, {0.016f, 0.068f, 0.03f}, 0.006f), "glove");   // fingertips
    b.add(handR, limbBetween({0.022f, -0.004f, -0.05f}, {-0.016f, 0.002f, -0.02f}, 0.012f, 0.01f, 1, 8), "glove");
    // A node of its own with its pivot at the finger's base, so the finger can turn apart from the
    // hand.
    const int indexR = b.node("IndexR", handR, Vector3{0.02f, -0.01f, 0.0f} - wristR);
    b.add(indexR, limbBetween({0.02f, -0.01f, 0.0f}, {0.006f, -0.016f, 0.03f}, 0.0095f, 0.008f, 1, 8), "glove");
    // The left hand cups a rifle's handguard a quarter metre ahead.
    const Vector3 shoulderL{-0.3f, -0.1f, -0.5f}, elbowL{-0.22f, -0.24f, -0.08f}, wristL{-0.025f, -0.035f, 0.185f};
    const int upperL = b.node("UpperArmL", root, shoulderL), foreL = b.node("ForearmL", upperL, elbowL - shoulderL);
    const int handL = b.node("HandL", foreL, wristL - elbowL);
    b.add(upperL, limbBetween(shoulderL, elbowL, 0.058f, 0.05f, 1, 12), c.uniform);
    b.add(foreL, limbBetween(elbowL, wristL, 0.05f, 0.038f, 1, 12), c.uniform);
    // The one part here with a finish other than the default. alongX() lays the disc on its side,
    // so its flat faces look along x.
    b.add(foreL, cylinder(0.014f, 0.012f, 12).moved(wristL + Vector3{-0.02f, 0.02f, -0.04f}, alongX()), "lens",
          Finish::Gloss);                                                                         // watch face
    b.add(handL, limbBetween(wristL, {-0.004f, -0.01f, 0.225f}, 0.03f, 0.026f, 1, 10), "glove");  // heel of the hand
    b.add(handL, block({-0.004f, -0.008f, 0.235f}, {0.07f, 0.026f, 0.09f}, 0.011f), "glove");
    // This block and the limb after it stand at x 0.032 and -0.032, forming a cradle with GripL at
    // x 0 between them.
    b.add(handL, block({0.032f, 0.025f, 0.24f}, {0.02f, 0.06f, 0.08f}, 0.008f), "glove");
    b.add(handL, limbBetween({-0.032f, -0.004f, 0.2f}, {-0.032f, 0.035f, 0.255f}, 0.012f, 0.01f, 1, 8), "glove");
    // HandR lies at wristR, so -wristR brings the socket back to the origin; GripL ends at (0,
    // 0.03, 0.25) in the same way.
    b.socket("GripR", handR, -wristR);
    b.socket("GripL", handL, Vector3{0, 0.03f, 0.25f} - wristL);
    return b.finish();
}

}  // namespace mdl
