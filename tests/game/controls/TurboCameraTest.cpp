#include "ControllerFixture.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace hr {
namespace {

struct TurboView {
    const char* name;
    bool environment;
    float rest;
    float widened;
    float widenWhileBelow;
    float narrowWhileAbove;
};

void PrintTo(const TurboView& c, std::ostream* out) { *out << c.name; }

class TurboCameraTest : public ControllerFixture, public ::testing::WithParamInterface<TurboView> {
protected:
    void SetUp() override {
        GameConstants::SelectedVehicleIndex = 1; // turbo time 2 s in the test catalogue
        addControlScene(true, 1);
        frames(80); // past the ship start and the ship camera's blink
        ship = spawnedShip()->getComponent<RaceShip>();
    }

    Camera& camera() const { return GetParam().environment ? *environmentCamera : *vehicleCamera; }

    /// The camera's field of view after each frame, from the frame that takes the request on, for
    /// `count` frames; `again` fires a second turbo that many frames in (0: none).
    std::vector<float> traceTurbo(int count, int again = 0) {
        std::vector<float> trace;
        ship->Turbo_On();
        for (int i = 0; i < count; ++i) {
            if (again > 0 && i == again) ship->Turbo_On();
            frames(1);
            trace.push_back(camera().fieldOfView);
        }
        return trace;
    }

    RaceShip* ship = nullptr;
};

TEST_P(TurboCameraTest, WidensForHalfTheTurboThenEasesBackToRest) {
    const TurboView& view = GetParam();
    const float turboTime = ship->turboTime;
    ASSERT_EQ(camera().fieldOfView, view.rest);
    const std::vector<float> trace = traceTurbo(400);

    EXPECT_EQ(trace[0], view.rest) << "the effect waits one frame";
    EXPECT_EQ(trace[1], lerp(view.rest, view.widened, 0.05f));

    const auto peak = std::max_element(trace.begin(), trace.end());
    const float peakSeconds = static_cast<float>(peak - trace.begin() - 1) * Frame;
    EXPECT_NEAR(peakSeconds, 0.5f * turboTime, 1.5f * Frame) << "widening lasts half the turbo";
    EXPECT_LT(*peak, view.widenWhileBelow) << "a 0.05-per-frame approach stays short of the threshold";
    EXPECT_GT(*peak, view.widened - 2);
    EXPECT_TRUE(std::is_sorted(trace.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, trace.end(), std::greater<>()));

    // Narrowing runs until the view is within 0.1 of rest, then snaps to it.
    const auto rest = std::find(peak, trace.end(), view.rest);
    ASSERT_NE(rest, trace.end());
    EXPECT_GT(*(rest - 2), view.narrowWhileAbove);
    EXPECT_LE(*(rest - 1), view.narrowWhileAbove);
    EXPECT_TRUE(std::all_of(rest, trace.end(), [&](float fov) { return fov == view.rest; }));
}

TEST_P(TurboCameraTest, ASecondTurboWhileTheEffectRunsIsDroppedAndALaterOneRunsAgain) {
    const std::vector<float> single = traceTurbo(300);
    ASSERT_EQ(single.back(), GetParam().rest);

    // Two turbo pads 0.5 s apart: the second request neither restarts, extends nor doubles the effect.
    const std::vector<float> twice = traceTurbo(300, 30);
    EXPECT_EQ(twice, single);
    EXPECT_FALSE(ControllerManager::Instance->ActivateTurboEffect) << "the request was taken and dropped";
}

INSTANTIATE_TEST_SUITE_P(Cameras, TurboCameraTest,
                         ::testing::Values(TurboView{"Environment", true, 100, 140, 139.9f, 100.1f},
                                           TurboView{"Ship", false, 60, 100, 99.9f, 60.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hr
