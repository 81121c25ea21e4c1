#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <string>
#include <vector>

namespace hr::test {

/// Writes every lifecycle hook it receives into a shared journal, prefixed with the frame number.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, bool withFrames = true)
        : journal_(journal), withFrames_(withFrames) {}

    void onCreated() override { note("created"); }
    void onActivated() override { note("activated"); }
    void onDeactivated() override { note("deactivated"); }
    void onFirstFrame() override { note("firstFrame"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("lateFrame"); }
    void onPhysicsStep() override { note("physicsStep"); }
    void onDestroyed() override { note("destroyed"); }

private:
    void note(const char* hook) {
        journal_.push_back(withFrames_ ? std::to_string(engine().time().frameCount()) + ":" + hook : hook);
    }

    std::vector<std::string>& journal_;
    bool withFrames_;
};

/// An engine stepping at 60 frames and 60 physics steps a second, with one empty scene.
struct EngineFixture {
    EngineFixture() {
        engine.time().setFixedDeltaTime(1.0f / 60.0f);
        scene = &engine.scenes().createEmpty("Test");
    }
    void frames(int count) { engine.runFrames(count, 1.0f / 60.0f); }

    std::vector<std::string> journal; // outlives the engine, whose shut-down still reports hooks
    Engine engine;
    Scene* scene = nullptr;
};

} // namespace hr::test
