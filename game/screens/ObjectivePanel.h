#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace hr {

class Button;
class Text;

/// Shows the level's objective and stops game time while it is open; OK closes it.
class ObjectivePanel : public Component {
public:
    /// Unset: the text on "ObjectiveText-Text" under the first child of the panel's first child.
    Ref<Text> objectiveText;
    /// Unset: the button on "Ok-Button" beside that text.
    Ref<Button> okButton;

    void Init(std::string_view objectiveStatement);

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onFirstFrame() override;

private:
    void OnClickOk();
};

} // namespace hr
