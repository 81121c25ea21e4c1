#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

/// A small state machine over bool parameters: idle until a parameter bound with playWhen turns
/// true, then plays that clip once in game time, calling the handler bound to each event key it
/// crosses (in time order, each once per playback, however long the frame). The finished clip
/// holds until its parameter turns false; turning it true again replays it.
class Animator : public Component {
public:
    /// Declares the bool parameter (false at first) and the clip it starts. Rules are tried in order.
    void playWhen(std::string parameter, std::shared_ptr<const AnimationClip> clip);

    /// Sets a declared parameter; an unknown name logs one warning and changes nothing.
    void setBool(std::string_view parameter, bool value);
    /// False for an unknown name.
    bool getBool(std::string_view parameter) const;

    /// The handler called at keys of that name; rebinding replaces it. An event with no handler
    /// logs one warning per name.
    void bindEvent(std::string name, std::function<void()> handler);

    bool isPlaying() const { return state_ == State::Playing; }
    /// The clip playing or held at its end, or null when idle.
    const AnimationClip* currentClip() const;
    /// Seconds into the current clip.
    float playbackTime() const { return time_; }

    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

private:
    enum class State { Idle, Playing, Finished };
    struct Parameter {
        std::string name;
        bool value = false;
    };
    struct Rule {
        std::size_t parameter;
        std::shared_ptr<const AnimationClip> clip;
    };

    /// parameters_.size() when there is none of that name.
    std::size_t parameterIndex(std::string_view name) const;
    void updateState();
    void start(std::size_t rule);
    void goIdle();
    void fireEvent(const std::string& name);

    std::vector<Parameter> parameters_;
    std::vector<Rule> rules_;
    std::map<std::string, std::shared_ptr<const std::function<void()>>, std::less<>> handlers_;
    std::set<std::string, std::less<>> warnedParameters_;
    std::set<std::string, std::less<>> warnedEvents_;
    State state_ = State::Idle;
    std::size_t rule_ = 0;
    std::size_t nextEvent_ = 0;
    float time_ = 0;
    unsigned playback_ = 0; // bumped by every start and stop, so a handler that restarts the clip ends the old walk
};

} // namespace hr
