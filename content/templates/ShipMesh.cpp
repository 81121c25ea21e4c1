/*
 * Assembles a ship from boxes, cylinders and a sphere merged into one mesh, each part placed from
 * the proportions in ShipShape. shipExhausts fixes where the engines go, and shipBodyMesh uses the
 * same points for its engine cylinders, so flames placed there line up with them.
 */
#include "content/templates/ShipMesh.h"

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshBuilder.h"

namespace hr {

std::vector<Vec3> shipExhausts(const ShipShape& shape) {
    std::vector<Vec3> exhausts;
    const int count = shape.engines < 1 ? 1 : shape.engines;
    const float spread = shape.width * 0.6f;
    for (int i = 0; i < count; ++i) {
        // Spreads the engines evenly over 60% of the width: at width 2.6, three sit at -0.78, 0
        // and 0.78. A single engine is centred separately, since count - 1 would divide by zero.
        const float x = count == 1 ? 0 : -spread / 2 + spread * static_cast<float>(i) / static_cast<float>(count - 1);
        exhausts.push_back({x, 0, -shape.length / 2 - 0.3f});
    }
    return exhausts;
}

Mesh shipBodyMesh(const ShipShape& s) {
    Mesh body = boxMesh({s.width, s.height, s.length - s.noseLength}, s.hull);
    // With length 6 and nose 2.4 the hull box ends at z = 1.8, and the nose is centred at 1.8 +
    // 1.2 = 3.
    const float bodyFront = (s.length - s.noseLength) / 2;
    // The nose: a four-sided cone lying along +z.
    const Mesh nose = cylinderMesh(s.width * 0.55f, 0, s.noseLength, 4, s.hull);
    appendMesh(body, nose,
               Mat4::trs({0, 0, bodyFront + s.noseLength / 2}, angleAxis(90, Vec3::right()) * angleAxis(45, Vec3::up()),
                         {1, 1, 0.45f}));
    const Mesh canopy = sphereMesh(0.5f, 8, 4, s.canopy);
    appendMesh(body, canopy, Mat4::trs({0, s.height * 0.5f, bodyFront * 0.25f}, Quat::identity(), {0.9f, 0.6f, 1.8f}));
    const Mesh wing = boxMesh({s.wingSpan, 0.12f, s.length * 0.35f}, s.accent);
    appendMesh(body, wing, Mat4::translation({0, -s.height * 0.2f, -s.length * 0.12f}));
    const Mesh fin = boxMesh({0.12f, s.finHeight, s.length * 0.25f}, s.accent);
    appendMesh(body, fin, Mat4::translation({0, s.height / 2 + s.finHeight / 2, -s.length * 0.3f}));
    const Mesh engine = cylinderMesh(0.35f, 0.45f, 0.9f, 8, s.accent);
    for (const Vec3& exhaust : shipExhausts(s)) {
        // Half the cylinder's 0.9 length moves it forward, so its rear end lies on the exhaust
        // point.
        appendMesh(body, engine, Mat4::trs(exhaust + Vec3{0, 0, 0.45f}, angleAxis(90, Vec3::right()), Vec3::one()));
    }
    return body;
}

} // namespace hr
