#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class Node;

/// Shows the display stand and its ship only while a screen that is about the ship is open (the
/// main menu, the garage), so the screens of cards in front of it are not crossed by the model.
class ShowroomSwitch : public Component {
public:
    std::vector<Ref<Node>> pieces;      // stand, rim and the models' container
    std::vector<Ref<Node>> showingOver; // the screens the showroom stands behind

    void onLateFrame() override;
};

} // namespace hr
