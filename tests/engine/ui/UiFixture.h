#pragma once
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {

/// A 1280x720 screen (two thirds of the 1920x1080 reference) and an empty scene to build widgets in.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { engine.platform().setScreenSize(1280, 720); }

    Node& addCanvas(const std::string& name, int sortOrder = 0) {
        Node& node = scene.createRoot(name);
        node.addComponent<Canvas>().sortOrder = sortOrder;
        return node;
    }

    /// A box in canvas units: anchors and pivot at the centre unless given.
    static RectTransform& place(Node& node, Vec2 size, Vec2 position = {}, Vec2 anchor = {0.5f, 0.5f},
                                Vec2 pivot = {0.5f, 0.5f}) {
        auto& box = node.addComponent<RectTransform>();
        box.anchorMin = box.anchorMax = anchor;
        box.pivot = pivot;
        box.sizeDelta = size;
        box.anchoredPosition = position;
        return box;
    }

    /// A child with a box and an image, so pointers hit it.
    static Node& addPanel(Node& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
        Node& node = parent.addChild(name);
        place(node, size, position);
        node.addComponent<Image>();
        return node;
    }

    void tap(Vec2 at, int pointer = 0) {
        pressAt(at, pointer);
        releaseAt(at, pointer);
    }
    void pressAt(Vec2 at, int pointer = 0) {
        engine.input().pointerDown(pointer, at);
        engine.frame(1 / 60.f);
    }
    void moveTo(Vec2 at, int pointer = 0) {
        engine.input().pointerMove(pointer, at);
        engine.frame(1 / 60.f);
    }
    void releaseAt(Vec2 at, int pointer = 0) {
        engine.input().pointerUp(pointer, at);
        engine.frame(1 / 60.f);
    }

    /// Presses and releases a pad button, a frame each.
    void pad(PadButton button) {
        engine.input().pads().setButton(0, button, true);
        engine.frame(1 / 60.f);
        engine.input().pads().setButton(0, button, false);
        engine.frame(1 / 60.f);
    }
    /// The name of the widget the keyboard's and pad's focus shows on.
    std::string focused() {
        const Node* node = engine.ui().focus().shown();
        return node ? node->name() : "<hidden>";
    }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
};

} // namespace hr
