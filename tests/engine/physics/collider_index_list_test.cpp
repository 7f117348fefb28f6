// A body's list of collider records keeps their order through adds and removals on both sides of the
// move from its room in place to the heap, and after it is cleared for the next body.
#include "engine/physics/bullet/collider_index_list.h"

#include <gtest/gtest.h>

#include <vector>

using engine::bullet::ColliderIndexList;

namespace {

std::vector<int> contents(const ColliderIndexList& list) {
    return std::vector<int>(list.begin(), list.end());
}

TEST(ColliderIndexList, KeepsOrderThroughAddsAndRemovalsInPlaceAndOnTheHeap) {
    struct Case {
        const char* name;
        int adds;               // records 10, 11, ... added in order
        std::vector<int> gone;  // then removed, one by one
        std::vector<int> after; // what is left, in order
    };
    const Case cases[] = {
        {"in place", 3, {11}, {10, 12}},
        {"full in place", 4, {10, 13}, {11, 12}},
        {"one past the room", 5, {12}, {10, 11, 13, 14}},
        {"on the heap", 9, {10, 14, 18}, {11, 12, 13, 15, 16, 17}},
        {"a record not in it", 2, {99}, {10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColliderIndexList list;
        for (int i = 0; i < c.adds; ++i)
            list.push_back(10 + i);
        for (int g : c.gone)
            list.remove(g);
        EXPECT_EQ(contents(list), c.after);
        ASSERT_EQ(list.size(), c.after.size());
        EXPECT_EQ(list.front(), c.after.front());
        EXPECT_EQ(list[list.size() - 1], c.after.back());

        // Cleared and filled again, by the next body that claims the record, moved as records move.
        list.clear();
        EXPECT_TRUE(list.empty());
        for (int i = 0; i < 6; ++i)
            list.push_back(i);
        ColliderIndexList moved = std::move(list);
        EXPECT_EQ(contents(moved), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

} // namespace
