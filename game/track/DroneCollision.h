#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hr {

class Collider;

/// Throws three spark effects at the contact point while its object scrapes anything but the road.
class DroneCollision : public Component {
public:
    /// Template path of the spark effect.
    std::string sparks;
    /// The three spark copies in use, shown only during a scrape.
    Ref<Node> spark1;
    Ref<Node> spark2;
    Ref<Node> spark3;
    /// Name of the object last scraped.
    std::string contantpointname;

    void onCreated() override;
    void onFirstFrame() override;
    void onContactStayed(const Contact& contact) override;
    void onContactEnded(const Contact& contact) override;
    void onDestroyed() override;

private:
    struct KnownCollider {
        Ref<Collider> collider;
        bool ship = false;
    };

    Ref<Node> makeSpark();
    void showSparks(bool show);
    bool strikesSparks(const Contact& contact);
    bool belongsToShip(Collider& touched);

    std::vector<KnownCollider> knownColliders_;
};

} // namespace hr
