#include "engine/ui/Button.h"

namespace hr {

void Button::pressed(const PointerEvent& event) { onPointerPressed.invoke(event); }

void Button::released(const PointerEvent& event) { onPointerReleased.invoke(event); }

void Button::clicked(const PointerEvent&) {
    // Held here: a handler may hand this button another list, which would free the one running.
    const std::shared_ptr<Event<>> clickList = onClick;
    if (clickList) clickList->invoke();
}

} // namespace hr
