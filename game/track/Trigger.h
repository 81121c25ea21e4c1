#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace hr {

/// A trigger volume that raises scene events when an object with the given tag enters, stays in or leaves it.
class Trigger : public Component {
public:
    std::string tagToDetect = "Player";
    Event<> Enter;
    /// Raised in every physics step of the stay.
    Event<> Stay;
    Event<> Exit;

    void onTriggerEntered(Collider& other) override;
    void onTriggerStayed(Collider& other) override;
    void onTriggerExited(Collider& other) override;

private:
    bool detects(const Collider& other) const;
};

} // namespace hr
