// Marks a component as a UI pointer handler. The event system walks up from the graphic under the
// pointer to the nearest object carrying an active, enabled PointerHandler (a Button, a Slider, a
// TouchArea, or a game component that also derives from this) and sends every component of that
// object the pointer events. When no object on the way carries one, the hit graphic's own object
// gets them. The extra entry point here is for controls that follow a held pointer.
#pragma once

namespace engine {

struct PointerEvent;

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Every frame after the press while the pointer stays down, until the frame of its release.
    virtual void onPointerHeld(const PointerEvent&) {}
};

} // namespace engine
