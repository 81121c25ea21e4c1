// One physics step of 16 hovering ships over a 4 km road: through the engine's physics layer, and the
// same work written straight against Bullet, so the wrapper's own cost shows as a ratio.
#include "bench/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace hr::bench {
namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr int ShipCount = 16;
constexpr float HoverHeight = 4;
constexpr float Thrust = 30;     // with drag 1 the ships settle at 30 m/s
constexpr float TrackLength = 4000;
constexpr float TrackHalfWidth = 15;
constexpr float SegmentLength = 2; // 2000 segments: 4000 road triangles, 8000 wall triangles
constexpr int StepsPerLeg = 6000;  // the platoon drives 100 s one way, then 100 s back


// Gentle hills of 3 m either way; the slope never exceeds 3 / 150 = 0.02, so a ship moving 0.5 m
// in a step sees the road rise or fall by at most about 1 cm.
float roadHeight(float z) { return 3 * std::sin(z / 150); }

struct TrackMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

/// A strip of quads between two rails of points, two triangles each.
TrackMesh strip(Vec3 (*left)(float), Vec3 (*right)(float)) {
    TrackMesh mesh;
    const int segments = static_cast<int>(TrackLength / SegmentLength);
    // Runs to `segments` inclusive, because 2000 quads need 2001 pairs of points, 4002 vertices in
    // all.
    for (int i = 0; i <= segments; ++i) {
        const float z = i * SegmentLength;
        mesh.vertices.push_back(left(z));
        mesh.vertices.push_back(right(z));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Points lie in pairs, left at 2i and right at 2i + 1, so quad 1 is made of the triangles
        // 2, 4, 3 and 3, 4, 5. On the road this winding makes the normals point up.
        const std::uint32_t a = 2 * i;
        mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

TrackMesh road() {
    return strip([](float z) { return Vec3{-TrackHalfWidth, roadHeight(z), z}; },
                 [](float z) { return Vec3{TrackHalfWidth, roadHeight(z), z}; });
}

/// Both side walls in one mesh: the strips at the two edges, 3 m high.
TrackMesh walls() {
    TrackMesh left = strip([](float z) { return Vec3{-TrackHalfWidth, roadHeight(z), z}; },
                           [](float z) { return Vec3{-TrackHalfWidth, roadHeight(z) + 3, z}; });
    const TrackMesh right = strip([](float z) { return Vec3{TrackHalfWidth, roadHeight(z), z}; },
                                  [](float z) { return Vec3{TrackHalfWidth, roadHeight(z) + 3, z}; });
    // Taken before the right wall's points are appended: its index 0 has to become 4002, the first
    // place after the left wall's own points.
    const auto offset = static_cast<std::uint32_t>(left.vertices.size());
    left.vertices.insert(left.vertices.end(), right.vertices.begin(), right.vertices.end());
    for (std::uint32_t index : right.indices) left.indices.push_back(index + offset);
    return left;
}

constexpr std::array<float, 4> PadPositions{800, 1600, 2400, 3200};
// As wide as the road and 10 m high, so a ship hovering at 4 m passes through a pad it reaches
// whichever lane it is in.
constexpr Vec3 PadSize{2 * TrackHalfWidth, 10, 6};
constexpr Vec3 HullSize{2, 1, 4};

// Four lanes at x = -10, -3.5, 3 and 9.5, with each ship 40 m ahead of the one before: ship 5
// starts at x = -3.5, z = 400. The foremost starts at z = 800 and covers just under 3000 m in a
// leg, so it turns before the road ends at 4000.
Vec3 shipStart(int i) { return {-10 + (i % 4) * 6.5f, roadHeight(200 + 40.0f * i) + HoverHeight, 200 + 40.0f * i}; }

/// All ships turn round together, so lanes stay clear and the workload stays the same in both versions.
float heading(int step) { return (step / StepsPerLeg) % 2 == 0 ? 1.0f : -1.0f; }

// ---- through the engine's physics layer ----------------------------------------------------------

class WrapperScene {
public:
    WrapperScene() {
        engine_.time().setFixedDeltaTime(Step);
        Scene& scene = engine_.scenes().createEmpty("Bench");
        addMesh(scene, "Road", PhysicsLayers::Road, road());
        addMesh(scene, "Walls", PhysicsLayers::Wall, walls());
        for (float z : PadPositions) {
            Node& pad = scene.createRoot("Pad");
            // The position is the box's centre, so half the height is added to stand the pad on
            // the road.
            pad.setPosition({0, roadHeight(z) + PadSize.y / 2, z});
            pad.setLayer(PhysicsLayers::Trigger);
            auto& box = pad.addComponent<BoxCollider>();
            box.setSize(PadSize);
            box.setTrigger(true);
        }
        for (int i = 0; i < ShipCount; ++i) {
            Node& ship = scene.createRoot("Ship");
            ship.setPosition(shipStart(i));
            ship.setLayer(PhysicsLayers::Ship);
            auto& body = ship.addComponent<RigidBody>();
            // Height comes from the ray cast in step(), so gravity would only pull against it.
            body.setUseGravity(false);
            body.setDrag(1);
            ship.addComponent<BoxCollider>().setSize(HullSize);
            ships_.push_back(&body);
        }
    }

    void step() {
        // The count is read before it goes up: steps 0 to 5999 push forward and step 6000 is the
        // first to push back. RawBulletScene counts the same way, which keeps the two workloads in
        // step.
        const float thrust = Thrust * heading(steps_++);
        for (RigidBody* body : ships_) {
            RigidBody& ship = *body;
            const Vec3 position = ship.position();
            const Vec3 up = ship.rotation() * Vec3::up();
            RaycastHit hit;
            // The ray reaches 8 m, twice the hover height, and sees only the road layer, so walls,
            // pads and other ships cannot be taken for ground. On a miss the ship keeps its height
            // for this step.
            if (engine_.physics().raycast(position, -up, 2 * HoverHeight, RoadMask, hit)) {
                ship.movePosition(hit.point + up * HoverHeight);
            }
            ship.addForce({0, 0, thrust});
        }
        engine_.physics().step(Step);
    }

private:
    static constexpr std::uint32_t RoadMask = PhysicsLayers::maskOf(PhysicsLayers::Road);

    static void addMesh(Scene& scene, const char* name, int layer, TrackMesh mesh) {
        Node& node = scene.createRoot(name);
        node.setLayer(layer);
        node.addComponent<MeshCollider>().setMesh(std::move(mesh.vertices), std::move(mesh.indices));
    }

    Engine engine_;
    // Borrowed pointers to the components added to the ship nodes; nothing here deletes them.
    std::vector<RigidBody*> ships_;
    int steps_ = 0;
};

// ---- the same work straight against Bullet ---------------------------------------------------------

class RawBulletScene {
public:
    RawBulletScene()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          roadMesh_(road()), wallMesh_(walls()) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Limits Bullet's bounding box refresh to active objects. It works together with
        // ISLAND_SLEEPING on the road, walls and pads, which would otherwise have their boxes
        // recomputed each step although they never move.
        world_.setForceUpdateAllAabbs(false);
        addMesh(roadMesh_, RoadBit);
        addMesh(wallMesh_, WallBit);
        // btBoxShape takes half extents, so the 30 x 10 x 6 pad is passed as 15, 5, 3.
        padShape_ = std::make_unique<btBoxShape>(btVector3(PadSize.x / 2, PadSize.y / 2, PadSize.z / 2));
        for (float z : PadPositions) {
            auto& pad = *statics_.emplace_back(std::make_unique<btCollisionObject>());
            pad.setCollisionShape(padShape_.get());
            // Must come before addCollisionObject, which computes the bounding box from this
            // transform; a sleeping object's box is not refreshed by later steps.
            pad.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, roadHeight(z) + PadSize.y / 2, z)));
            // Contacts with a pad are still recorded in manifolds, where triggerOverlaps() finds
            // them, but the solver does not push the ship away.
            pad.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            pad.setActivationState(ISLAND_SLEEPING);
            world_.addCollisionObject(&pad, TriggerBit, ShipBit);
        }
        hullShape_ = std::make_unique<btBoxShape>(btVector3(HullSize.x / 2, HullSize.y / 2, HullSize.z / 2));
        for (int i = 0; i < ShipCount; ++i) addShip(shipStart(i));
        poses_.resize(ships_.size());
    }

    // The ships and static objects are destroyed before world_, being declared after it, so they
    // leave the world first; otherwise its destructor would reach deleted objects.
    ~RawBulletScene() {
        for (auto& ship : ships_) world_.removeRigidBody(ship.get());
        for (auto& object : statics_) world_.removeCollisionObject(object.get());
    }

    void step() {
        const float thrust = Thrust * heading(steps_++);
        for (auto& ship : ships_) {
            btRigidBody& body = *ship;
            const btTransform& pose = body.getWorldTransform();
            const btVector3 up = quatRotate(pose.getRotation(), btVector3(0, 1, 0));
            const btVector3 from = pose.getOrigin();
            const btVector3 to = from - up * (2 * HoverHeight);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            // Filtering is checked both ways. The road accepts only ShipBit, so the ray's group
            // has to contain that bit, and AllFilter contains them all.
            ray.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            ray.m_collisionFilterMask = RoadBit;
            ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world_.rayTest(from, to, ray);
            if (ray.hasHit()) {
                btTransform moved = pose;
                moved.setOrigin(ray.m_hitPointWorld + up * HoverHeight);
                body.setWorldTransform(moved);
                // Keeps Bullet's interpolation pose level with the pose just set, so the two do
                // not drift apart.
                body.setInterpolationWorldTransform(moved);
            }
            // Drag is applied by hand ahead of the thrust. At mass 1 the thrust adds 30 / 60 = 0.5
            // m/s per step and this factor is 60 / 61, so the speed settles where 30.5 is damped
            // to 30 and pushed back to 30.5.
            body.setLinearVelocity(body.getLinearVelocity() * (1 / (1 + Drag * Step)));
            body.setAngularVelocity(body.getAngularVelocity() * (1 / (1 + AngularDrag * Step)));
            body.applyCentralForce(btVector3(0, 0, thrust));
        }
        // With 0 substeps Bullet advances once by exactly Step instead of saving up time for fixed
        // substeps. It also clears the applied forces at the end, which is why thrust is applied
        // anew in each call.
        world_.stepSimulation(Step, 0);
        for (std::size_t i = 0; i < ships_.size(); ++i) poses_[i] = ships_[i]->getWorldTransform();
        // Keeps the compiler from dropping the overlap count, whose result is otherwise unused.
        benchmark::DoNotOptimize(triggerOverlaps());
    }

private:
    // Layer numbers become single bits, as Bullet's filter groups and masks expect.
    static constexpr int RoadBit = 1 << PhysicsLayers::Road;
    static constexpr int WallBit = 1 << PhysicsLayers::Wall;
    static constexpr int ShipBit = 1 << PhysicsLayers::Ship;
    static constexpr int TriggerBit = 1 << PhysicsLayers::Trigger;
    static constexpr float Drag = 1;
    static constexpr float AngularDrag = 0.05f;

    // Bullet keeps pointers, not copies: the shape refers to `triangles`, which refers to the
    // arrays in `data`. A Mesh must therefore stay where it was built, with its arrays unchanged,
    // for as long as the shape is in use.
    struct Mesh {
        explicit Mesh(TrackMesh source) : data(std::move(source)) {
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(data.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices.data());
            // The stride is per triangle, three 32-bit indices or 12 bytes, and matches
            // PHY_INTEGER below.
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(data.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices.data());
            // Bullet reads three floats at the start of each vertex, so Vec3 has to begin with x,
            // y and z.
            part.m_vertexStride = sizeof(Vec3);
            triangles.addIndexedMesh(part, PHY_INTEGER);
            shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
        }
        TrackMesh data;
        btTriangleIndexVertexArray triangles;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    // The object keeps its identity transform because the mesh points are already in world
    // coordinates.
    void addMesh(Mesh& mesh, int group) {
        auto& object = *statics_.emplace_back(std::make_unique<btCollisionObject>());
        object.setCollisionShape(mesh.shape.get());
        object.setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&object, group, ShipBit);
    }

    void addShip(Vec3 start) {
        btVector3 inertia;
        hullShape_->calculateLocalInertia(1, inertia);
        auto& body = *ships_.emplace_back(
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, hullShape_.get(), inertia)));
        // There is no motion state to supply a starting pose, so it is set here, before the body
        // is added and its bounding box computed.
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        // Keeps Bullet from putting a ship to sleep, which would lighten the measured work.
        body.setActivationState(DISABLE_DEACTIVATION);
        // Needed before addRigidBody, which otherwise gives the body the world's gravity in place
        // of the zero set below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
        world_.addRigidBody(&body, ShipBit, RoadBit | WallBit | ShipBit | TriggerBit);
    }

    /// What the wrapper reads from the manifolds to tell which triggers are overlapped.
    int triggerOverlaps() const {
        int overlaps = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
            // Either body of a manifold may be the pad, so both are checked.
            const bool trigger = !manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse();
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                // Manifolds also keep points that are close but still apart, with a positive
                // distance; only touching or penetrating ones count. The total is of contact
                // points, so one ship in one pad can add several.
                if (trigger && manifold.getContactPoint(p).getDistance() <= 0) ++overlaps;
            }
        }
        return overlaps;
    }

    // The order of these members matters: world_ is built from pointers to the four above it and
    // is destroyed before them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    Mesh roadMesh_;
    Mesh wallMesh_;
    std::unique_ptr<btBoxShape> padShape_;
    std::unique_ptr<btBoxShape> hullShape_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> ships_;
    std::vector<btTransform> poses_; // where the ships' nodes would be written
    int steps_ = 0;
};

/// The raw version runs without the child-pair filter the engine installs process-wide.
class WithoutEngineFilters {
public:
    // The callbacks are global to the process, so no WrapperScene should step while this object
    // lives, or it would run unfiltered too. The old values are kept and put back by the
    // destructor.
    WithoutEngineFilters()
        : child_(std::exchange(gCompoundChildShapePairCallback, nullptr)),
          childChild_(std::exchange(gCompoundCompoundChildShapePairCallback, nullptr)) {}
    ~WithoutEngineFilters() {
        gCompoundChildShapePairCallback = child_;
        gCompoundCompoundChildShapePairCallback = childChild_;
    }

private:
    btShapePairCallback child_;
    btShapePairCallback childChild_;
};

// 10 s of driving, ten times the 1 s in which drag acts, so the ships are at their settled speed
// when timing starts.
constexpr int WarmUpSteps = 600;

void BM_PhysicsStep16(benchmark::State& state) {
    WrapperScene scene;
    // Outside the timed loop. The library may call this function several times with different
    // iteration counts, and each call builds and warms a fresh scene.
    for (int i = 0; i < WarmUpSteps; ++i) scene.step();
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_PhysicsStep16)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep16RawBullet(benchmark::State& state) {
    // Declared before the scene, so the filters stay off from its construction through to its
    // teardown.
    WithoutEngineFilters raw;
    RawBulletScene scene;
    for (int i = 0; i < WarmUpSteps; ++i) scene.step();
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_PhysicsStep16RawBullet)->Unit(benchmark::kMicrosecond);

template <class Scene>
double microsecondsPerStep(Scene& scene, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) scene.step();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / steps;
}

// Sorts its own copy, so the caller's rounds keep their order. Needs at least one value; of 15 it
// returns the eighth, which a few disturbed rounds cannot shift far.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Interleaved rounds of both versions, so drifts of the machine's speed hit them alike.
void printFigures() {
    // Warm-up and rounds make 600 + 15 * 400 = 6600 steps for each scene, so both turn round at
    // step 6000, during their fourteenth round.
    constexpr int Rounds = 15;
    constexpr int StepsPerRound = 400;
    WrapperScene wrapper;
    std::vector<double> wrapperTimes;
    std::vector<double> rawTimes;
    {
        RawBulletScene raw;
        for (int i = 0; i < WarmUpSteps; ++i) {
            wrapper.step();
            // Built after the wrapper's step and gone at the end of the iteration, so the engine's
            // filters are back for the next wrapper step. The timed rounds below do the same.
            WithoutEngineFilters unfiltered;
            raw.step();
        }
        for (int round = 0; round < Rounds; ++round) {
            wrapperTimes.push_back(microsecondsPerStep(wrapper, StepsPerRound));
            WithoutEngineFilters unfiltered;
            rawTimes.push_back(microsecondsPerStep(raw, StepsPerRound));
        }
    }
    constexpr int CountedSteps = 2000;
    // The counter only grows, so the difference is what these steps allocated, frees not deducted:
    // 4000 more over 2000 steps would print as 2. The raw scene is already gone and only the
    // wrapper runs here.
    const std::uint64_t before = allocationCount();
    for (int i = 0; i < CountedSteps; ++i) wrapper.step();
    const double allocationsPerStep = static_cast<double>(allocationCount() - before) / CountedSteps;

    const double wrapped = median(wrapperTimes);
    const double bare = median(rawTimes);
    printFigure("physics_step_16_us", wrapped, "us");
    printFigure("physics_step_16_raw_bullet_us", bare, "us");
    printFigure("physics_wrapper_ratio", wrapped / bare, "x");
    printFigure("physics_step_allocations", allocationsPerStep, "allocations");
}

} // namespace
} // namespace hr::bench

int main(int argc, char** argv) {
    hr::bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over ends the program with
    // status 1 before any measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs whatever benchmarks were selected, so a filter that matches none still gets the
    // figures.
    hr::bench::printFigures();
    return 0;
}
