#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace hr {

class Node;

/// Shows the display stand and its ship only while a screen that is about the ship is open (the
/// main menu, the garage), so the screens of cards in front of it are not crossed by the model.
/// The main menu's buttons fill the left of the screen, so there the camera stands further back and
/// to one side, which puts the stand in the free space beside them; the garage gives it the centre.
class ShowroomSwitch : public Component {
public:
    struct View {
        Vec3 position;
        Vec3 target;
    };

    std::vector<Ref<Node>> pieces;      // stand, rim and the models' container
    std::vector<Ref<Node>> showingOver; // the screens the showroom stands behind
    Ref<Node> camera;
    Ref<Node> mainMenu; // the screen that takes the side view
    View centreView;
    View sideView;

    void onActivated() override;
    void onLateFrame() override;

private:
    void follow();
    void placeCamera(const View& view);
    const View* _placed = nullptr;
};

} // namespace hr
