// The picture of the controller's pointer (pad_pointer.h): an arrow with its tip at the top left, a
// light face inside a dark rim and a soft shadow, readable over the bright range and the dark panels
// alike. Drawn once, from code, at kPadCursorPixels square.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace engine {

struct Sprite;

inline constexpr int kPadCursorPixels = 64;
// The arrow's tip as a fraction of the picture (the point that presses).
inline constexpr glm::vec2 kPadCursorTip{4.0f / 64.0f, 3.0f / 64.0f};

std::shared_ptr<const Sprite> padCursorSprite();

} // namespace engine
