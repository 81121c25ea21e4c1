#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/physics/impl/PhysicsRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hr::detail {

enum class TouchKind : std::uint8_t { TriggerEntered, TriggerStayed, TriggerExited, ContactStayed, ContactEnded };

/// A touch as collider `a` sees it: normals point from b into a; velocity is b's minus a's.
struct TouchData {
    std::array<ContactPoint, Contact::MaxPoints> points{};
    int pointCount = 0;
    Vec3 relativeVelocity;
};

struct TouchEvent {
    TouchKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    TouchData data;
};

/// Follows which collider pairs touch from step to step and turns the changes into hook events.
/// Vectors keep their capacity, so a running race allocates nothing here.
class TouchTracker {
public:
    TouchTracker();

    /// Reads this step's touching pairs from the dispatcher's manifolds and queues the events they cause.
    void collect(btDispatcher& dispatcher);
    /// Ends every touch of a collider that leaves the world; the events go out with the next dispatch.
    void forget(const ColliderRecord& record);
    /// Runs the queued events through the components' hooks.
    void dispatch();

private:
    struct TouchPair {
        std::uint64_t key = 0; // serials of a and b, a's the smaller
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        TouchData data;
    };

    void addManifold(const btPersistentManifold& manifold);
    void addPoint(ColliderRecord& first, ColliderRecord& second, const btManifoldPoint& point);
    void mergeDuplicates();
    void queueChanges();
    void queue(TouchKind kind, const TouchPair& pair);

    std::vector<TouchPair> current_;
    std::vector<TouchPair> previous_;
    std::vector<TouchEvent> queued_;
    std::vector<TouchEvent> delivering_;
};

} // namespace hr::detail
