#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {

/// An engine with a 1000x600 screen and a canvas to put on-screen controls on.
class ControlsFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    ControlsFixture() { engine.platform().setScreenSize(1000, 600); }

    /// A control's node: a box with an image so that presses hit it, in a column of its own.
    Node& addControl(const std::string& name, float x = 0) {
        Node& node = canvas.addChild(name);
        auto& box = node.addComponent<RectTransform>();
        box.sizeDelta = {150, 150};
        box.anchoredPosition = {x, 0};
        node.addComponent<Image>();
        return node;
    }

    /// A control that covers the whole screen.
    Node& addFullScreenControl(const std::string& name) {
        Node& node = canvas.addChild(name);
        node.addComponent<RectTransform>().fillParent();
        node.addComponent<Image>();
        return node;
    }

    void frames(int count) { engine.runFrames(count, Frame); }
    void press(Node& control, int pointer = 0) { engine.input().pointerDown(pointer, engine.ui().screenCentre(control)); }
    void release(Node& control, int pointer = 0) { engine.input().pointerUp(pointer, engine.ui().screenCentre(control)); }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    Node& canvas = [this]() -> Node& {
        Node& node = scene.createRoot("Canvas");
        node.addComponent<Canvas>();
        return node;
    }();
};

} // namespace hr
