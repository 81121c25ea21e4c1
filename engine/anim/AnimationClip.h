#pragma once
#include <string>
#include <vector>

namespace hr {

/// A named moment of a clip at which the animator calls the handler bound to that name.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// A clip of a given length with named event keys; shared through std::shared_ptr<const AnimationClip>.
class AnimationClip {
public:
    /// Keys are kept in time order (equal times in the given order); times outside 0..length are
    /// clamped into it, and a negative length counts as 0.
    AnimationClip(std::string name, float length, std::vector<AnimationEvent> events);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    std::vector<AnimationEvent> events_;
};

} // namespace hr
