// The direction the arrows take the focus, as geometry: the neighbour in a grid, nothing past the
// edge, a neighbour in the same row or column before a nearer one beside it, and the reading order
// in which a screen's first control is found.
#include "engine/ui/focus_navigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FocusDirection;
using engine::focusTargetInDirection;
using engine::readingOrder;
using engine::Rect;

// A 3×3 grid of 100×50 buttons, 20 apart; index = row * 3 + column.
std::vector<Rect> grid() {
    std::vector<Rect> cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            cells.push_back({float(column) * 120, float(row) * 70, 100, 50});
    return cells;
}

TEST(FocusNavigation, InAGridEachArrowReachesTheNeighbourAndStopsAtTheEdge) {
    const std::vector<Rect> cells = grid();
    const struct {
        int from;
        FocusDirection direction;
        int expected;
    } cases[] = {
        {4, FocusDirection::Left, 3},   {4, FocusDirection::Right, 5}, {4, FocusDirection::Up, 1},
        {4, FocusDirection::Down, 7},   {0, FocusDirection::Left, -1}, {0, FocusDirection::Up, -1},
        {8, FocusDirection::Right, -1}, {8, FocusDirection::Down, -1}, {2, FocusDirection::Down, 5},
        {6, FocusDirection::Right, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusTargetInDirection(cells[size_t(c.from)], cells, c.direction), c.expected)
            << "from " << c.from << " direction " << int(c.direction);
}

// A menu like the game's: a column of buttons on the right, a wide Play button under it, small round
// buttons along the bottom left, and a counter button top left.
TEST(FocusNavigation, AnIrregularLayoutPrefersTheSameRowOrColumn) {
    const std::vector<Rect> ui = {
        {940, 110, 300, 72},  // 0 the column's top
        {940, 200, 300, 72},  // 1
        {930, 570, 300, 110}, // 2 Play, a little to the left of the column
        {24, 628, 68, 68},    // 3 the round buttons
        {108, 628, 68, 68},   // 4
        {290, 18, 130, 64},   // 5 the counter's button, top left
    };
    EXPECT_EQ(focusTargetInDirection(ui[2], ui, FocusDirection::Up), 1)
        << "up the column, not to the far corner";
    EXPECT_EQ(focusTargetInDirection(ui[1], ui, FocusDirection::Down), 2);
    EXPECT_EQ(focusTargetInDirection(ui[2], ui, FocusDirection::Left), 4) << "the nearest along the bottom";
    EXPECT_EQ(focusTargetInDirection(ui[4], ui, FocusDirection::Right), 2);
    EXPECT_EQ(focusTargetInDirection(ui[0], ui, FocusDirection::Left), 5);
    EXPECT_EQ(focusTargetInDirection(ui[5], ui, FocusDirection::Up), -1) << "nothing above the top";
    EXPECT_EQ(focusTargetInDirection(ui[3], ui, FocusDirection::Down), -1);
}

TEST(FocusNavigation, ARowNeighbourFarAwayBeatsANearerOneBelowButNotInAColumn) {
    const Rect from{0, 0, 100, 50};
    // Right: the far one in the same row wins over the near one a row down.
    const std::vector<Rect> right = {{600, 0, 100, 50}, {130, 60, 100, 50}};
    EXPECT_EQ(focusTargetInDirection(from, right, FocusDirection::Right), 0);
    // Down: one just below in the next column comes before one far down the same column.
    const std::vector<Rect> down = {{0, 400, 100, 50}, {120, 60, 100, 50}};
    EXPECT_EQ(focusTargetInDirection(from, down, FocusDirection::Down), 1);
    // An overlapping control sideways is not "to the right".
    const std::vector<Rect> overlap = {{50, 0, 30, 50}};
    EXPECT_EQ(focusTargetInDirection(from, overlap, FocusDirection::Right), -1);
}

TEST(FocusNavigation, ReadingOrderTakesRowsFromTheTopEachFromTheLeft) {
    // A tab row whose close button sits a little higher, then a row below.
    const std::vector<Rect> rects = {
        {1120, 160, 56, 56},  // 0 close
        {104, 166, 204, 56},  // 1 first tab
        {320, 166, 204, 56},  // 2 second tab
        {150, 238, 150, 130}, // 3 a card below
        {0, 600, 50, 50},     // 4 bottom left
    };
    EXPECT_EQ(readingOrder(rects), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_TRUE(readingOrder({}).empty());
}

} // namespace
