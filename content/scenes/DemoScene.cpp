/*
 * Moves a marker around a circle at constant speed and derives its laps from the total distance
 * travelled.
 */
#include "content/scenes/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace hr {

void DemoOrbit::onPhysicsStep() {
    const float circumference = 2 * kPi * radius;
    distance_ += speed * engine().time().deltaTime();
    laps_ = static_cast<int>(distance_ / circumference);
    // With radius 100 a lap is about 628.3, so distance 700 gives lap 1 and an angle of 71.7 / 100
    // = 0.717 radians.
    const float angle = std::fmod(distance_, circumference) / radius;
    node().setPositionAndRotation({radius * std::sin(angle), 4, radius * std::cos(angle)},
                                  fromHeading(angle * kRadToDeg + 90));
}

void addDemoScene(SceneManager& scenes) {
    scenes.addToBuildList("Demo", [](Scene& scene) {
        scene.createRoot("Ship").addComponent<DemoOrbit>();
    });
}

} // namespace hr
