/*
 * Keeps named calls in one list and runs those whose game time has come. Scheduling appends an
 * entry, cancelling only marks entries, and marked ones are erased once no runDue is in progress.
 * That lets a running call schedule or cancel others while the loop indexes the same list.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace hr {

void Scheduler::callLater(Component& owner, std::string_view name, float seconds, std::function<void()> call) {
    add(owner, name, time_.time() + std::max(seconds, 0.0f), -1, std::move(call));
}

void Scheduler::callRepeating(Component& owner, std::string_view name, float firstDelay, float interval,
                              std::function<void()> call) {
    // The floor keeps the interval from being negative, which runDue would take for a one-off
    // call.
    add(owner, name, time_.time() + std::max(firstDelay, 0.0f), std::max(interval, 0.0001f), std::move(call));
}

void Scheduler::add(Component& owner, std::string_view name, double due, float interval, std::function<void()> call) {
    entries_.push_back(Entry{&owner, std::string(name), due, interval, std::move(call)});
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner && entry.name == name) entry.cancelled = true;
    }
    compactIfIdle();
}

void Scheduler::cancelAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) entry.cancelled = true;
    }
    compactIfIdle();
}

bool Scheduler::isPending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.owner == &owner && entry.name == name;
    });
}

void Scheduler::runDue() {
    ++running_;
    const double now = time_.time();
    // Entries appended by the calls lie past this count, so even a zero delay waits for the next
    // runDue.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > now) continue;
        if (entries_[i].interval < 0) {
            // Marked before the call, so isPending is already false inside it.
            entries_[i].cancelled = true;
            std::function<void()> call = std::move(entries_[i].call);
            call();
        } else {
            // Steps from the old due time, so lateness does not add up: due 1.0 with interval 0.5,
            // run at 1.2, gives 1.5. An entry far behind runs once per runDue until it catches up.
            entries_[i].due += entries_[i].interval;
            // The call may schedule more and move the list, so it runs out of its slot.
            std::function<void()> running = std::move(entries_[i].call);
            running();
            if (!entries_[i].cancelled) entries_[i].call = std::move(running);
        }
    }
    --running_;
    compactIfIdle();
}

void Scheduler::compactIfIdle() {
    if (running_ > 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

} // namespace hr
