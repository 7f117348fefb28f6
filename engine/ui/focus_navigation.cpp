#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

// The rects along the direction's axis: `near` is the edge that faces the way the focus goes.
struct Axis {
    bool horizontal;
    bool forward; // right or down: the coordinate grows
};

Axis axisOf(FocusDirection d) {
    return {d == FocusDirection::Left || d == FocusDirection::Right,
            d == FocusDirection::Right || d == FocusDirection::Down};
}

float low(const Rect& r, bool horizontal) {
    return horizontal ? r.x : r.y;
}
float high(const Rect& r, bool horizontal) {
    return horizontal ? r.x + r.width : r.y + r.height;
}
float middle(const Rect& r, bool horizontal) {
    return horizontal ? r.x + r.width * 0.5f : r.y + r.height * 0.5f;
}

// As if the direction were right or down: coordinates along the axis, negated for left and up.
float leading(const Rect& r, Axis a) {
    return a.forward ? high(r, a.horizontal) : -low(r, a.horizontal);
}
float trailing(const Rect& r, Axis a) {
    return a.forward ? low(r, a.horizontal) : -high(r, a.horizontal);
}

float gap(const Rect& from, const Rect& to, Axis a);

bool isCandidate(const Rect& from, const Rect& to, Axis a) {
    if (!((trailing(from, a) < trailing(to, a) || leading(from, a) <= trailing(to, a)) &&
          leading(from, a) < leading(to, a)))
        return false;
    if (gap(from, to, a) > 0.0f) return true;
    // Overlapping along the direction, it must lie that way more than to the side: a control a few
    // pixels further left but a screen lower is "down", not "left".
    const float along = std::abs(middle(to, a.horizontal) - middle(from, a.horizontal));
    const float across = std::abs(middle(to, !a.horizontal) - middle(from, !a.horizontal));
    return across <= along;
}

// They overlap across the direction: the same row for left and right, the same column for up and down.
bool inBeam(const Rect& from, const Rect& to, Axis a) {
    return high(to, !a.horizontal) > low(from, !a.horizontal) &&
           low(to, !a.horizontal) < high(from, !a.horizontal);
}

// The gap between the focused control's far edge and the candidate's near edge (none when they
// overlap along the direction), and to the candidate's far edge.
float gap(const Rect& from, const Rect& to, Axis a) {
    return std::max(0.0f, trailing(to, a) - leading(from, a));
}
float gapToFarEdge(const Rect& from, const Rect& to, Axis a) {
    return std::max(1.0f, leading(to, a) - leading(from, a));
}

// Wholly past the focused control's far edge.
bool whollyBeyond(const Rect& from, const Rect& to, Axis a) {
    return trailing(to, a) >= leading(from, a);
}

// A candidate in the beam beats one outside it, unless the outside one is nearer in a column (up,
// down): a control just below in the next column comes before one far down in the same column.
bool beamBeats(const Rect& from, const Rect& inside, const Rect& outside, Axis a) {
    if (!inBeam(from, inside, a) || inBeam(from, outside, a)) return false;
    if (!whollyBeyond(from, outside, a)) return true;
    if (a.horizontal) return true;
    return gap(from, inside, a) < gapToFarEdge(from, outside, a);
}

float weightedDistance(const Rect& from, const Rect& to, Axis a) {
    const float major = gap(from, to, a);
    const float minor = middle(to, !a.horizontal) - middle(from, !a.horizontal);
    return 13.0f * major * major + minor * minor;
}

bool better(const Rect& from, const Rect& challenger, const Rect& best, Axis a) {
    if (beamBeats(from, challenger, best, a)) return true;
    if (beamBeats(from, best, challenger, a)) return false;
    return weightedDistance(from, challenger, a) < weightedDistance(from, best, a);
}

} // namespace

int focusTargetInDirection(const Rect& from, std::span<const Rect> candidates, FocusDirection direction) {
    const Axis a = axisOf(direction);
    int best = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& c = candidates[i];
        if (c == from || !isCandidate(from, c, a)) continue;
        if (best < 0 || better(from, c, candidates[size_t(best)], a)) best = int(i);
    }
    return best;
}

std::vector<int> readingOrder(std::span<const Rect> rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int l, int r) { return rects[size_t(l)].y < rects[size_t(r)].y; });
    // Rows, greedily from the top, then each row from the left.
    for (size_t start = 0; start < order.size();) {
        const Rect& first = rects[size_t(order[start])];
        const float rowEnd = first.y + first.height * 0.5f;
        size_t end = start + 1;
        while (end < order.size() && rects[size_t(order[end])].y < rowEnd)
            ++end;
        std::stable_sort(order.begin() + long(start), order.begin() + long(end),
                         [&](int l, int r) { return rects[size_t(l)].x < rects[size_t(r)].x; });
        start = end;
    }
    return order;
}

} // namespace engine
