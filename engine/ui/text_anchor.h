// Where text sits in its box: nine positions, rows top to bottom, columns left to right.
#pragma once

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left / top, 1 centre, 2 right / bottom.
inline int horizontalOf(TextAnchor a) {
    return int(a) % 3;
}
inline int verticalOf(TextAnchor a) {
    return int(a) / 3;
}

} // namespace engine
