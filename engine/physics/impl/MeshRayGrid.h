#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace hr::detail {

/// A triangle mesh's triangles sorted into a grid over the mesh's two widest axes (the ground plane
/// of a road), so a short ray tests the few triangles around it instead of walking Bullet's tree.
/// Each triangle takes Bullet's own triangle test, and Bullet's walk decides whenever two triangles
/// tie. A ray that grazes an edge within that test's tolerance may still hit here where Bullet's
/// walk, which first drops triangles by its tree's bounds, would miss it: the grid is as
/// deterministic as the walk, not identical to it for such rays.
/// The same cells tell a body's bounds that no triangle lies near them, so its pair with the mesh can wait.
class MeshRayGrid {
public:
    /// Reads the triangles as Bullet's mesh walk reads them; an empty mesh leaves the grid unused.
    void build(const btStridingMeshInterface& mesh);

    /// Casts the ray (world space) at `object`, whose shape is this grid's mesh, into `result` as
    /// Bullet's single-object ray test would. False when the grid cannot decide: the ray spans too many
    /// cells, or two triangles are hit at the same distance (Bullet's walk order picks between them).
    bool raycast(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;

    /// False only when no triangle reaches into the box `low`..`high` (mesh space); true when one may,
    /// or when the grid cannot tell (no grid, a box over too many cells).
    bool mayMeetBox(const btVector3& low, const btVector3& high) const;

private:
    struct Triangle {
        btVector3 corners[3];
    };
    /// A triangle's edges seen from above: a point with a negative `reach` for some edge lies too far
    /// outside it to hit, even by Bullet's edge tolerance.
    struct FlatEdges {
        float normalA[3], normalB[3], offset[3];
        float reach(int edge, float a, float b) const { return normalA[edge] * a + normalB[edge] * b - offset[edge]; }
    };

    int cellOf(float value, float origin, int count) const;
    float flatCross(const Triangle& triangle, int first) const;
    template <class File>
    void forEachCellUnder(const Triangle& triangle, File file) const;
    bool meetsRectangle(const Triangle& triangle, float lowA, float lowB, float side) const;
    FlatEdges flatEdgesOf(const Triangle& triangle) const;
    bool segmentMisses(std::uint32_t triangle, float fromA, float fromB, float toA, float toB) const;

    std::vector<Triangle> triangles_;
    std::vector<FlatEdges> flatEdges_;         // per triangle, to pass over most of a cell's triangles cheaply
    std::vector<std::uint32_t> cellStart_;     // per cell, where its triangles begin in cellTriangles_
    std::vector<std::uint32_t> cellTriangles_; // triangle indices, cell after cell
    struct CellSpan {
        float lowest, highest;
    };
    std::vector<CellSpan> cellSpans_;          // per cell, its triangles' bounds along the third axis
    int axisA_ = 0, axisB_ = 2;                // the two axes the grid spans
    int axisUp_ = 1;                           // the third
    float originA_ = 0, originB_ = 0;
    float cellsPerUnit_ = 1;
    int columns_ = 0, rows_ = 0;
};

} // namespace hr::detail
