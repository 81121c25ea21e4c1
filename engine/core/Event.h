#pragma once
#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace hr {

/// A list of listeners; listeners may add or remove themselves or others while it is invoked.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) { return addEntry(std::move(listener), nullptr); }

    /// The listener is dropped once its owner is destroyed.
    int add(const Tracked& owner, Listener listener) { return addEntry(std::move(listener), owner.liveness()); }

    void remove(int id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) entry.removed = true;
        }
        compactIfIdle();
    }

    void removeAllOf(const Tracked& owner) {
        for (Entry& entry : entries_) {
            if (entry.owner == owner.liveness()) entry.removed = true;
        }
        compactIfIdle();
    }

    void clear() {
        for (Entry& entry : entries_) entry.removed = true;
        compactIfIdle();
    }

    bool empty() const { return size() == 0; }

    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const Entry& entry) { return entry.live(); }));
    }

    /// Calls the listeners present when the invocation starts, in the order they were added.
    void invoke(Args... args) {
        ++invoking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].live()) continue;
            // Held by a shared pointer so that a listener adding another cannot move it mid-call.
            std::shared_ptr<Listener> listener = entries_[i].listener;
            (*listener)(args...);
        }
        --invoking_;
        compactIfIdle();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
        std::shared_ptr<detail::Liveness> owner;
        bool hasOwner;
        bool removed = false;
        bool live() const { return !removed && (!hasOwner || (owner && owner->alive)); }
    };

    int addEntry(Listener listener, std::shared_ptr<detail::Liveness> owner) {
        const bool hasOwner = owner != nullptr;
        entries_.push_back(
            Entry{nextId_, std::make_shared<Listener>(std::move(listener)), std::move(owner), hasOwner});
        return nextId_++;
    }

    void compactIfIdle() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.live(); });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int invoking_ = 0;
};

} // namespace hr
