// The handguns: the pistol's short slide, the revolver's cylinder and long barrel,
// the machine pistol's long magazine and compensator.
#include "tools/models/recipes/gun_parts.h"
#include "tools/models/recipes/parts.h"

namespace mdl {

ModelDoc pistol(Detail detail) {
    Gun g("Pistol", detail);
    const Fineness& f = g.f;
    const int frame = g.part("Frame");
    g.b.add(frame,
            side({{-0.065f, -0.105f},
                  {-0.018f, -0.105f},
                  {-0.012f, -0.07f},
                  {-0.004f, -0.045f},
                  {0.0f, -0.012f},
                  {0.118f, -0.004f},
                  {0.124f, 0.013f},
                  {-0.048f, 0.013f},
                  {-0.058f, 0.006f},
                  {-0.052f, -0.01f}},
                 0.026f, f.bevel(0.004f)),
            "polymer");
    g.b.add(frame, guard(f, 0.004f, 0.062f, -0.004f), "polymer");
    const int slide = g.part("Slide");
    g.b.add(slide,
            side({{-0.052f, 0.013f},
                  {0.128f, 0.013f},
                  {0.131f, 0.038f},
                  {0.122f, 0.046f},
                  {-0.045f, 0.046f},
                  {-0.052f, 0.039f}},
                 0.024f, f.bevel(0.004f)),
            "gunmetal", Finish::Metal);
    if (f.full) {
        for (int i = 0; i < 6; ++i)  // grip serrations at the back of the slide
            for (float x : {-0.0125f, 0.0125f})
                g.b.add(slide, block({x, 0.03f, -0.044f + 0.0045f * i}, {0.002f, 0.024f, 0.0022f}, 0), "polymer");
        // No hole is cut: a dark block reaches x 0.014, just past the slide's side at 0.012, and
        // the shell port socket lies on that outer face.
        g.b.add(slide, block({0.008f, 0.04f, 0.03f}, {0.012f, 0.011f, 0.032f}, 0.001f), "polymer");  // ejection port
        g.b.add(slide, block({0, 0.049f, 0.118f}, {0.0045f, 0.0065f, 0.006f}, 0.001f), "sight_dot");
        g.b.add(slide, block({0, 0.049f, -0.038f}, {0.019f, 0.007f, 0.007f}, 0.001f), "polymer");
    }
    g.b.add(g.part("Barrel"), bore(f, 0.0068f, 0.0045f, 0.1f, 0.132f, 0.032f, 12), "steel", Finish::Metal);
    const int magazine = g.part("Magazine", {0, -0.06f, -0.032f});
    // Runs inside the grip, 0.02 wide against 0.026, down to -0.105 where the grip ends, so the
    // base plate is what sticks out below.
    g.b.add(magazine, block({0, -0.06f, -0.032f}, {0.02f, 0.09f, 0.03f}, f.bevel(0.002f)), "gunmetal", Finish::Metal);
    g.b.add(magazine, block({0, -0.109f, -0.042f}, {0.025f, 0.008f, 0.05f}, f.bevel(0.002f)), "polymer");
    // The trigger's lowest point is -0.005 - 0.025 = -0.03 and the guard's floor is -0.004 - 0.027
    // = -0.031, so the two just clear. Changing either height means doing this sum again.
    trigger(g, 0.021f, -0.005f);
    // The muzzle is 0.001 ahead of the barrel's end, and the sight is 0.0005 above the rear
    // sight's top at 0.0525, so the view passes over it.
    g.sockets({0, 0.032f, 0.133f}, {0.014f, 0.04f, 0.03f}, {0, -0.105f, -0.04f}, {0, 0.053f, -0.038f});
    return g.b.finish();
}

ModelDoc revolver(Detail detail) {
    Gun g("Revolver", detail);
    const Fineness& f = g.f;
    // The outline has no opening for the cylinder; the drum is seen because it is 0.039 across and
    // the frame 0.022, so it bulges out on both sides.
    const int frame = g.part("Frame");
    // The frame round the cylinder window, the top strap and the barrel lug under the barrel.
    g.b.add(frame,
            side({{-0.045f, 0.0f},
                  {0.075f, 0.0f},
                  {0.075f, 0.012f},
                  {0.21f, 0.02f},
                  {0.21f, 0.048f},
                  {0.06f, 0.052f},
                  {-0.04f, 0.05f},
                  {-0.052f, 0.03f}},
                 0.022f, f.bevel(0.004f)),
            "steel", Finish::Metal);
    g.b.add(frame, block({0, 0.056f, 0.1f}, {0.008f, 0.008f, 0.22f}, f.bevel(0.002f)), "steel", Finish::Metal);  // rib
    if (f.full)
        g.b.add(frame, block({0, 0.064f, 0.2f}, {0.004f, 0.01f, 0.01f}, 0.001f), "steel",
                Finish::Metal);  // front sight
    g.b.add(frame, guard(f, -0.004f, 0.052f, 0.0f), "steel", Finish::Metal);
    // A rounded wooden grip, swept down and back.
    g.b.add(frame,
            side({{-0.012f, 0.002f},
                  {-0.026f, -0.05f},
                  {-0.03f, -0.095f},
                  {-0.07f, -0.1f},
                  {-0.07f, -0.06f},
                  {-0.055f, 0.0f},
                  {-0.048f, 0.02f}},
                 0.032f, f.bevel(0.009f)),
            "wood");
    g.b.add(g.part("Barrel"), bore(f, 0.0085f, 0.0045f, 0.07f, 0.215f, 0.036f, 14), "steel", Finish::Metal);
    // The cylinder turns about its own axis, below the line of the barrel.
    const int cylinder = g.part("Cylinder", {0, 0.03f, 0.03f});
    V2 drum{{0.0f, 0.0f}, {0.017f, 0.0f}, {0.0195f, 0.004f}};
    // In full detail the radius dips to 0.0175 at i = 0, 2 and 4, that is z 0.0145, 0.0325 and
    // 0.0505, before the closing points go on from 0.052. A sixth step would start at 0.055 and
    // fold the profile back over itself. The shape is turned, so each dip runs right round the
    // drum.
    for (int i = 0; f.full && i < 5; ++i) {  // flutes between the chambers
        const float z = 0.01f + 0.009f * i;
        drum.push_back({0.0195f, z});
        drum.push_back({i % 2 ? 0.0195f : 0.0175f, z + 0.0045f});
    }
    drum.insert(drum.end(), {{0.0195f, 0.052f}, {0.017f, 0.056f}, {0.0f, 0.056f}});
    // The 0.03 here is the height of the drum's axis and must equal the pivot's y, or the drum
    // would swing off centre as it turns.
    g.b.add(cylinder, latheZ(drum, 0.03f, f.sides(12, 6)).moved({0, 0, 0.0f}), "steel", Finish::Metal);
    const int hammer = g.part("Hammer", {0, 0.048f, -0.035f});
    g.b.add(hammer,
            side({{-0.03f, 0.04f}, {-0.022f, 0.04f}, {-0.036f, 0.066f}, {-0.046f, 0.064f}}, 0.008f, f.bevel(0.0015f)),
            "steel", Finish::Metal);
    trigger(g, 0.018f, 0.0f);
    // There is no Magazine part, so the shell port lies just outside the drum's right side and the
    // magazine well 0.004 ahead of its front face at 0.056.
    g.sockets({0, 0.036f, 0.215f}, {0.02f, 0.03f, 0.03f}, {0, 0.03f, 0.06f}, {0, 0.062f, -0.03f});
    return g.b.finish();
}

ModelDoc machinePistol(Detail detail) {
    Gun g("MachinePistol", detail);
    const Fineness& f = g.f;
    const int frame = g.part("Frame");
    g.b.add(frame,
            side({{-0.062f, -0.1f},
                  {-0.018f, -0.1f},
                  {-0.006f, -0.045f},
                  {0.0f, -0.012f},
                  {0.13f, -0.004f},
                  {0.134f, 0.013f},
                  {-0.048f, 0.013f},
                  {-0.058f, 0.006f},
                  {-0.052f, -0.01f}},
                 0.027f, f.bevel(0.004f)),
            "olive");
    g.b.add(frame, guard(f, 0.004f, 0.066f, -0.004f), "olive");
    const int slide = g.part("Slide");
    g.b.add(slide,
            side({{-0.052f, 0.013f},
                  {0.13f, 0.013f},
                  {0.133f, 0.038f},
                  {0.124f, 0.047f},
                  {-0.045f, 0.047f},
                  {-0.052f, 0.04f}},
                 0.025f, f.bevel(0.004f)),
            "gunmetal", Finish::Metal);
    if (f.full) {
        g.b.add(slide, block({0.009f, 0.041f, 0.03f}, {0.012f, 0.011f, 0.032f}, 0.001f), "polymer");  // ejection port
        g.b.add(slide, block({0, 0.05f, -0.038f}, {0.02f, 0.007f, 0.007f}, 0.001f), "polymer");
    }
    // A ported compensator ahead of the slide, and a fire selector on the frame.
    const int barrel = g.part("Barrel");
    g.b.add(barrel, block({0, 0.03f, 0.15f}, {0.026f, 0.03f, 0.036f}, f.bevel(0.005f)), "gunmetal", Finish::Metal);
    // Three dark bars stand in for the ports: each reaches from y 0.044 to 0.048 and the
    // compensator's top is 0.045, so they show 0.003 above it.
    for (int i = 0; f.full && i < 3; ++i)
        g.b.add(barrel, block({0, 0.046f, 0.14f + i * 0.011f}, {0.012f, 0.004f, 0.005f}, 0), "polymer");
    // Passes through the compensator, which spans z 0.132 to 0.168, and comes out 0.002 ahead of
    // it; the muzzle socket uses the same 0.17.
    g.b.add(barrel, bore(f, 0.0068f, 0.0045f, 0.12f, 0.17f, 0.03f, 12), "steel", Finish::Metal);
    if (f.full) g.b.add(barrel, block({0, 0.052f, 0.16f}, {0.0045f, 0.007f, 0.006f}, 0.001f), "sight_dot");
    const int selector = g.part("Selector", {-0.014f, 0.005f, -0.03f});
    g.b.add(selector, block({-0.015f, 0.004f, -0.03f}, {0.004f, 0.01f, 0.02f}, f.bevel(0.001f)), "steel",
            Finish::Metal);
    // The long magazine standing well out of the grip.
    const int magazine = g.part("Magazine", {0, -0.06f, -0.032f});
    // The box is centred on the origin, so the 12 degree tilt turns it about its own middle before
    // it is moved into place. The foot goes back by 0.095 * sin 12, about 0.02, to follow the
    // grip's rake, and ends near y -0.196, well below the grip's foot at -0.1.
    g.b.add(magazine,
            box({0.021f, 0.19f, 0.03f}, f.bevel(0.002f)).moved({0, -0.1f, -0.045f}, Quaternion::euler(12, 0, 0)),
            "gunmetal", Finish::Metal);
    g.b.add(magazine, block({0, -0.19f, -0.06f}, {0.026f, 0.01f, 0.04f}, f.bevel(0.002f)), "polymer");
    trigger(g, 0.021f, -0.005f);
    g.sockets({0, 0.03f, 0.17f}, {0.014f, 0.041f, 0.03f}, {0, -0.1f, -0.04f}, {0, 0.054f, -0.038f});
    return g.b.finish();
}

}  // namespace mdl
