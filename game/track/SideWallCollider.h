#pragma once
#include "engine/core/Component.h"

namespace hr {

/// On a side wall: a ship scraping it is slowed down and pushed off in every physics step of the contact.
class SideWallCollider : public Component {
public:
    void onContactStayed(const Contact& contact) override;
};

} // namespace hr
