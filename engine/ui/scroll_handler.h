// Marks a component that takes the mouse wheel. A wheel turn goes to the graphic under the pointer
// and from there up to the nearest object carrying an active, enabled ScrollHandler, whose handlers get
// onScroll; controls on the way that only take presses (a Button) let it pass, so a list pages under
// the pointer wherever its buttons are. A turn over no such object is dropped.
#pragma once

namespace engine {

struct PointerEvent;

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // `event.scrollDelta` holds the notches (positive away from the player).
    virtual void onScroll(const PointerEvent& event) = 0;
};

} // namespace engine
