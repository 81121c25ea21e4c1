#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

/// Base of components wanted once: a later live copy removes its own object.
template <class T>
class Singleton : public Component {
public:
    inline static Ref<T> Instance;

    /// Derived components run this first from their own creation step.
    void onCreated() override {
        if (Instance) {
            node().destroy();
            return;
        }
        Instance = static_cast<T*>(this);
    }

protected:
    void onDestroyed() override {
        if (Instance.get() == static_cast<T*>(this)) Instance.reset();
    }
};

} // namespace hr
