/*
 * Plays at most one clip at a time, chosen by the first rule whose bool parameter is true.
 * Activation and setBool lead to updateState, which stops or starts a clip; onFrame then advances
 * time and fires the keys it passes. Handlers run inside that walk and may call setBool, so
 * playback_ tells onFrame whether its clip is still the current one.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace hr {

void Animator::playWhen(std::string parameter, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::error("Animator on {}: no clip for parameter \"{}\"", node().name(), parameter);
        return;
    }
    const std::size_t index = parameterIndex(parameter);
    // A new name lands exactly at the index just returned. Parameters are never removed, so the
    // indices held by rules stay valid.
    if (index == parameters_.size()) parameters_.push_back({std::move(parameter), false});
    rules_.push_back({index, std::move(clip)});
}

void Animator::setBool(std::string_view parameter, bool value) {
    const std::size_t index = parameterIndex(parameter);
    if (index == parameters_.size()) {
        if (warnedParameters_.insert(std::string(parameter)).second) {
            Log::warn("Animator on {}: no parameter \"{}\"", node().name(), parameter);
        }
        return;
    }
    parameters_[index].value = value;
    // While inactive only the value is stored, and onActivated acts on it later.
    if (isActiveAndEnabled()) updateState();
}

bool Animator::getBool(std::string_view parameter) const {
    const std::size_t index = parameterIndex(parameter);
    return index < parameters_.size() && parameters_[index].value;
}

void Animator::bindEvent(std::string name, std::function<void()> handler) {
    handlers_.insert_or_assign(std::move(name), std::make_shared<const std::function<void()>>(std::move(handler)));
}

const AnimationClip* Animator::currentClip() const {
    return state_ == State::Idle ? nullptr : rules_[rule_].clip.get();
}

void Animator::onActivated() { updateState(); }

void Animator::onDeactivated() { goIdle(); }

void Animator::onFrame() {
    const float dt = engine().time().deltaTime();
    // Without game time nothing fires, so a key at time 0 waits for the first frame with a
    // positive step.
    if (state_ != State::Playing || dt <= 0) return;
    // Refers to the clip, not to the rule, so it survives a handler that calls playWhen and makes
    // rules_ grow.
    const AnimationClip& clip = *rules_[rule_].clip;
    const unsigned playback = playback_;
    // Stopping exactly at the length lets keys placed at the very end fire before the clip
    // finishes.
    time_ = std::min(time_ + dt, clip.length());
    // Every key up to the new time fires, in order, even when one frame spans several.
    while (nextEvent_ < clip.events().size() && clip.events()[nextEvent_].time <= time_) {
        // The index moves on before the handler runs, so a restart's reset to 0 is not
        // overwritten.
        fireEvent(clip.events()[nextEvent_++].name);
        // Going on would fire keys for the new playback or mark it finished too early.
        if (playback_ != playback) return; // a handler stopped or restarted the clip
    }
    if (time_ >= clip.length()) state_ = State::Finished;
}

std::size_t Animator::parameterIndex(std::string_view name) const {
    const auto found = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    return static_cast<std::size_t>(found - parameters_.begin());
}

void Animator::updateState() {
    // A running or finished clip gives way only when its own parameter is false, so an earlier
    // rule turning true does not interrupt it. After going idle, the same call may start another
    // rule.
    if (state_ != State::Idle && !parameters_[rules_[rule_].parameter].value) goIdle();
    if (state_ != State::Idle) return;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        if (parameters_[rules_[i].parameter].value) {
            start(i);
            return;
        }
    }
}

void Animator::start(std::size_t rule) {
    rule_ = rule;
    state_ = State::Playing;
    time_ = 0;
    nextEvent_ = 0;
    ++playback_;
}

void Animator::goIdle() {
    state_ = State::Idle;
    time_ = 0;
    nextEvent_ = 0;
    ++playback_;
}

void Animator::fireEvent(const std::string& name) {
    const auto handler = handlers_.find(name);
    // An empty function counts as no handler, since calling it would throw.
    if (handler != handlers_.end() && *handler->second) {
        // Held while it runs, so the handler may rebind its own name; sharing it allocates nothing.
        const std::shared_ptr<const std::function<void()>> call = handler->second;
        (*call)();
        return;
    }
    if (warnedEvents_.insert(name).second) Log::warn("Animator on {}: no handler for event \"{}\"", node().name(), name);
}

} // namespace hr
