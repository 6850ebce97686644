/*
 * Builds the pieces that the gun recipes share. Outlines are (z, y) points which side() gives a
 * width across x, in the model's own coordinates rather than as offsets from a part's pivot.
 * trigger() adds itself to the gun as a separate part, while the guard, grip and bore come back as
 * plain shapes for the caller to put on a part of its choice.
 */
#include "tools/models/recipes/gun_parts.h"

#include "tools/models/recipes/parts.h"

namespace mdl {

void Gun::sockets(const Vector3& muzzle, const Vector3& shellPort, const Vector3& magazineWell, const Vector3& sight) {
    b.socket("Muzzle", root, muzzle);
    b.socket("ShellPort", root, shellPort, Quaternion::euler(0, 90, 0));  // faces right, where cases fly
    b.socket("MagazineWell", root, magazineWell);
    b.socket("Sight", root, sight);
}

void trigger(Gun& g, float z, float y) {
    const int t = g.part("Trigger", {0, y, z});
    g.b.add(t,
            side({{z - 0.003f, y},
                  {z + 0.004f, y},
                  {z + 0.006f, y - 0.012f},
                  {z + 0.002f, y - 0.024f},
                  {z - 0.004f, y - 0.025f},
                  {z - 0.0005f, y - 0.013f}},
                 0.006f, g.f.bevel(0.0015f)),
            "steel", Finish::Metal);
}

Shape guard(const Fineness& f, float z0, float z1, float y) {
    return side({{z0, y},
                 {z0 + 0.007f, y},
                 {z0 + 0.007f, y - 0.027f},
                 {z1 - 0.01f, y - 0.027f},
                 {z1 - 0.003f, y},
                 {z1 + 0.004f, y},
                 {z1 - 0.004f, y - 0.034f},
                 {z0, y - 0.034f}},
                0.011f, f.bevel(0.002f));
}

Shape pistolGrip(const Fineness& f, float z, float y, float length, float depth) {
    return side({{z, y},
                 {z - 0.018f, y - length},
                 {z - 0.018f - depth, y - length - 0.004f},
                 {z - depth - 0.006f, y - 0.004f},
                 {z - depth + 0.004f, y + 0.002f}},
                0.028f, f.bevel(0.005f));
}

// From afar inner and segments are ignored. Six sides turn 60 degrees each, just under the 61
// degree hard edge, so the rod still shades round.
Shape bore(const Fineness& f, float outer, float inner, float z0, float z1, float y, int segments) {
    return f.full ? tubeZ(outer, inner, z0, z1, y, segments) : rodZ(outer, z0, z1, y, 6);
}

}  // namespace mdl
