/*
 * Builds, combines and inverts 4x4 transforms for column vectors. The builders start from the
 * identity that a default Mat4 holds and write only the elements that differ. A world point goes
 * through lookAt() into view space and then through perspective() into clip space, so the combined
 * matrix is projection * view * model. transformPoint() finishes with the divide by w.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace hr {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion; any other length brings scaling or skew into the result. A quarter
// turn about z has z = w = 0.7071, so r(0, 0) is 0 and r(1, 0) is 1, which takes the x axis to y.
Mat4 Mat4::rotation(Quat q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r(0, 0) = 1 - 2 * (yy + zz); r(0, 1) = 2 * (xy - wz);     r(0, 2) = 2 * (xz + wy);
    r(1, 0) = 2 * (xy + wz);     r(1, 1) = 1 - 2 * (xx + zz); r(1, 2) = 2 * (yz - wx);
    r(2, 0) = 2 * (xz - wy);     r(2, 1) = 2 * (yz + wx);     r(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns of the rotation equals multiplying by a scale matrix on the right,
        // so the scale acts along the object's own axes before it is turned.
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float near, float far) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives a
    // larger value and so a bigger image.
    float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps view z = -near to -1 and z = -far to 1 after the divide. With near 1 and far 3 the two
    // terms are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3. near and far must differ.
    r(2, 2) = (far + near) / (near - far);
    r(2, 3) = 2.0f * far * near / (near - far);
    r(3, 2) = -1.0f;
    // Clears the identity's 1, so that w is exactly -z, the distance in front of the camera.
    r(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Quat q = lookRotation(target - eye, up);
    Vec3 r = rightAxis(q), u = upAxis(q), f = forwardAxis(q);
    Mat4 v;
    // Rows r, u, -f: the single z flip from our left-handed world to GL's right-handed view.
    v(0, 0) = r.x;  v(0, 1) = r.y;  v(0, 2) = r.z;  v(0, 3) = -dot(r, eye);
    v(1, 0) = u.x;  v(1, 1) = u.y;  v(1, 2) = u.z;  v(1, 3) = -dot(u, eye);
    // The last column moves the eye to the origin. This row uses -f, so its offset -dot(-f, eye)
    // becomes a plain dot(f, eye).
    v(2, 0) = -f.x; v(2, 1) = -f.y; v(2, 2) = -f.z; v(2, 3) = dot(f, eye);
    return v;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

Vec3 transformPoint(const Mat4& m, Vec3 p) {
    Vec3 r{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
           m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
           m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    // A w of 0 has no finite point to divide to, so the undivided coordinates are returned; a w of
    // 1 would change nothing.
    if (w != 0.0f && w != 1.0f) r = r / w;
    return r;
}

// Suits directions and offsets. Surface normals under uneven scale need the inverse transpose
// instead.
Vec3 transformVector(const Mat4& m, Vec3 v) {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Mat4 transpose(const Mat4& m) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r(row, c) = m(c, row);
    return r;
}

Mat4 inverse(const Mat4& m) {
    auto a = [&m](int row, int col) { return m(row, col); };
    // 2x2 minors of the top two rows (s) and bottom two rows (c); Laplace expansion.
    float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each top minor is paired with the bottom minor of the other two columns, s0 (columns 0 and
    // 1) with c5 (columns 2 and 3).
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is for exactly zero, so a nearly singular matrix still gets a very large k. The
    // finite check also catches NaN. Callers cannot tell this fallback from a true identity
    // result.
    if (det == 0.0f || !std::isfinite(det)) return Mat4::identity();
    float k = 1.0f / det;
    Mat4 r;
    // From here on, each element is a signed cofactor, already transposed, times 1 / det. For
    // scale(2, 1, 1), s0 is 2, c5 is 1 and det is 2, so this element is 1 * 1 * 0.5 = 0.5.
    r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
    r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
    r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
    r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
    r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
    r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
    r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
    r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
    r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
    r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
    r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
    r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
    r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
    r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
    r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
    r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
    return r;
}

}  // namespace hr
