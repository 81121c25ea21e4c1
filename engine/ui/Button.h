#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace hr {

/// A button: a click when a press is released over it, and lists for the press and the release.
class Button : public Selectable {
public:
    /// Shared, so that two buttons can run one and the same list of click handlers.
    std::shared_ptr<Event<>> onClick = std::make_shared<Event<>>();
    Event<const PointerEvent&> onPointerPressed;
    Event<const PointerEvent&> onPointerReleased;

protected:
    void pressed(const PointerEvent& event) override;
    void released(const PointerEvent& event) override;
    void clicked(const PointerEvent& event) override;
};

} // namespace hr
