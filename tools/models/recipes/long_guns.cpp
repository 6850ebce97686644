// The long guns. Each reads at a glance by its outline: the carbine's tan furniture
// and optic, the rifle's wood and curved magazine, the battle rifle's long black
// handguard and straight magazine, the marksman rifle's tan stock and short scope,
// the sub-machine gun's box body and wire stock, the shotgun's tube and pump, the
// sniper's scope and bolt, the machine gun's box magazine, bipod and carrying handle.
#include "tools/models/recipes/gun_parts.h"
#include "tools/models/recipes/parts.h"

namespace mdl {

// Each g.part call opens a named part and returns the index that g.b.add needs, so a part is
// declared before its shapes. Some parts also take a point of their own, but their shapes are
// still written in whole-gun coordinates: the charging handle's point is z -0.12 and its block is
// centred at z -0.125, not near 0.
ModelDoc carbine(Detail detail) {
    Gun g("Carbine", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    // Flat-top upper with a rail, lower with the magazine well.
    g.b.add(receiver, side({{-0.12f, 0.02f}, {0.15f, 0.02f}, {0.15f, 0.07f}, {-0.12f, 0.07f}}, 0.04f, f.bevel(0.006f)),
            "polymer", Finish::Metal);
    // The lower meets the upper along y 0.02 and is a little thinner, 0.036 against 0.04, which
    // leaves a step of 0.002 down each side.
    g.b.add(receiver,
            side({{-0.1f, 0.02f}, {0.1f, 0.02f}, {0.1f, -0.012f}, {0.02f, -0.03f}, {-0.02f, -0.005f}, {-0.1f, 0.0f}},
                 0.036f, f.bevel(0.005f)),
            "polymer", Finish::Metal);
    g.b.add(receiver, block({0, 0.077f, 0.02f}, {0.024f, 0.012f, 0.26f}, f.bevel(0.002f)), "polymer", Finish::Metal);
    // Testing f.full in the loop condition gives no passes at far detail. The 14 blocks start at
    // the rail's top, 0.083, and are 0.008 long at a pitch of 0.018, so 0.01 stays open between
    // them. The last is centred at z 0.134, short of the rail's end at 0.15.
    for (int i = 0; f.full && i < 14; ++i)  // rail slots
        g.b.add(receiver, block({0, 0.085f, -0.1f + i * 0.018f}, {0.025f, 0.004f, 0.008f}, 0), "polymer");
    g.b.add(receiver, pistolGrip(f, -0.02f, 0.0f, 0.1f, 0.035f), "tan");
    g.b.add(receiver, guard(f, 0.0f, 0.06f, 0.0f), "polymer");
    // Handguard with ventilation, the barrel and its flash hider.
    const int handguard = g.part("Handguard");
    g.b.add(handguard, block({0, 0.045f, 0.26f}, {0.052f, 0.056f, 0.22f}, f.bevel(0.012f)), "tan");
    // The strips are centred just outside the handguard's side, which is at x 0.026. Each spans
    // 0.0255 to 0.0275, so its inner face is buried and its outer face stands proud, and no two
    // faces share a plane.
    for (int i = 0; f.full && i < 5; ++i)
        for (float x : {-0.0265f, 0.0265f})
            g.b.add(handguard, block({x, 0.045f, 0.18f + i * 0.038f}, {0.002f, 0.02f, 0.018f}, 0), "polymer");
    const int barrel = g.part("Barrel");
    // The rod starts at z 0.37, where the handguard ends, and stops at 0.45, where the flash hider
    // begins. Lengthening one piece means shifting those in front of it and the first socket.
    g.b.add(barrel, rodZ(0.008f, 0.37f, 0.45f, 0.045f, f.sides(12, 6)), "gunmetal", Finish::Metal);
    g.b.add(barrel, bore(f, 0.011f, 0.005f, 0.45f, 0.49f, 0.045f, 12), "gunmetal", Finish::Metal);
    g.b.add(barrel, side({{0.38f, 0.05f}, {0.4f, 0.05f}, {0.398f, 0.11f}, {0.388f, 0.11f}}, 0.01f, f.bevel(0.002f)),
            "polymer",
            Finish::Metal);  // front sight post
    // A compact red-dot sight on the rail.
    const int optic = g.part("Optic");
    g.b.add(optic, block({0, 0.093f, 0.0f}, {0.03f, 0.014f, 0.05f}, f.bevel(0.003f)), "polymer", Finish::Metal);
    g.b.add(optic, bore(f, 0.019f, 0.015f, -0.02f, 0.035f, 0.115f, 14), "polymer", Finish::Metal);
    // The lens radius, 0.0152, is slightly more than the sight tube's inner 0.015, so its rim
    // sinks into the wall and leaves no ring of daylight.
    if (f.full) g.b.add(optic, rodZ(0.0152f, 0.005f, 0.01f, 0.115f, 14), "lens", Finish::Gloss);
    // Collapsible stock on its buffer tube.
    const int stock = g.part("Stock");
    // The tube leaves the receiver's rear face at z -0.12 and ends at -0.3, well inside the stock
    // outline that follows, so the two join without a visible end.
    g.b.add(stock, rodZ(0.015f, -0.3f, -0.12f, 0.05f, f.sides(12, 6)), "polymer", Finish::Metal);
    g.b.add(stock,
            side({{-0.22f, 0.068f}, {-0.34f, 0.07f}, {-0.345f, -0.045f}, {-0.31f, -0.05f}, {-0.24f, 0.03f}}, 0.04f,
                 f.bevel(0.008f)),
            "tan");
    const int magazine = g.part("Magazine", {0, -0.01f, 0.055f});
    // The top edge at y 0 lies above the lower's sloping underside, and the magazine is thinner
    // than the lower, 0.026 against 0.036, so its upper end is hidden in the well.
    g.b.add(magazine,
            side({{0.035f, -0.0f}, {0.085f, -0.0f}, {0.09f, -0.16f}, {0.072f, -0.165f}, {0.04f, -0.16f}}, 0.026f,
                 f.bevel(0.003f)),
            "tan");
    const int handle = g.part("ChargingHandle", {0, 0.065f, -0.12f});
    g.b.add(handle, block({0, 0.066f, -0.125f}, {0.05f, 0.01f, 0.014f}, f.bevel(0.002f)), "polymer", Finish::Metal);
    const int bolt = g.part("Bolt", {0.015f, 0.045f, 0.04f});
    // The block spans x 0.01 to 0.022, so only 0.002 of it shows beyond the upper's right wall at
    // 0.02.
    g.b.add(bolt, block({0.016f, 0.045f, 0.04f}, {0.012f, 0.016f, 0.04f}, f.bevel(0.002f)), "brass", Finish::Metal);
    trigger(g, 0.015f, 0.0f);
    // The sockets are typed in by hand and nothing derives them from the shapes. The first is the
    // front end of the flash hider, the second lies at the bolt on the right wall, the third by
    // the magazine's top and the fourth on the sight tube's axis at its rear end. Move one of
    // those pieces and its socket must be changed too.
    g.sockets({0, 0.045f, 0.49f}, {0.02f, 0.045f, 0.04f}, {0, -0.01f, 0.06f}, {0, 0.115f, -0.02f});
    return g.b.finish();
}

// The pieces follow one another along z: the receiver ends at 0.22, the handguard block covers
// 0.22 to 0.42, the barrel rod 0.42 to 0.6 and the brake 0.6 to 0.64. A change to one length has
// to be carried forward through the rest.
ModelDoc assaultRifle(Detail detail) {
    Gun g("AssaultRifle", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver,
            side({{-0.1f, 0.0f}, {0.22f, 0.0f}, {0.22f, 0.055f}, {0.2f, 0.065f}, {-0.08f, 0.07f}, {-0.1f, 0.05f}},
                 0.04f, f.bevel(0.005f)),
            "gunmetal", Finish::Metal);
    g.b.add(receiver, pistolGrip(f, -0.02f, 0.0f, 0.1f, 0.034f), "dark_wood");
    g.b.add(receiver, guard(f, 0.0f, 0.075f, 0.0f), "gunmetal", Finish::Metal);
    g.b.add(receiver, block({0, 0.076f, 0.19f}, {0.012f, 0.012f, 0.04f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    const int furniture = g.part("Handguard");
    g.b.add(furniture, block({0, 0.03f, 0.32f}, {0.05f, 0.05f, 0.2f}, f.bevel(0.014f), 0.85f), "wood");
    g.b.add(furniture, rodZ(0.014f, 0.22f, 0.4f, 0.075f, f.sides(12, 6)), "wood");  // gas tube cover
    const int barrel = g.part("Barrel");
    g.b.add(barrel, rodZ(0.009f, 0.42f, 0.6f, 0.04f, f.sides(12, 6)), "gunmetal", Finish::Metal);
    g.b.add(barrel, bore(f, 0.0125f, 0.006f, 0.6f, 0.64f, 0.04f, 12), "gunmetal", Finish::Metal);  // muzzle brake
    // The foot of the front sight starts at y 0.04, the barrel's own axis, so it is buried in the
    // rod and needs no exact fit to the round surface.
    g.b.add(barrel, side({{0.5f, 0.04f}, {0.53f, 0.04f}, {0.525f, 0.1f}, {0.51f, 0.1f}}, 0.012f, f.bevel(0.002f)),
            "gunmetal", Finish::Metal);
    // This thinner rod continues the wooden cover on the same axis, y 0.075, from the cover's end
    // at z 0.4 to 0.49, just behind the front sight.
    g.b.add(barrel, rodZ(0.008f, 0.4f, 0.49f, 0.075f, f.sides(10, 6)), "gunmetal", Finish::Metal);
    // Fixed wooden stock dropping to the shoulder.
    const int stock = g.part("Stock");
    g.b.add(
        stock,
        side({{-0.1f, 0.06f}, {-0.44f, 0.03f}, {-0.45f, -0.11f}, {-0.41f, -0.115f}, {-0.2f, -0.02f}, {-0.1f, 0.005f}},
             0.04f, f.bevel(0.008f)),
        "wood");
    g.b.add(stock, block({0, -0.04f, -0.448f}, {0.042f, 0.15f, 0.012f}, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    // The curved magazine, the rifle's mark from any distance.
    const int magazine = g.part("Magazine", {0, 0.0f, 0.08f});
    // One closed outline of (z, y) points, down the rear edge and back up the front, so that the
    // bottom joins the two edges without crossing. With 6 steps it has 14 points.
    V2 arc;
    const int steps = f.sides(6, 3);
    for (int i = 0; i <= steps; ++i) {
        // The cast keeps the division from being done in integers, which would give 0 until the
        // last step. The forward bend grows with the square of t, so the magazine leaves the
        // receiver straight and curves more towards the bottom: t 0 gives (0.05, 0), t 0.5 gives
        // (0.0725, -0.1) and t 1 gives (0.14, -0.2).
        const float t = static_cast<float>(i) / steps, y = -0.2f * t, bend = 0.09f * t * t;
        arc.push_back({0.05f + bend, y});
    }
    // Counting down continues from the bottom of the rear edge. The front edge has the same bend
    // plus a small widening and drop: at t 1 it is (0.21, -0.212), at t 0 (0.11, 0). The magazine
    // thus grows from 0.06 deep at the top to 0.07 at the floor, which slopes down to the front.
    for (int i = steps; i >= 0; --i) {
        const float t = static_cast<float>(i) / steps, y = -0.2f * t - 0.012f * t, bend = 0.09f * t * t;
        arc.push_back({0.11f + bend + 0.01f * t, y});
    }
    g.b.add(magazine, side(arc, 0.028f, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    const int handle = g.part("ChargingHandle", {0.022f, 0.045f, 0.16f});
    g.b.add(handle, block({0.03f, 0.045f, 0.165f}, {0.03f, 0.01f, 0.012f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    const int selector = g.part("Selector", {0.021f, 0.045f, 0.04f});
    // The plate's inner face, at x 0.02, lies exactly on the receiver's right wall, so a change to
    // the receiver's thickness of 0.04 must be matched here.
    g.b.add(selector, block({0.022f, 0.04f, 0.06f}, {0.004f, 0.012f, 0.08f}, f.bevel(0.001f)), "gunmetal",
            Finish::Metal);
    trigger(g, 0.02f, 0.0f);
    // The part is opened inside the call because one shape is all it gets. Arguments are evaluated
    // before add is entered, so the index is ready in time.
    g.b.add(g.part("RearSight", {0, 0.07f, 0.18f}), block({0, 0.078f, 0.17f}, {0.02f, 0.012f, 0.03f}, f.bevel(0.002f)),
            "gunmetal", Finish::Metal);
    g.sockets({0, 0.04f, 0.64f}, {0.02f, 0.045f, 0.07f}, {0, 0.0f, 0.08f}, {0, 0.09f, 0.17f});
    return g.b.finish();
}

// Along z the receiver ends at 0.18, the handguard at 0.46, the barrel rod at 0.66 and the muzzle
// piece at 0.72, each starting where the last stops. The stock likewise starts at the receiver's
// rear face, z -0.12.
ModelDoc battleRifle(Detail detail) {
    Gun g("BattleRifle", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver,
            side({{-0.12f, 0.0f}, {0.18f, 0.0f}, {0.18f, 0.07f}, {-0.1f, 0.075f}, {-0.12f, 0.055f}}, 0.044f,
                 f.bevel(0.006f)),
            "polymer", Finish::Metal);
    g.b.add(receiver, pistolGrip(f, -0.02f, 0.0f, 0.105f, 0.036f), "polymer");
    g.b.add(receiver, guard(f, 0.0f, 0.07f, 0.0f), "polymer");
    // An aperture sight at the back, a front post between protecting ears.
    g.b.add(receiver, block({0, 0.088f, -0.08f}, {0.03f, 0.026f, 0.02f}, f.bevel(0.003f)), "polymer", Finish::Metal);
    const int handguard = g.part("Handguard");
    g.b.add(handguard, block({0, 0.04f, 0.32f}, {0.054f, 0.06f, 0.28f}, f.bevel(0.014f)), "polymer");
    // Six strips a side at a pitch of 0.04, centred from z 0.21 to 0.41. With their length of
    // 0.022 they cover 0.199 to 0.421, clear of both ends of the handguard at 0.18 and 0.46.
    for (int i = 0; f.full && i < 6; ++i)
        for (float x : {-0.0275f, 0.0275f})
            g.b.add(handguard, block({x, 0.045f, 0.21f + i * 0.04f}, {0.002f, 0.024f, 0.022f}, 0), "gunmetal");
    const int barrel = g.part("Barrel");
    g.b.add(barrel, rodZ(0.0095f, 0.46f, 0.66f, 0.045f, f.sides(12, 6)), "gunmetal", Finish::Metal);
    g.b.add(barrel, bore(f, 0.0135f, 0.0065f, 0.66f, 0.72f, 0.045f, 12), "gunmetal", Finish::Metal);
    // Here the last argument of side moves the outline off the centre line. Each ear is 0.004
    // thick and spans 0.009 to 0.013 from the middle, leaving room for the post between them.
    for (float x : {-0.011f, 0.011f})  // the front sight's ears
        g.b.add(barrel,
                side({{0.58f, 0.05f}, {0.61f, 0.05f}, {0.605f, 0.112f}, {0.59f, 0.112f}}, 0.004f, f.bevel(0.001f), x),
                "gunmetal", Finish::Metal);
    // The post's tip, 0.105, is lower than the ears' 0.112, so dropping it at far detail leaves
    // the height of the outline as it was. As it exists only in full, its bevel is a plain number
    // rather than f.bevel.
    if (f.full)
        g.b.add(barrel, side({{0.59f, 0.05f}, {0.6f, 0.05f}, {0.598f, 0.105f}, {0.592f, 0.105f}}, 0.004f, 0.001f),
                "gunmetal", Finish::Metal);
    // A long straight magazine of big cartridges.
    const int magazine = g.part("Magazine", {0, 0.0f, 0.08f});
    g.b.add(magazine,
            side({{0.045f, 0.0f}, {0.125f, 0.0f}, {0.13f, -0.14f}, {0.05f, -0.145f}}, 0.032f, f.bevel(0.003f)),
            "gunmetal", Finish::Metal);
    const int stock = g.part("Stock");
    g.b.add(
        stock,
        side({{-0.12f, 0.07f}, {-0.46f, 0.06f}, {-0.47f, -0.1f}, {-0.43f, -0.105f}, {-0.25f, -0.02f}, {-0.12f, 0.005f}},
             0.046f, f.bevel(0.01f)),
        "polymer");
    g.b.add(stock, block({0, -0.02f, -0.47f}, {0.048f, 0.17f, 0.014f}, f.bevel(0.004f)), "rubber");
    const int handle = g.part("ChargingHandle", {-0.025f, 0.05f, 0.15f});
    g.b.add(handle, block({-0.035f, 0.05f, 0.15f}, {0.024f, 0.012f, 0.014f}, f.bevel(0.002f)), "steel", Finish::Metal);
    trigger(g, 0.02f, 0.0f);
    // The fourth socket sits at the aperture sight, z -0.08, near the top of its block, which ends
    // at y 0.101. The first is the front end of the muzzle piece.
    g.sockets({0, 0.045f, 0.72f}, {0.023f, 0.045f, 0.06f}, {0, 0.0f, 0.085f}, {0, 0.1f, -0.08f});
    return g.b.finish();
}

ModelDoc marksmanRifle(Detail detail) {
    Gun g("MarksmanRifle", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver, side({{-0.1f, 0.0f}, {0.17f, 0.0f}, {0.17f, 0.066f}, {-0.1f, 0.066f}}, 0.04f, f.bevel(0.006f)),
            "gunmetal", Finish::Metal);
    g.b.add(receiver, block({0, 0.074f, 0.03f}, {0.022f, 0.01f, 0.24f}, f.bevel(0.002f)), "gunmetal",
            Finish::Metal);  // rail
    g.b.add(receiver, pistolGrip(f, -0.02f, 0.0f, 0.1f, 0.034f), "tan");
    g.b.add(receiver, guard(f, 0.0f, 0.065f, 0.0f), "gunmetal", Finish::Metal);
    const int handguard = g.part("Handguard");
    g.b.add(handguard, block({0, 0.036f, 0.31f}, {0.046f, 0.052f, 0.28f}, f.bevel(0.018f), 0.92f), "tan");
    const int barrel = g.part("Barrel");
    g.b.add(barrel, rodZ(0.0085f, 0.45f, 0.74f, 0.04f, f.sides(12, 6)), "gunmetal", Finish::Metal);
    // A slotted muzzle brake.
    g.b.add(barrel, block({0, 0.04f, 0.765f}, {0.026f, 0.022f, 0.05f}, f.bevel(0.004f)), "gunmetal", Finish::Metal);
    // The dark patches stand in for slots: nothing is cut out of the brake. They reach 0.0015
    // beyond its sides at x 0.013, and both rows stay within its length, z 0.74 to 0.79.
    if (f.full)
        for (float z : {0.755f, 0.772f})
            for (float x : {-0.0135f, 0.0135f})
                g.b.add(barrel, block({x, 0.04f, z}, {0.002f, 0.012f, 0.006f}, 0), "polymer");
    // A short low scope: smaller than the sniper's, on one mount.
    const int scope = g.part("Scope", {0, 0.1f, 0.03f});
    // The profile begins and ends at radius 0, so both ends of the scope are closed by flat discs.
    // Between them it runs from the eyepiece, 0.017 at its widest, through the 0.012 tube to the
    // 0.019 front bell.
    g.b.add(scope,
            latheZ({{0.0f, -0.09f},
                    {0.016f, -0.09f},
                    {0.017f, -0.06f},
                    {0.012f, -0.045f},
                    {0.012f, 0.07f},
                    {0.019f, 0.1f},
                    {0.019f, 0.13f},
                    {0.0f, 0.13f}},
                   0.1f, f.sides(14, 8)),
            "polymer", Finish::Metal);
    // The lens lies ahead of the closed front, from z 0.13 to 0.132, because a disc level with
    // that face would share its plane.
    if (f.full) g.b.add(scope, rodZ(0.0165f, 0.13f, 0.132f, 0.1f, 14), "lens", Finish::Gloss);
    // The mount spans y 0.073 to 0.093, so it reaches below the rail's top at 0.079 and above the
    // tube's underside at 0.088, tying the two together.
    g.b.add(scope, block({0, 0.083f, 0.02f}, {0.02f, 0.02f, 0.06f}, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    g.b.add(scope, cylinder(0.009f, 0.022f, f.sides(10, 6)).moved({0, 0.12f, 0.02f}), "polymer", Finish::Metal);
    const int magazine = g.part("Magazine", {0, 0.0f, 0.07f});
    g.b.add(magazine, side({{0.04f, 0.0f}, {0.105f, 0.0f}, {0.11f, -0.1f}, {0.045f, -0.104f}}, 0.03f, f.bevel(0.003f)),
            "polymer", Finish::Metal);
    // A skeleton stock: a top bar, a cheek piece and a butt, open beneath.
    const int stock = g.part("Stock");
    // The bar covers z -0.38 to -0.1, from the receiver's rear face to 0.01 inside the butt block.
    // The cheek piece rests on its top at y 0.065.
    g.b.add(stock, block({0, 0.05f, -0.24f}, {0.03f, 0.03f, 0.28f}, f.bevel(0.008f)), "tan");
    g.b.add(stock, block({0, 0.077f, -0.26f}, {0.034f, 0.024f, 0.14f}, f.bevel(0.008f)), "tan");
    g.b.add(stock, block({0, -0.02f, -0.39f}, {0.04f, 0.17f, 0.04f}, f.bevel(0.01f)), "tan");
    g.b.add(stock, limbBetween({0, -0.09f, -0.38f}, {0, -0.01f, -0.12f}, 0.011f, 0.011f, 1, f.sides(8, 4)), "tan");
    g.b.add(stock, block({0, -0.02f, -0.415f}, {0.042f, 0.17f, 0.012f}, f.bevel(0.004f)), "rubber");
    const int bolt = g.part("Bolt", {0.02f, 0.045f, 0.05f});
    g.b.add(bolt, block({0.021f, 0.045f, 0.05f}, {0.004f, 0.016f, 0.05f}, f.bevel(0.001f)), "steel", Finish::Metal);
    trigger(g, 0.02f, 0.0f);
    g.sockets({0, 0.04f, 0.79f}, {0.021f, 0.045f, 0.05f}, {0, 0.0f, 0.075f}, {0, 0.1f, -0.09f});
    return g.b.finish();
}

ModelDoc submachineGun(Detail detail) {
    // The receiver is a plain box from z -0.09 to 0.21. The barrel and its shroud start at that
    // front face, and the stock rods run 0.005 into the rear one.
    Gun g("SubmachineGun", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver, block({0, 0.035f, 0.06f}, {0.042f, 0.075f, 0.3f}, f.bevel(0.008f)), "gunmetal", Finish::Metal);
    g.b.add(receiver, pistolGrip(f, -0.01f, 0.0f, 0.1f, 0.032f), "polymer");
    g.b.add(receiver, guard(f, 0.0f, 0.06f, 0.0f), "polymer");
    g.b.add(receiver, block({0, 0.0f, 0.13f}, {0.03f, 0.03f, 0.045f}, f.bevel(0.004f)), "gunmetal",
            Finish::Metal);  // mag well
    g.b.add(receiver, block({0, 0.081f, 0.02f}, {0.014f, 0.016f, 0.02f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    // The front sight has the same height and centre as the rear one, so both tops are at y 0.089
    // and the line between them is level. Change them together.
    g.b.add(receiver, block({0, 0.081f, 0.19f}, {0.006f, 0.016f, 0.008f}, f.bevel(0.001f)), "gunmetal", Finish::Metal);
    const int barrel = g.part("Barrel");
    g.b.add(barrel, bore(f, 0.018f, 0.012f, 0.21f, 0.29f, 0.04f, 12), "polymer", Finish::Metal);  // shroud
    // Each ring is a solid disc, since its profile closes at radius 0. Its radius is 0.0185
    // against the shroud's 0.018, so only a thin band shows outside. The three start at z 0.225,
    // 0.247 and 0.269.
    for (int i = 0; f.full && i < 3; ++i)                                                         // cooling rings
        g.b.add(barrel,
                latheZ({{0.0f, 0.225f + i * 0.022f},
                        {0.0185f, 0.225f + i * 0.022f},
                        {0.0185f, 0.233f + i * 0.022f},
                        {0.0f, 0.233f + i * 0.022f}},
                       0.04f, 12),
                "gunmetal", Finish::Metal);
    // The barrel is longer than the shroud, ending at z 0.31 against 0.29, and it is this longer
    // end that the first socket marks.
    g.b.add(barrel, bore(f, 0.0075f, 0.0045f, 0.21f, 0.31f, 0.04f, 10), "gunmetal", Finish::Metal);
    // A long straight magazine ahead of the trigger.
    const int magazine = g.part("Magazine", {0, -0.015f, 0.13f});
    // The body spans y -0.205 to -0.005, so its top 0.01 is inside the magazine well, whose
    // underside is at -0.015. The floor plate below overlaps the body by 0.002.
    g.b.add(magazine, block({0, -0.105f, 0.13f}, {0.024f, 0.2f, 0.036f}, f.bevel(0.003f)), "polymer", Finish::Metal);
    g.b.add(magazine, block({0, -0.208f, 0.13f}, {0.03f, 0.01f, 0.042f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    // A wire stock: two rods and a butt plate.
    const int stock = g.part("Stock");
    // The two loops give four rods, a pair at y 0.06 and a pair at y 0. rodZ places a rod at x 0,
    // so the sideways offset comes from the extra move.
    for (float y : {0.06f, 0.0f})
        for (float x : {-0.012f, 0.012f})
            g.b.add(stock, rodZ(0.0045f, -0.33f, -0.085f, y, f.sides(8, 4)).moved({x, 0, 0}), "gunmetal",
                    Finish::Metal);
    g.b.add(stock, block({0, 0.025f, -0.335f}, {0.04f, 0.11f, 0.014f}, f.bevel(0.004f)), "polymer");
    const int handle = g.part("ChargingHandle", {0, 0.075f, 0.1f});
    g.b.add(handle, block({-0.026f, 0.06f, 0.11f}, {0.012f, 0.012f, 0.02f}, f.bevel(0.002f)), "gunmetal",
            Finish::Metal);
    trigger(g, 0.015f, 0.0f);
    g.sockets({0, 0.04f, 0.31f}, {0.022f, 0.05f, 0.08f}, {0, -0.01f, 0.13f}, {0, 0.09f, 0.02f});
    return g.b.finish();
}

// This gun has no Magazine part: the tube under the barrel belongs to Barrel. The third socket is
// still given, at the receiver's underside, y 0 and z 0.1. There is no separate pistol grip
// either, as the wrist of the stock takes its place.
ModelDoc pumpShotgun(Detail detail) {
    Gun g("PumpShotgun", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver, block({0, 0.035f, 0.04f}, {0.044f, 0.07f, 0.24f}, f.bevel(0.008f)), "gunmetal", Finish::Metal);
    g.b.add(receiver, guard(f, -0.005f, 0.055f, 0.0f), "gunmetal", Finish::Metal);
    if (f.full)
        g.b.add(receiver, block({0.0225f, 0.04f, 0.06f}, {0.002f, 0.03f, 0.06f}, 0), "polymer");  // ejection port
    const int barrel = g.part("Barrel");
    g.b.add(barrel, bore(f, 0.012f, 0.0095f, 0.16f, 0.74f, 0.052f, 14), "gunmetal", Finish::Metal);
    g.b.add(barrel, rodZ(0.011f, 0.16f, 0.68f, 0.02f, f.sides(12, 6)), "gunmetal", Finish::Metal);  // magazine tube
    g.b.add(barrel, rodZ(0.0125f, 0.66f, 0.69f, 0.02f, f.sides(12, 6), f.bevel(0.002f)), "gunmetal", Finish::Metal);
    // The barrel's underside is at y 0.04 and the tube's top at 0.031. This block spans 0.026 to
    // 0.046, so it bridges the gap and sinks into both.
    g.b.add(barrel, block({0, 0.036f, 0.67f}, {0.012f, 0.02f, 0.016f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    if (f.full) g.b.add(barrel, rodZ(0.0022f, 0.73f, 0.736f, 0.066f, 8), "brass", Finish::Metal);  // bead sight
    // The pump: a ridged wooden forend that slides along the magazine tube.
    const int pump = g.part("Pump", {0, 0.02f, 0.36f});
    V2 ridges;
    // In full there are 11 bands, each 0.009 long, with radii alternating between 0.0265 and
    // 0.024. From afar the step of 10 leaves only the bands at 0 and 10, both even and so both
    // 0.0265, and the grip keeps its ends at z 0.27 and 0.459. An odd last index would make the
    // far shape taper.
    for (int i = 0; i <= 10; i += f.full ? 1 : 10) {  // from afar, one smooth grip
        const float z = 0.27f + i * 0.018f;
        ridges.push_back({i % 2 ? 0.024f : 0.0265f, z});
        ridges.push_back({i % 2 ? 0.024f : 0.0265f, z + 0.009f});
    }
    // The first and last points are drawn in after the loop, so the grip narrows at both ends in
    // either detail. The x here is a radius, not a sideways position.
    ridges.front().x = 0.02f, ridges.back().x = 0.02f;
    // The scale makes the round grip slightly narrower than it is tall, about 0.024 against 0.0265
    // from the axis. Height and length are untouched.
    g.b.add(pump, latheZ(ridges, 0.028f, f.sides(12, 6)).scaled({0.9f, 1, 1}), "wood");
    // A straight-wrist wooden stock.
    const int stock = g.part("Stock");
    g.b.add(stock,
            side({{-0.08f, 0.062f},
                  {-0.45f, 0.035f},
                  {-0.46f, -0.11f},
                  {-0.42f, -0.118f},
                  {-0.16f, -0.045f},
                  {-0.08f, -0.005f}},
                 0.042f, f.bevel(0.01f)),
            "wood");
    g.b.add(stock, block({0, -0.04f, -0.458f}, {0.044f, 0.16f, 0.016f}, f.bevel(0.004f)), "rubber");
    trigger(g, 0.015f, 0.0f);
    g.sockets({0, 0.052f, 0.74f}, {0.023f, 0.04f, 0.06f}, {0, 0.0f, 0.1f}, {0, 0.07f, 0.0f});
    return g.b.finish();
}

// The receiver is a round rod on y 0.05, and the stock's top edge runs close to that height, so
// the lower half of the rod is bedded in the stock.
ModelDoc sniperRifle(Detail detail) {
    Gun g("SniperRifle", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver, rodZ(0.017f, -0.08f, 0.16f, 0.05f, f.sides(14, 6), f.bevel(0.003f)), "gunmetal", Finish::Metal);
    g.b.add(receiver, guard(f, 0.0f, 0.06f, 0.0f), "gunmetal", Finish::Metal);
    // A long olive stock with a high cheek rest and a deep pistol grip.
    const int stock = g.part("Stock");
    // The outline starts at the fore-end's tip, goes back along the underside and round the grip
    // to the butt, then returns over the cheek rest at y 0.085. The grip is part of this one
    // shape, so pistolGrip isn't called.
    g.b.add(stock,
            side({{0.45f, 0.045f},
                  {0.45f, 0.015f},
                  {0.08f, 0.005f},
                  {0.06f, -0.01f},
                  {-0.005f, -0.01f},
                  {-0.03f, -0.1f},
                  {-0.07f, -0.1f},
                  {-0.06f, 0.0f},
                  {-0.12f, -0.03f},
                  {-0.47f, -0.11f},
                  {-0.5f, -0.105f},
                  {-0.5f, 0.05f},
                  {-0.3f, 0.085f},
                  {-0.16f, 0.085f},
                  {-0.12f, 0.05f}},
                 0.044f, f.bevel(0.008f)),
            "green_polymer");
    g.b.add(stock, block({0, -0.03f, -0.505f}, {0.046f, 0.17f, 0.014f}, f.bevel(0.004f)), "rubber");
    const int barrel = g.part("Barrel");
    g.b.add(
        barrel,
        latheZ({{0.0f, 0.16f}, {0.012f, 0.16f}, {0.0085f, 0.5f}, {0.0075f, 0.8f}, {0.0f, 0.8f}}, 0.05f, f.sides(12, 6)),
        "gunmetal", Finish::Metal);
    g.b.add(barrel, bore(f, 0.0125f, 0.0055f, 0.8f, 0.86f, 0.05f, 12), "gunmetal", Finish::Metal);
    // The bolt, its handle to the right with a round knob.
    const int bolt = g.part("Bolt", {0, 0.05f, -0.02f});
    // The bolt is thinner than the receiver, 0.012 against 0.017, and runs inside it, showing 0.02
    // behind the rear face at z -0.08.
    g.b.add(bolt, rodZ(0.012f, -0.1f, 0.1f, 0.05f, f.sides(12, 6)), "steel", Finish::Metal);
    // Turned along x, the handle spans x 0.01 to 0.06. It starts within the bolt's radius and ends
    // inside the knob, which begins at 0.053, so neither joint shows a gap.
    g.b.add(bolt, cylinder(0.004f, 0.05f, f.sides(8, 6)).moved({0.035f, 0.05f, -0.04f}, alongX()), "steel",
            Finish::Metal);
    g.b.add(bolt, ellipsoid({0.009f, 0.009f, 0.009f}, f.sides(10, 6), f.sides(6, 3)).moved({0.062f, 0.045f, -0.04f}),
            "polymer", Finish::Metal);
    // The scope: objective and eyepiece bells, turrets, two rings.
    const int scope = g.part("Scope", {0, 0.115f, 0.02f});
    g.b.add(scope,
            latheZ({{0.0f, -0.17f},
                    {0.019f, -0.17f},
                    {0.02f, -0.12f},
                    {0.0135f, -0.09f},
                    {0.0135f, 0.1f},
                    {0.025f, 0.15f},
                    {0.026f, 0.2f},
                    {0.0f, 0.2f}},
                   0.115f, f.sides(16, 8)),
            "polymer", Finish::Metal);
    // Both lenses lie 0.002 beyond the closed ends of the scope, at z 0.2 in front and -0.17
    // behind, so that they aren't level with those faces.
    if (f.full) {
        g.b.add(scope, rodZ(0.022f, 0.2f, 0.202f, 0.115f, 16), "lens", Finish::Gloss);
        g.b.add(scope, rodZ(0.016f, -0.172f, -0.17f, 0.115f, 14), "lens", Finish::Gloss);
    }
    g.b.add(scope, cylinder(0.011f, 0.03f, f.sides(12, 6)).moved({0, 0.14f, 0.01f}), "polymer", Finish::Metal);
    // This is the top turret's cylinder turned to the right. Both begin 0.01 from the scope's
    // axis, inside the 0.0135 tube, and end 0.04 from it.
    g.b.add(scope, cylinder(0.011f, 0.03f, f.sides(12, 6)).moved({0.025f, 0.115f, 0.01f}, alongX()), "polymer",
            Finish::Metal);
    // Each ring block spans y 0.065 to 0.105, from just inside the receiver's top at 0.067 to just
    // inside the tube's underside at 0.1015.
    for (float z : {-0.05f, 0.08f})
        g.b.add(scope, block({0, 0.085f, z}, {0.022f, 0.04f, 0.018f}, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    const int magazine = g.part("Magazine", {0, 0.0f, 0.05f});
    g.b.add(magazine, block({0, -0.01f, 0.05f}, {0.026f, 0.04f, 0.07f}, f.bevel(0.003f)), "polymer", Finish::Metal);
    // A folded bipod under the fore-end.
    const int bipod = g.part("Bipod", {0, 0.0f, 0.4f});
    g.b.add(bipod, block({0, 0.0f, 0.4f}, {0.03f, 0.018f, 0.03f}, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    // The legs lie flat along the gun, running back from the hinge block at z 0.4 to 0.2.
    for (float x : {-0.012f, 0.012f})
        g.b.add(bipod, rodZ(0.004f, 0.2f, 0.4f, -0.008f, f.sides(8, 4)).moved({x, 0, 0}), "gunmetal", Finish::Metal);
    trigger(g, 0.018f, 0.0f);
    g.sockets({0, 0.05f, 0.86f}, {0.02f, 0.055f, 0.04f}, {0, -0.03f, 0.05f}, {0, 0.115f, -0.17f});
    return g.b.finish();
}

// The heat shield, front sight and carrying handle are added to Barrel rather than to parts of
// their own, so whatever is done to that part takes them along.
ModelDoc lightMachineGun(Detail detail) {
    Gun g("LightMachineGun", detail);
    const Fineness& f = g.f;
    const int receiver = g.part("Receiver");
    g.b.add(receiver, block({0, 0.04f, 0.05f}, {0.05f, 0.08f, 0.36f}, f.bevel(0.008f)), "gunmetal", Finish::Metal);
    g.b.add(receiver, pistolGrip(f, -0.02f, 0.0f, 0.1f, 0.035f), "polymer");
    g.b.add(receiver, guard(f, 0.0f, 0.065f, 0.0f), "gunmetal", Finish::Metal);
    // The cover's point is its front edge, z 0.2, at the level of the receiver's top, y 0.08. The
    // rear sight is added to this part, so it stays with the cover.
    const int cover = g.part("FeedCover", {0, 0.08f, 0.2f});
    g.b.add(cover, block({0, 0.087f, 0.08f}, {0.052f, 0.014f, 0.24f}, f.bevel(0.004f)), "gunmetal", Finish::Metal);
    g.b.add(cover, block({0, 0.1f, -0.02f}, {0.016f, 0.014f, 0.03f}, f.bevel(0.002f)), "gunmetal",
            Finish::Metal);  // rear sight
    const int barrel = g.part("Barrel");
    g.b.add(barrel, rodZ(0.012f, 0.23f, 0.66f, 0.045f, f.sides(12, 6)), "gunmetal", Finish::Metal);
    g.b.add(barrel, bore(f, 0.016f, 0.007f, 0.66f, 0.72f, 0.045f, 12), "gunmetal", Finish::Metal);
    g.b.add(barrel, block({0, 0.05f, 0.35f}, {0.04f, 0.044f, 0.22f}, f.bevel(0.01f)), "polymer");  // heat shield
    for (int i = 0; f.full && i < 6; ++i)
        for (float x : {-0.0205f, 0.0205f})
            g.b.add(barrel, block({x, 0.05f, 0.27f + i * 0.032f}, {0.002f, 0.02f, 0.014f}, 0), "gunmetal");
    g.b.add(barrel, side({{0.62f, 0.05f}, {0.65f, 0.05f}, {0.645f, 0.105f}, {0.63f, 0.105f}}, 0.012f, f.bevel(0.002f)),
            "gunmetal", Finish::Metal);
    // The carrying handle over the barrel.
    g.b.add(barrel,
            side({{0.26f, 0.07f},
                  {0.28f, 0.07f},
                  {0.3f, 0.12f},
                  {0.42f, 0.12f},
                  {0.44f, 0.07f},
                  {0.46f, 0.07f},
                  {0.435f, 0.135f},
                  {0.285f, 0.135f}},
                 0.016f, f.bevel(0.003f)),
            "polymer");
    // The box magazine on the left, the gun's mark from the side.
    const int magazine = g.part("Magazine", {-0.02f, -0.01f, 0.09f});
    g.b.add(magazine, block({-0.025f, -0.07f, 0.09f}, {0.07f, 0.12f, 0.13f}, f.bevel(0.008f)), "olive");
    // The lid is 0.004 wider and longer than the box and straddles its lower face at y -0.13,
    // which hides that edge.
    g.b.add(magazine, block({-0.025f, -0.13f, 0.09f}, {0.074f, 0.008f, 0.134f}, f.bevel(0.003f)), "polymer");
    const int bipod = g.part("Bipod", {0, 0.02f, 0.58f});
    // Here x is only a sign that mirrors one leg into two. Each runs from 0.012 to 0.09 off the
    // centre line, drops 0.26 and leans 0.05 forward, a length of about 0.276.
    for (float x : {-1.0f, 1.0f})
        g.b.add(bipod,
                limbBetween({x * 0.012f, 0.02f, 0.58f}, {x * 0.09f, -0.24f, 0.63f}, 0.0055f, 0.0045f, 1, f.sides(8, 4)),
                "gunmetal", Finish::Metal);
    g.b.add(bipod, block({0, 0.025f, 0.58f}, {0.036f, 0.02f, 0.03f}, f.bevel(0.003f)), "gunmetal", Finish::Metal);
    const int stock = g.part("Stock");
    g.b.add(
        stock,
        side({{-0.13f, 0.075f}, {-0.42f, 0.06f}, {-0.43f, -0.1f}, {-0.39f, -0.105f}, {-0.26f, -0.02f}, {-0.13f, 0.0f}},
             0.046f, f.bevel(0.008f)),
        "polymer");
    const int handle = g.part("ChargingHandle", {0.026f, 0.05f, 0.15f});
    g.b.add(handle, block({0.035f, 0.05f, 0.15f}, {0.022f, 0.012f, 0.014f}, f.bevel(0.002f)), "steel", Finish::Metal);
    trigger(g, 0.02f, 0.0f);
    // The third socket shares the box magazine's offset to the left, x -0.025, so the two must
    // move together.
    g.sockets({0, 0.045f, 0.72f}, {0.026f, 0.04f, 0.1f}, {-0.025f, -0.01f, 0.09f}, {0, 0.11f, -0.02f});
    return g.b.finish();
}

}  // namespace mdl
