// Where the arrow keys take the keyboard focus, as pure geometry on screen rects (origin top left,
// y down), so the choice can be tested apart from any scene.
//
// A press goes to the nearest control that lies in that direction: one whose far edge lies beyond
// the focused control's far edge and that starts beyond its near edge (a control that merely
// overlaps sideways is not "to the right"); where the two overlap along the direction, the
// candidate's centre must lie more that way than to the side. Among those, one that shares the focused
// control's row (for left and right) or column (for up and down) wins over one beside it; then the shortest
// weighted distance, the gap along the direction counting thirteen times the sideways offset of the
// centres, so a neighbour straight ahead beats a nearer one far to the side. Nothing lies beyond the
// last control in a direction: the focus stays (no wrapping round), as in most desktop games.
#pragma once

#include "engine/ui/rect.h"

#include <span>
#include <vector>

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// The index of the candidate the focus moves to from `from`, or -1. A candidate equal to `from`
// (the focused control itself) is never picked.
int focusTargetInDirection(const Rect& from, std::span<const Rect> candidates, FocusDirection direction);

// The indices of the rects in reading order: rows from the top (rects whose tops lie within half
// the row's first height of each other share a row), each row from the left.
std::vector<int> readingOrder(std::span<const Rect> rects);

} // namespace engine
