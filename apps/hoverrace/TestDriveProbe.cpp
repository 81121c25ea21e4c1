/*
 * Gathers its figures step by step while the ship flies: each physics step adds a speed sample,
 * checks the hover height and settles whether a new wall touch began. Contact callbacks only raise
 * a flag, which the next physics step reads and clears. Laps are not gathered but worked out from
 * the DistanceTracker when asked for.
 */
#include "TestDriveProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/route/ProgressTracker.h"
#include "game/data/Tags.h"
#include "game/vehicles/DistanceTracker.h"

#include <algorithm>
#include <cmath>

namespace hr {

void TestDriveProbe::onFirstFrame() {
    // Outside a race nothing switches the route trackers on; a test drive needs them.
    if (auto* tracker = node().getComponent<DistanceTracker>()) tracker->setEnabled(true);
    if (auto* progress = node().getComponent<ProgressTracker>()) progress->setEnabled(true);
}

void TestDriveProbe::onPhysicsStep() {
    if (const auto* body = node().getComponent<RigidBody>()) {
        speedSum_ += length(body->velocity());
        ++steps_;
    }
    measureHover();
    // A touch counts only when the step before had none, so steps of no, yes, yes, no, yes give 2.
    // The flag is cleared last, after it has been compared and remembered.
    if (touchedWallThisStep_ && !touchingWall_) ++wallContacts_;
    touchingWall_ = touchedWallThisStep_;
    touchedWallThisStep_ = false;
}

// The height over the road straight below, while there is road within reach of the hover probe.
void TestDriveProbe::measureHover() {
    RaycastHit hit;
    const Vec3 down = -node().up();
    // The ray reaches twice the hover height: at 4 it looks 8 down, and road found at 5.5 is an
    // error of 1.5.
    if (!engine().physics().raycast(node().position(), down, 2 * hoverHeight, PhysicsLayers::maskOf(PhysicsLayers::Road),
                                    hit)) {
        return;
    }
    maxHoverError_ = std::max(maxHoverError_, std::fabs(hit.distance - hoverHeight));
}

void TestDriveProbe::onContactStayed(const Contact& contact) {
    if (contact.collider && contact.collider->node().compareTag(Tags::wall)) touchedWallThisStep_ = true;
}

double TestDriveProbe::routeLaps() const {
    const auto* tracker = node().getComponent<DistanceTracker>();
    // Without a valid circuit there is no length to divide by, so the laps are 0.
    if (!tracker || !tracker->circuit || !tracker->circuit->valid()) return 0;
    return tracker->progressDistance / tracker->circuit->length();
}

} // namespace hr
