#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace hr {

namespace detail {
struct Liveness {
    bool alive = true;
};
} // namespace detail

/// Base of everything a Ref can point at: it owns the liveness flag that its Refs watch.
class Tracked {
public:
    Tracked() : liveness_(std::make_shared<detail::Liveness>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { liveness_->alive = false; }

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

private:
    std::shared_ptr<detail::Liveness> liveness_;
};

/// A reference to a node or component that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), liveness_(target ? target->liveness() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->alive ? target_ : nullptr; }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a destroyed or empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        target_ = nullptr;
        liveness_.reset();
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<detail::Liveness> liveness_;
};

} // namespace hr
