// A service the engine drives each frame (physics, input routing, rendering, audio). Each hook runs at
// its place in the frame order; a service overrides the ones it needs.
#pragma once

namespace engine {

class Service {
public:
    virtual ~Service() = default;
    virtual void fixedStep(double dt) {} // after every fixedUpdate of the step
    virtual void input() {}              // input and UI events, before update
    virtual void render() {}
    virtual void gui() {}      // before the onGUI pass
    virtual void endFrame() {} // last in the frame (audio bookkeeping)
};

} // namespace engine
