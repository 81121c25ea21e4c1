#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// The notice shown when a ship cannot be paid; what its buttons do is bound in the scene
/// (close it, earn gold with a video, open the store).
class NotEnoughMoney : public Component {
public:
    Ref<Button> crossButton;
    Ref<Button> getMoreCoinsButton;
    Ref<Button> storeButton;
};

} // namespace hr
