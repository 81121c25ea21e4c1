#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Button;

/// Turns a button into a scene change.
class MySceneManager : public Component {
public:
    std::string sceneToLoad;
    Ref<Button> btn;

    void LoadScene();
    void QuitApplication();

    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace hr
