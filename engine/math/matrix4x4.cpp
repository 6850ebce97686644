/*
 * Inverts a 4x4 matrix in closed form, dividing its transposed cofactors by the determinant, with
 * both built from the same twelve 2x2 minors.
 */
#include "engine/math/matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactors from the 2x2 minors of the top two and bottom two rows. Double because
    // projection matrices mix very large and very small entries.
    const auto a = [this](int row, int col) { return static_cast<double>((*this)(row, col)); };
    // The s minors come from rows 0 and 1, the c minors from rows 2 and 3. Both are numbered by
    // column pair: 01, 02, 03, 12, 13, 23.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);

    // Each s minor is paired with the c minor of the two remaining columns, such as s0 (01) with
    // c5 (23). For diagonal 2, 4, 5, 1 only s0 = 8 and c5 = 5 count, giving 40.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Compared exactly because a small determinant can be valid: a uniform scale of 0.001 has
    // about 1e-9.
    if (det == 0.0) return Matrix4x4{};
    const double k = 1.0 / det;

    Matrix4x4 r;
    // Values narrow to float only here. The cofactors passed in are already transposed; in the
    // diagonal example, entry (0, 0) is 4 * 5 / 40 = 0.5.
    const auto set = [&r, k](int row, int col, double cofactor) { r(row, col) = static_cast<float>(cofactor * k); };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    return r;
}

}  // namespace engine
