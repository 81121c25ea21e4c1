#include "engine/physics/impl/MeshRayGrid.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hr::detail {
namespace {

// A ray over more cells than this (a long one, or one across the mesh) is left to Bullet's walk.
constexpr int kMostCellsPerRay = 16;
// Likewise for the bounds of a body near the mesh.
constexpr int kMostCellsPerBox = 64;
// Triangles are filed a little beyond their bounds, so one that Bullet's edge tolerance still
// counts as hit is always among those tested, and a tie with it is seen.
constexpr float kFilingMargin = 0.05f;
// The share of a triangle's height over an edge by which Bullet's ray test still counts a point outside it as in.
constexpr float kBulletEdgeTolerance = 1e-4f;
// Cells a fraction of a typical triangle across, so a ray tests a handful of triangles.
constexpr float kCellsPerTriangleSide = 0.5f;
// Bounds the grid's size for meshes of few triangles spread far apart, or of tiny ones.
constexpr float kMostCellsPerTriangle = 32;
constexpr float kSmallestCell = 0.25f;

/// Tries one triangle at a time, keeping what Bullet's test found for it (its normal as Bullet hands it
/// to the report) without reporting it.
class Probe : public btTriangleRaycastCallback {
public:
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int, int) override {
        hit = true;
        normal = normalLocal;
        return fraction;
    }
    bool hit = false;
    btVector3 normal;
};

/// Reports a triangle hit to the world's result callback exactly as Bullet's single-object ray test does.
void report(const btCollisionObject& object, const btVector3& normalLocal, btScalar fraction, int triangle,
            btCollisionWorld::RayResultCallback& result) {
    btCollisionWorld::LocalShapeInfo shape;
    shape.m_shapePart = 0;
    shape.m_triangleIndex = triangle;
    const btVector3 normalWorld = object.getWorldTransform().getBasis() * normalLocal;
    btCollisionWorld::LocalRayResult ray(&object, &shape, normalWorld, fraction);
    result.addSingleResult(ray, true);
}

bool boundsMeet(const btVector3 (&corners)[3], const btVector3& low, const btVector3& high) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::min({corners[0][axis], corners[1][axis], corners[2][axis]}) > high[axis]) return false;
        if (std::max({corners[0][axis], corners[1][axis], corners[2][axis]}) < low[axis]) return false;
    }
    return true;
}

int indexAt(const unsigned char* indices, PHY_ScalarType type, int corner) {
    switch (type) {
    case PHY_SHORT: return reinterpret_cast<const unsigned short*>(indices)[corner];
    case PHY_UCHAR: return indices[corner];
    default: return reinterpret_cast<const int*>(indices)[corner];
    }
}

} // namespace

void MeshRayGrid::build(const btStridingMeshInterface& mesh) {
    triangles_.clear();
    flatEdges_.clear();
    cellStart_.clear();
    cellTriangles_.clear();
    cellSpans_.clear();
    // One float part is what the game's meshes are; anything else keeps Bullet's walk.
    if (mesh.getNumSubParts() != 1) return;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, triangleCount = 0;
    PHY_ScalarType vertexType, indexType;
    mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                          triangleCount, indexType, 0);
    if (vertexType == PHY_FLOAT && triangleCount > 0) {
        const btVector3 scaling = mesh.getScaling();
        triangles_.resize(static_cast<std::size_t>(triangleCount));
        for (int t = 0; t < triangleCount; ++t) {
            const unsigned char* corners = indices + static_cast<std::ptrdiff_t>(t) * indexStride;
            for (int j = 0; j < 3; ++j) {
                const auto* v = reinterpret_cast<const float*>(vertices + indexAt(corners, indexType, j) * vertexStride);
                // As Bullet's walk scales them, so the triangle test sees the same corners.
                triangles_[static_cast<std::size_t>(t)].corners[j] =
                    btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
            }
        }
    }
    mesh.unLockReadOnlyVertexBase(0);
    if (triangles_.empty()) return;

    btVector3 low = triangles_[0].corners[0], high = low;
    for (const Triangle& triangle : triangles_) {
        for (const btVector3& corner : triangle.corners) {
            low.setMin(corner);
            high.setMax(corner);
        }
    }
    const btVector3 extent = high - low;
    const int thinnest = extent.minAxis();
    axisA_ = thinnest == 0 ? 1 : 0;
    axisB_ = thinnest == 2 ? 1 : 2;
    axisUp_ = thinnest;
    float area = 0; // of the triangles seen from above, for cells a fraction of a triangle's size
    for (const Triangle& triangle : triangles_) area += std::abs(flatCross(triangle, 0)) / 2;
    const float spanA = extent[axisA_] + 2 * kFilingMargin, spanB = extent[axisB_] + 2 * kFilingMargin;
    const float count = static_cast<float>(triangles_.size());
    const float cellSize = std::max({kCellsPerTriangleSide * std::sqrt(area / count),
                                     std::sqrt(spanA * spanB / (kMostCellsPerTriangle * count)), kSmallestCell});
    cellsPerUnit_ = 1 / cellSize;
    originA_ = low[axisA_] - kFilingMargin;
    originB_ = low[axisB_] - kFilingMargin;
    columns_ = std::max(1, static_cast<int>(std::ceil(spanA * cellsPerUnit_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(spanB * cellsPerUnit_)));

    // One walk over the triangles finds which cells each is filed in; the filings are then laid out
    // cell after cell, each cell's triangles in their own order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> filings; // cell, triangle
    filings.reserve(triangles_.size() * 4);
    for (std::uint32_t t = 0; t < triangles_.size(); ++t) {
        forEachCellUnder(triangles_[t], [&](std::size_t cell) { filings.emplace_back(static_cast<std::uint32_t>(cell), t); });
    }
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const auto& [cell, triangle] : filings) ++cellStart_[cell + 1];
    for (std::size_t cell = 1; cell < cellStart_.size(); ++cell) cellStart_[cell] += cellStart_[cell - 1];
    cellTriangles_.resize(filings.size());
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    cellSpans_.assign(cellStart_.size() - 1, {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()});
    for (const auto& [cell, triangle] : filings) {
        cellTriangles_[filled[cell]++] = triangle;
        for (const btVector3& corner : triangles_[triangle].corners) {
            cellSpans_[cell].lowest = std::min(cellSpans_[cell].lowest, corner[axisUp_]);
            cellSpans_[cell].highest = std::max(cellSpans_[cell].highest, corner[axisUp_]);
        }
    }
    flatEdges_.reserve(triangles_.size());
    for (const Triangle& triangle : triangles_) flatEdges_.push_back(flatEdgesOf(triangle));
}

// Twice the signed area the corners span in the grid's plane, taken about corner `first`'s edge.
float MeshRayGrid::flatCross(const Triangle& triangle, int first) const {
    const btVector3& o = triangle.corners[first];
    const btVector3& p = triangle.corners[(first + 1) % 3];
    const btVector3& q = triangle.corners[(first + 2) % 3];
    return (p[axisA_] - o[axisA_]) * (q[axisB_] - o[axisB_]) - (p[axisB_] - o[axisB_]) * (q[axisA_] - o[axisA_]);
}

template <class File>
void MeshRayGrid::forEachCellUnder(const Triangle& triangle, File file) const {
    btVector3 low = triangle.corners[0], high = low;
    for (const btVector3& corner : triangle.corners) {
        low.setMin(corner);
        high.setMax(corner);
    }
    const int a0 = cellOf(low[axisA_] - kFilingMargin, originA_, columns_);
    const int a1 = cellOf(high[axisA_] + kFilingMargin, originA_, columns_);
    const int b0 = cellOf(low[axisB_] - kFilingMargin, originB_, rows_);
    const int b1 = cellOf(high[axisB_] + kFilingMargin, originB_, rows_);
    const float cellSize = 1 / cellsPerUnit_;
    for (int b = b0; b <= b1; ++b) {
        for (int a = a0; a <= a1; ++a) {
            // The cell with the margin around it; a long diagonal triangle skips most of its bounds.
            const float lowA = originA_ + static_cast<float>(a) * cellSize - kFilingMargin;
            const float lowB = originB_ + static_cast<float>(b) * cellSize - kFilingMargin;
            const float side = cellSize + 2 * kFilingMargin;
            if (meetsRectangle(triangle, lowA, lowB, side)) file(static_cast<std::size_t>(b) * columns_ + a);
        }
    }
}

// Separating axes of the triangle's edges; their bounds were checked by the caller. A triangle seen
// edge-on (a wall) has no inside in the plane and is filed wherever its bounds are.
bool MeshRayGrid::meetsRectangle(const Triangle& triangle, float lowA, float lowB, float side) const {
    const float winding = flatCross(triangle, 0);
    if (winding == 0) return true;
    for (int i = 0; i < 3; ++i) {
        const btVector3& o = triangle.corners[i];
        const btVector3& p = triangle.corners[(i + 1) % 3];
        // Inward normal of the edge o→p in the plane.
        float normalA = -(p[axisB_] - o[axisB_]), normalB = p[axisA_] - o[axisA_];
        if (winding < 0) {
            normalA = -normalA;
            normalB = -normalB;
        }
        // The rectangle's corner furthest inside; if even it lies outside the edge, they do not meet.
        const float cornerA = normalA > 0 ? lowA + side : lowA;
        const float cornerB = normalB > 0 ? lowB + side : lowB;
        if (normalA * (cornerA - o[axisA_]) + normalB * (cornerB - o[axisB_]) < 0) return false;
    }
    return true;
}

// Bullet takes a point in the triangle's plane as inside an edge while it lies less than 1e-4 of the
// triangle's height over that edge beyond it; seen from above it lies no further beyond, so the
// filing margin plus that share of the longest edge keeps every hit Bullet would count.
MeshRayGrid::FlatEdges MeshRayGrid::flatEdgesOf(const Triangle& triangle) const {
    FlatEdges edges{};
    const float winding = flatCross(triangle, 0);
    if (winding == 0) return edges; // edge-on: every reach is 0, so nothing is passed over
    float longest = 0;
    for (int i = 0; i < 3; ++i) longest = std::max(longest, (triangle.corners[(i + 1) % 3] - triangle.corners[i]).length());
    const float slack = kFilingMargin + kBulletEdgeTolerance * longest;
    for (int i = 0; i < 3; ++i) {
        const btVector3& o = triangle.corners[i];
        const btVector3& p = triangle.corners[(i + 1) % 3];
        float normalA = -(p[axisB_] - o[axisB_]), normalB = p[axisA_] - o[axisA_];
        const float side = std::sqrt(normalA * normalA + normalB * normalB);
        if (side == 0) continue;
        const float inward = winding < 0 ? -1 / side : 1 / side;
        normalA *= inward;
        normalB *= inward;
        edges.normalA[i] = normalA;
        edges.normalB[i] = normalB;
        edges.offset[i] = normalA * o[axisA_] + normalB * o[axisB_] - slack;
    }
    return edges;
}

// Every point of the segment seen from above lies between its ends, so both ends beyond one edge
// put the whole segment beyond it.
bool MeshRayGrid::segmentMisses(std::uint32_t triangle, float fromA, float fromB, float toA, float toB) const {
    const FlatEdges& edges = flatEdges_[triangle];
    for (int i = 0; i < 3; ++i) {
        if (edges.reach(i, fromA, fromB) < 0 && edges.reach(i, toA, toB) < 0) return true;
    }
    return false;
}

int MeshRayGrid::cellOf(float value, float origin, int count) const {
    // Outside the grid nothing can be hit; the border cells stand in for it. Clamped first, the
    // place is never negative, so cutting off its fraction is rounding it down.
    const float place = std::clamp((value - origin) * cellsPerUnit_, 0.0f, static_cast<float>(count - 1));
    return static_cast<int>(place);
}

bool MeshRayGrid::raycast(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                          btCollisionWorld::RayResultCallback& result) const {
    if (triangles_.empty()) return false;
    // The same steps into the mesh's frame as Bullet's ray test takes.
    const btTransform worldToMesh = object.getWorldTransform().inverse();
    const btVector3 fromLocal = worldToMesh * from;
    const btVector3 toLocal = worldToMesh * to;
    const int a0 = cellOf(std::min(fromLocal[axisA_], toLocal[axisA_]), originA_, columns_);
    const int a1 = cellOf(std::max(fromLocal[axisA_], toLocal[axisA_]), originA_, columns_);
    const int b0 = cellOf(std::min(fromLocal[axisB_], toLocal[axisB_]), originB_, rows_);
    const int b1 = cellOf(std::max(fromLocal[axisB_], toLocal[axisB_]), originB_, rows_);
    if ((a1 - a0 + 1) * (b1 - b0 + 1) > kMostCellsPerRay) return false;

    const float fromA = fromLocal[axisA_], fromB = fromLocal[axisB_], toA = toLocal[axisA_], toB = toLocal[axisB_];
    Probe probe(fromLocal, toLocal, result.m_flags);
    btScalar nearest = result.m_closestHitFraction;
    btVector3 nearestNormal(0, 0, 0);
    std::int64_t winner = -1;
    bool tie = false;
    for (int b = b0; b <= b1; ++b) {
        for (int a = a0; a <= a1; ++a) {
            const std::size_t cell = static_cast<std::size_t>(b) * columns_ + a;
            for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const std::uint32_t t = cellTriangles_[i];
                if (segmentMisses(t, fromA, fromB, toA, toB)) continue;
                Triangle corners = triangles_[t];
                probe.hit = false;
                probe.m_hitFraction = result.m_closestHitFraction;
                probe.processTriangle(corners.corners, 0, static_cast<int>(t));
                if (!probe.hit) continue;
                if (probe.m_hitFraction < nearest) {
                    nearest = probe.m_hitFraction;
                    nearestNormal = probe.normal;
                    winner = t;
                    tie = false;
                } else if (probe.m_hitFraction == nearest && t != winner) {
                    tie = true;
                }
            }
        }
    }
    if (tie) return false;
    // The winner's test ran from the same closest fraction a report would start from, so its normal
    // and fraction are the ones Bullet's walk would report.
    if (winner >= 0) report(object, nearestNormal, nearest, static_cast<int>(winner), result);
    return true;
}

bool MeshRayGrid::mayMeetBox(const btVector3& low, const btVector3& high) const {
    if (triangles_.empty()) return true;
    if (!(low[axisA_] <= high[axisA_]) || !(low[axisB_] <= high[axisB_])) return true; // bounds gone bad: let Bullet judge
    const int a0 = cellOf(low[axisA_], originA_, columns_);
    const int a1 = cellOf(high[axisA_], originA_, columns_);
    const int b0 = cellOf(low[axisB_], originB_, rows_);
    const int b1 = cellOf(high[axisB_], originB_, rows_);
    if ((a1 - a0 + 1) * (b1 - b0 + 1) > kMostCellsPerBox) return true;
    // A triangle that reaches into the box crosses its outline seen from above, so it is filed in one of these cells.
    const float bottom = low[axisUp_], top = high[axisUp_];
    for (int b = b0; b <= b1; ++b) {
        const std::size_t row = static_cast<std::size_t>(b) * columns_;
        for (int a = a0; a <= a1; ++a) {
            const std::size_t cell = row + a;
            if (cellSpans_[cell].lowest > top || cellSpans_[cell].highest < bottom) continue;
            for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                if (boundsMeet(triangles_[cellTriangles_[i]].corners, low, high)) return true;
            }
        }
    }
    return false;
}

} // namespace hr::detail
