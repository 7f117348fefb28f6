// The game controller as the screen's pointer, for screens made for a finger. The left stick moves a
// pointer drawn over everything, at a speed that grows with the push past the stick's dead zone and
// the same whatever the frame rate (in real time, so it moves while game time stands still); A
// presses and holds there exactly as a finger does: pointer down, moves and up through Input, so
// buttons, drags, holds and presses into the 3D world all work unchanged. B is Escape and the d-pad
// the arrow keys, as keys through Input, so the controller goes back and moves as the keyboard does.
//
// The pointer shows while the controller points, from the first push of the stick or press of A
// (the d-pad and the other buttons work the screen without it), and hides again when the mouse
// moves, a finger touches or the controller goes away. It starts where the pointer last was (the
// screen's centre before anything moved it) and stays on the screen.
//
// What it sends goes through Input's queue, so it takes effect in the next frame. Add it after the
// event system; headless it works the same, with a pointer that is not drawn.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/service.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Engine;
class GameObject;
class Input;
struct Sprite;

class PadPointer final : public Service {
public:
    explicit PadPointer(Engine& engine);

    void input() override;

    bool visible() const { return inUse_; }
    // Where the pointer is, in screen pixels (what Input gets on the next frame).
    glm::vec2 position() const { return position_; }

    // At full push the pointer crosses this many screen heights a second.
    static constexpr float kScreenHeightsPerSecond = 1.4f;
    // Over every canvas of the scenes, the interstitial card and the screenshot note.
    static constexpr int kSortingOrder = 2000;

private:
    void takeBack(Input& in);
    void move(Input& in);
    void pressAndKeys(Input& in);
    void showCursor();
    void hideCursor();

    Engine& engine_;
    bool inUse_ = false;
    bool pressing_ = false; // A holds the pointer down
    bool placed_ = false;   // the pointer has been put somewhere
    glm::vec2 position_{0.0f};
    std::shared_ptr<const Sprite> sprite_;
    Ref<GameObject> cursor_;
};

} // namespace engine
