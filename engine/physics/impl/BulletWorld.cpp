#include "engine/physics/impl/BulletWorld.h"

#include "engine/physics/impl/BulletMath.h"
#include "engine/physics/impl/MeshRayGrid.h"
#include "engine/physics/impl/OrderedPairCache.h"
#include "engine/physics/impl/RayQuery.h"

namespace hr::detail {
namespace {

// Every object joins one filter group; PairFilter alone decides which pairs exist.
constexpr int FilterGroup = btBroadphaseProxy::DefaultFilter;
constexpr int FilterMask = btBroadphaseProxy::AllFilter;
// A race touches a few dozen pairs at once; Bullet's default pools (4096 of each, 3.6 MB, every page
// written when they are made) sit mostly unused. Past the pool Bullet allocates on its own.
constexpr int PooledPairs = 512;

btDefaultCollisionConstructionInfo pooledPairs() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
    return info;
}

// How far beyond a body's bounds the mesh is searched before its pair is set aside: well past the
// contact distance Bullet keeps points at (0.02 m) and its narrowphase tolerance, so a pair set aside
// could not have made a contact point.
constexpr btScalar kMeshPairSlack = 0.25f;

// The bodies' manifolds of the pair in hand; kept, so a step allocates nothing for them.
btManifoldArray& pairManifolds() {
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    return manifolds;
}

// The body's bounds in the mesh's frame. An active object's broadphase bounds were set this step
// from its pose (and where it heads), with Bullet's contact threshold around them: they hold its
// shape's bounds, and for a mesh at the origin they need no turning.
void boundsInMesh(const btCollisionObject& object, const btCollisionObject& mesh, btVector3& low, btVector3& high) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const btTransform& place = mesh.getWorldTransform();
    if (proxy && object.isActive() && place.getOrigin().isZero() && place.getBasis() == btMatrix3x3::getIdentity()) {
        low = proxy->m_aabbMin;
        high = proxy->m_aabbMax;
        return;
    }
    object.getCollisionShape()->getAabb(place.inverse() * object.getWorldTransform(), low, high);
}

// A body over a mesh with a grid, touching nothing of it yet, and with no triangle near its bounds:
// Bullet's narrowphase would walk the mesh's tree to find no triangle and leave the pair as it is.
bool meshPairIsApart(const btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsObject* firstOwner = ownerOf(first);
    const PhysicsObject* secondOwner = ownerOf(second);
    if (!firstOwner || !secondOwner) return false;
    const bool firstIsMesh = firstOwner->single && firstOwner->single->shape.rayGrid;
    const btCollisionObject* mesh = firstIsMesh ? first : second;
    const btCollisionObject* other = firstIsMesh ? second : first;
    const PhysicsObject* meshOwner = firstIsMesh ? firstOwner : secondOwner;
    if (!meshOwner->single || !meshOwner->single->shape.rayGrid) return false;
    if (meshOwner->single->shape.shape != mesh->getCollisionShape() || !other->getCollisionShape()->isConvex()) return false;
    btManifoldArray& manifolds = pairManifolds();
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        if (manifolds[i]->getNumContacts() > 0) return false;
    }
    btVector3 low, high;
    boundsInMesh(*other, *mesh, low, high);
    const btScalar slack = mesh->getCollisionShape()->getMargin() + kMeshPairSlack;
    const btVector3 pad(slack, slack, slack);
    return !meshOwner->single->shape.rayGrid->mayMeetBox(low - pad, high + pad);
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (!meshPairIsApart(pair)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void rayTestSingle(btCollisionObject& object, const btVector3& from, const btVector3& to, RayQuery& query) {
    btTransform fromTransform, toTransform;
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), query);
}

} // namespace

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(pooledPairs())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairs_(std::make_unique<OrderedPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    // Static objects sleep and get new bounds only when they move, so a long road costs nothing per step.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Contacts are solved in an order of the bodies' own, not the order their pairs happened to be
    // found in: that order carries the world's history (how many steps went by before), and with it
    // the last bits of every result.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    installChildPairFilter();
    dispatcher_->setNearCallback(&nearCallback);
    // New pairs are found once a step, tree against tree, rather than each time a body's bounds move:
    // the same pairs reach the narrowphase, found with fewer instructions.
    broadphase_->m_deferedcollide = true;
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::setGravity(Vec3 gravity) { world_->setGravity(toBullet(gravity)); }

void BulletWorld::insert(PhysicsObject& object) {
    if (object.inWorld) return;
    if (btRigidBody* body = btRigidBody::upcast(object.bullet)) {
        world_->addRigidBody(body, FilterGroup, FilterMask);
    } else {
        world_->addCollisionObject(object.bullet, FilterGroup, FilterMask);
    }
    object.inWorld = true;
    object.needsReinsert = false;
    rayCandidates_.invalidate();
}

void BulletWorld::extract(PhysicsObject& object) {
    if (!object.inWorld) return;
    if (btRigidBody* body = btRigidBody::upcast(object.bullet)) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(object.bullet);
    }
    object.inWorld = false;
    rayCandidates_.invalidate();
}

void BulletWorld::reinsert(PhysicsObject& object) {
    if (!object.inWorld) return;
    extract(object);
    insert(object);
}

void BulletWorld::updateBounds(PhysicsObject& object) {
    if (object.inWorld) world_->updateSingleAabb(object.bullet);
}

void BulletWorld::step(float seconds) { world_->stepSimulation(seconds, 0); }

ColliderRecord* BulletWorld::raycast(Vec3 origin, Vec3 direction, float reach, std::uint32_t layerMask,
                                     bool hitTriggers, Vec3& point, Vec3& normal, float& distance) const {
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * reach);
    RayQuery query(from, to, layerMask, hitTriggers);
    const RayCandidates::Pick candidates = rayCandidates_.pick(*world_, query);
    if (candidates.count == 1) {
        // The broadphase could only lead to this object, and its bounds hold all it can be hit on.
        btCollisionObject* object = candidates.sole;
        const MeshRayGrid* grid = ownerOf(object)->single ? ownerOf(object)->single->shape.rayGrid : nullptr;
        if (!grid || !grid->raycast(*object, from, to, query)) rayTestSingle(*object, from, to, query);
    } else if (candidates.count > 1) {
        world_->rayTest(from, to, query);
    }
    if (!query.hasHit() || !query.collider) return nullptr;
    point = toVec3(query.m_hitPointWorld);
    normal = toVec3(query.m_hitNormalWorld); // Bullet hands back unit normals
    distance = query.m_closestHitFraction * reach;
    return query.collider;
}

} // namespace hr::detail
