#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Component;
class Time;

/// Delayed and repeating calls by name, in game time, owned by components.
class Scheduler {
public:
    // Room for a race's pending calls from the start, so scheduling one mid-race allocates nothing.
    explicit Scheduler(const Time& time) : time_(time) { entries_.reserve(128); }

    void callLater(Component& owner, std::string_view name, float seconds, std::function<void()> call);
    void callRepeating(Component& owner, std::string_view name, float firstDelay, float interval,
                       std::function<void()> call);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;

    /// Runs every call whose time has come, once each; calls scheduled meanwhile wait their turn.
    void runDue();

private:
    struct Entry {
        const Component* owner;
        std::string name;
        double due;
        float interval; // negative for a one-off call
        std::function<void()> call;
        bool cancelled = false;
    };

    void add(Component& owner, std::string_view name, double due, float interval, std::function<void()> call);
    void compactIfIdle();

    const Time& time_;
    std::vector<Entry> entries_;
    int running_ = 0;
};

} // namespace hr
