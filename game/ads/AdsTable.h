#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hr {

/// A keyed table of ad managers that visits its entries in insertion order, except that an entry
/// added after removals takes the place of the most recently removed one.
template <class Key, class Manager>
class AdsTable {
public:
    using Value = std::shared_ptr<Manager>;

    /// The manager stored under the key, or null.
    Manager* Find(const Key& key) const {
        const Slot* slot = slotOf(key);
        return slot ? slot->value.get() : nullptr;
    }
    const Value* FindShared(const Key& key) const {
        const Slot* slot = slotOf(key);
        return slot ? &slot->value : nullptr;
    }
    bool Contains(const Key& key) const { return slotOf(key) != nullptr; }
    std::size_t Count() const { return slots_.size() - freed_.size(); }

    /// Adds a manager under a key the table does not hold yet.
    void Add(Key key, Value value) {
        assert(value && !Contains(key));
        if (freed_.empty()) {
            slots_.emplace_back(Slot{std::move(key), std::move(value)});
            return;
        }
        slots_[freed_.back()].emplace(Slot{std::move(key), std::move(value)});
        freed_.pop_back();
    }

    /// Takes the entry out and hands its manager to the caller; null when absent.
    Value Remove(const Key& key) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i] || !(slots_[i]->key == key)) continue;
            Value removed = std::move(slots_[i]->value);
            slots_[i].reset();
            freed_.push_back(i);
            return removed;
        }
        return nullptr;
    }

    /// The first manager in table order that satisfies the test, or null.
    template <class Test>
    Manager* FindFirst(Test test) const {
        for (const auto& slot : slots_) {
            if (slot && test(*slot->value)) return slot->value.get();
        }
        return nullptr;
    }

    /// Visits every manager in table order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& slot : slots_) {
            if (slot) visit(*slot->value);
        }
    }

private:
    struct Slot {
        Key key;
        Value value;
    };

    const Slot* slotOf(const Key& key) const {
        for (const auto& slot : slots_) {
            if (slot && slot->key == key) return &*slot;
        }
        return nullptr;
    }

    std::vector<std::optional<Slot>> slots_;
    std::vector<std::size_t> freed_; // most recently freed last
};

} // namespace hr
