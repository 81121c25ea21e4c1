/*
 * Plays a parsed automation script against the running engine, feeding input and checking the
 * state of the game between frames. beforeFrame performs commands one after another until one has
 * to wait or fails, or the script runs out, and afterFrame then counts down the waits, so the two
 * have to be called in turn around each frame. Commands go through perform, which sends them on to
 * the input, click, expectation, print or screenshot code. Each of these returns true to carry on
 * and false once fail has recorded a message, and that first failure ends the run.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace hr {
namespace {

// A node's names from its root down, as a script would write its path.
std::string pathOf(const Node& node) {
    std::string path = node.name();
    // Prepends each ancestor in turn, so a node Play under Menu under Canvas gives
    // "Canvas/Menu/Play".
    for (const Node* at = node.parent(); at; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

using Kind = ScriptCommand::Kind;

// A setting compared by its stored type: an integer, then a float, then a text.
std::string settingAsText(SettingsStore& store, const std::string& key) {
    if (!store.hasKey(key)) return "<absent>";
    // The defaults INT_MIN and NAN stand for "not stored as this type"; a default of 0 could not
    // be told from a stored 0.
    constexpr int kNoInt = INT_MIN;
    if (const int asInt = store.getInt(key, kNoInt); asInt != kNoInt) return std::to_string(asInt);
    const float asFloat = store.getFloat(key, NAN);
    if (!std::isnan(asFloat)) return fmt::format("{}", asFloat);
    return store.getString(key);
}

// Equal texts match at once; otherwise both sides must parse as numbers, so "0.50" matches 0.5.
// The tolerance is 1e-6 up to a magnitude of 1 and grows with the expected value beyond that:
// 0.0002 for 200.
bool sameSetting(const std::string& actual, const std::string& expected) {
    if (actual == expected) return true;
    const std::optional<double> a = parseDecimal(actual);
    const std::optional<double> e = parseDecimal(expected);
    return a && e && std::fabs(*a - *e) <= 1e-6 * std::max(1.0, std::fabs(*e));
}

} // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script, float frameTime)
    : engine_(engine), script_(std::move(script)), frameTime_(frameTime) {
    // Reads the member because the parameter has already been moved from. A script that could not
    // be parsed starts out failed, so none of its commands run.
    if (script_.error) failure_ = *script_.error;
}

void ScriptRunner::beforeFrame() {
    while (!failed() && !waiting()) {
        // A pending condition holds back the commands after it. One set by the previous turn of
        // this loop is tested here before any frame passes, so a condition that is already true
        // costs no frame.
        if (condition_ && !waitForCondition()) return;
        if (next_ >= script_.commands.size()) return;
        if (!perform(script_.commands[next_++])) return;
    }
}

bool ScriptRunner::waitForCondition() {
    // Tested before the time limit, so a condition that comes true just as the time runs out still
    // passes.
    if (conditionHolds(*condition_)) {
        condition_ = nullptr;
        return true;
    }
    // Both sides count frames of frameTime_: a limit of 2 s at 1/60 s is 120. The clock is a sum
    // of fractions, and the slack accepts one that ends a hair below the whole number.
    if (conditionClock_ >= static_cast<double>(std::lround(condition_->number / frameTime_)) - kClockSlack) {
        const ScriptCommand& command = *condition_;
        condition_ = nullptr;
        std::string what;
        if (command.kind == Kind::WaitScene) what = fmt::format("scene \"{}\"", command.path);
        else if (command.kind == Kind::WaitText) what = fmt::format("text \"{}\" at {}", command.value, command.path);
        else what = fmt::format("{} to be {}", command.path, command.value == "true" ? "active" : "inactive");
        fail(command, fmt::format("waited {} s for {}", command.number, what));
    }
    return false;
}

bool ScriptRunner::conditionHolds(const ScriptCommand& command) const {
    if (command.kind == Kind::WaitScene) {
        const Scene* active = engine_.scenes().activeScene();
        return active && active->name() == command.path;
    }
    // A node that is missing, or has no text, is not an error while waiting: it may still appear.
    // Waiting for a node to be inactive therefore also succeeds when there is no such node.
    const Node* node = engine_.scenes().findPath(command.path);
    if (command.kind == Kind::WaitText) {
        const Text* text = node ? node->getComponent<Text>() : nullptr;
        return text && text->text() == command.value;
    }
    return (node && node->activeInHierarchy()) == (command.value == "true");
}

void ScriptRunner::afterFrame() {
    // Commands run before the frame, so the frame just finished is the first one counted: a wait
    // of 3 goes 2, 1, 0 and the next command runs ahead of the fourth frame.
    if (framesToWait_ > 0) --framesToWait_;
    const double frame = frameOfClock();
    if (clockToWait_ > 0) clockToWait_ -= frame;
    if (condition_) conditionClock_ += frame;
}

// The length of the last frame in units of frameTime_: a frame of 1/30 s counts as 2 when
// frameTime_ is 1/60. Unscaled time keeps waits running while game time is slowed or stopped, and
// the cap keeps one long stall from using up a whole timeout.
double ScriptRunner::frameOfClock() const {
    const Time& time = engine_.time();
    return std::min(time.unscaledDeltaTime(), time.maximumDeltaTime()) / frameTime_;
}

bool ScriptRunner::perform(const ScriptCommand& command) {
    switch (command.kind) {
    case Kind::Frames: framesToWait_ = static_cast<long>(command.number); return true;
    // Rounded to whole frames because the division seldom comes out even: 0.1 s at 1/60 s gives
    // just under 6 and becomes 6. Less than half a frame rounds to no wait.
    case Kind::Seconds: clockToWait_ = static_cast<double>(std::lround(command.number / frameTime_)); return true;
    case Kind::Click: return click(command);
    case Kind::Print: print(command); return true;
    case Kind::Screenshot: return screenshot(command);
    case Kind::ExpectText:
    case Kind::ExpectActive:
    case Kind::ExpectSetting:
    case Kind::ExpectScene:
    case Kind::ExpectFocus: return performExpectation(command);
    case Kind::WaitActive:
    case Kind::WaitScene:
    case Kind::WaitText:
        // Points into script_.commands, so that vector must not change while a condition is
        // pending.
        condition_ = &command;
        conditionClock_ = 0;
        return true;
    default: return performInput(command);
    }
}

// The picture is taken of the next frame drawn, so the lines after it wait for that frame: it shows
// the game as the lines before it left it. Headless runs skip the picture but keep the frame, so a
// script takes as many frames with a window as without.
bool ScriptRunner::screenshot(const ScriptCommand& command) {
    framesToWait_ = 1;
    if (!screenshotter_) {
        Log::warn("script line {}: no picture to take here (headless), skipping the screenshot", command.line);
        return true;
    }
    return screenshotter_(command.path) || fail(command, "the screenshot could not be written");
}

bool ScriptRunner::performInput(const ScriptCommand& command) {
    Input& input = engine_.input();
    // A pad device that has been set takes the place of the engine's own pads for every pad
    // command.
    PadDevice& pads = padDevice_ ? *padDevice_ : input.pads();
    const Vec2 at{command.x, command.y};
    switch (command.kind) {
    case Kind::KeyDown: input.setKey(command.path, true); break;
    case Kind::KeyUp: input.setKey(command.path, false); break;
    case Kind::PointerDown: input.pointerDown(command.pointerId, at); break;
    case Kind::PointerMove: input.pointerMove(command.pointerId, at); break;
    case Kind::PointerUp: input.pointerUp(command.pointerId, at); break;
    case Kind::PadDown: pads.setButton(command.pointerId, command.path, true); break;
    case Kind::PadUp: pads.setButton(command.pointerId, command.path, false); break;
    case Kind::PadPress:
        pads.setButton(command.pointerId, command.path, true);
        pads.setButton(command.pointerId, command.path, false);
        break;
    case Kind::PadAxis: pads.setAxis(command.pointerId, command.path, static_cast<float>(command.number)); break;
    case Kind::PadRemove: pads.remove(command.pointerId); break;
    default: break;
    }
    return true;
}

bool ScriptRunner::click(const ScriptCommand& command) {
    Node* node = engine_.scenes().findPath(command.path);
    if (!node) return fail(command, fmt::format("no node at {}", command.path));
    // A script can only click what is shown, so a node hidden by itself or by a parent fails the
    // line, as does a widget that refuses the click.
    if (!node->activeInHierarchy()) return fail(command, fmt::format("{} is not active", command.path));
    if (!engine_.ui().click(*node)) return fail(command, fmt::format("{} did not take the click", command.path));
    return true;
}

bool ScriptRunner::performExpectation(const ScriptCommand& command) {
    // Scene, focus and setting are handled before the node lookup, since their path need not name
    // a node that exists. The text and active checks below fail on a missing node, even when it is
    // expected to be inactive.
    if (command.kind == Kind::ExpectScene) {
        Scene* active = engine_.scenes().activeScene();
        const std::string actual = active ? active->name() : "<none>";
        if (actual == command.path) return true;
        return fail(command, fmt::format("expected scene \"{}\", found \"{}\"", command.path, actual));
    }
    if (command.kind == Kind::ExpectFocus) return expectFocus(command);
    if (command.kind == Kind::ExpectSetting) {
        const std::string actual = settingAsText(engine_.settings(), command.path);
        if (sameSetting(actual, command.value)) return true;
        return fail(command, fmt::format("expected setting {} = {}, found {}", command.path, command.value, actual));
    }
    Node* node = engine_.scenes().findPath(command.path);
    if (!node) return fail(command, fmt::format("no node at {}", command.path));
    if (command.kind == Kind::ExpectActive) {
        const bool expected = command.value == "true";
        if (node->activeInHierarchy() == expected) return true;
        return fail(command, fmt::format("expected {} to be {}, it is {}", command.path,
                                         expected ? "active" : "inactive", expected ? "inactive" : "active"));
    }
    const Text* text = node->getComponent<Text>();
    if (!text) return fail(command, fmt::format("{} has no text", command.path));
    if (text->text() == command.value) return true;
    return fail(command, fmt::format("expected text \"{}\" at {}, found \"{}\"", command.value, command.path, text->text()));
}

bool ScriptRunner::expectFocus(const ScriptCommand& command) {
    const Node* shown = engine_.ui().focus().shown();
    const std::string actual = shown ? pathOf(*shown) : "none";
    // The test for a shown node is needed: without it an unknown path, found as null, would equal
    // a hidden focus and pass.
    if (command.path == "none" ? !shown : shown && shown == engine_.scenes().findPath(command.path)) return true;
    return fail(command, fmt::format("expected the focus on {}, it is on {}", command.path, actual));
}

void ScriptRunner::print(const ScriptCommand& command) {
    std::string message = command.path;
    // The number given to substr is the length of the prefix with its space: "text HUD/Score"
    // looks up HUD/Score. A message with no known form is printed as it stands, and a failed
    // lookup prints a placeholder without failing the script.
    if (message.starts_with("text ")) {
        const Node* node = engine_.scenes().findPath(message.substr(5));
        const Text* text = node ? node->getComponent<Text>() : nullptr;
        message = text ? text->text() : "<no text>";
    } else if (message.starts_with("setting ")) {
        message = settingAsText(engine_.settings(), message.substr(8));
    } else if (message.starts_with("centre ")) {
        message = widgetCentre(message.substr(7));
    } else if (message == "scene") {
        Scene* active = engine_.scenes().activeScene();
        message = active ? active->name() : "<none>";
    }
    std::printf("%s\n", message.c_str());
    // Output to a pipe is buffered in blocks, so without the flush a program reading along would
    // get the line late.
    std::fflush(stdout);
}

// Where a pointer would press the widget, in the screen pixels `pointer` takes, with the screen's
// size: what drives the game from outside (a browser's touch) needs it in its own units.
std::string ScriptRunner::widgetCentre(const std::string& path) const {
    const Node* node = engine_.scenes().findPath(path);
    const RectTransform* box = node ? node->getComponent<RectTransform>() : nullptr;
    if (!box) return "<no widget>";
    const Vec2 centre = box->screenRect().centre();
    const Platform& platform = engine_.platform();
    return fmt::format("centre {:.0f} {:.0f} of {} {}", centre.x, centre.y, platform.screenWidth(), platform.screenHeight());
}

// Returns false so that callers can record the failure and stop in one return statement.
bool ScriptRunner::fail(const ScriptCommand& command, const std::string& what) {
    failure_ = fmt::format("script line {}: {}", command.line, what);
    return false;
}

} // namespace hr
