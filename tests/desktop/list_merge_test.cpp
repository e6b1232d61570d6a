// Entries added to a sorted list at once land where adding them one by one
// puts them, and the selected entry is followed to its new place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/list_merge.h"

namespace obk {
namespace {

// The first letter only, so that entries can be equal without being the same.
bool by_first_letter(const std::string& a, const std::string& b) {
    return a.substr(0, 1) < b.substr(0, 1);
}

// What one insertion after another gives: each after the equal ones there.
std::vector<std::string> one_by_one(std::vector<std::string> entries,
                                    const std::vector<std::string>& added) {
    for (const std::string& entry : added) {
        entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, by_first_letter),
                       entry);
    }
    return entries;
}

TEST(ListMerge, AddsAsOneByOneAndFollowsTheSelection) {
    struct Case {
        std::vector<std::string> entries;
        std::vector<std::string> added;
        int selection;
        int moved;
    };
    const Case cases[] = {
        {{}, {"c1", "a1", "b1", "a2", "c2"}, -1, -1},
        {{"a0", "c0"}, {"c1", "a1", "b1", "a2"}, 1, 4},
        {{"a0", "c0"}, {"c1", "a1", "b1", "a2"}, 0, 0},
        {{"b0"}, {"a1", "a2"}, 0, 2},
        {{"b0", "b9"}, {}, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> entries = c.entries;
        const int moved = merge_sorted_entries(entries, c.added, by_first_letter, c.selection);
        EXPECT_EQ(entries, one_by_one(c.entries, c.added));
        EXPECT_EQ(moved, c.moved);
        if (moved >= 0) {
            EXPECT_EQ(entries[static_cast<std::size_t>(moved)],
                      c.entries[static_cast<std::size_t>(c.selection)]);
        }
    }
}

}  // namespace
}  // namespace obk
