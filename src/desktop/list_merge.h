// Many entries added to a sorted list at once, in the order adding them one
// by one would give: the new ones sorted stably, each after the equal ones
// already there.  One sort and one pass instead of a search and an insert
// for each entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace obk {

// Merges `added` into `entries` (sorted by `less`) and returns the new index
// of the entry that was at `selection` (-1 stays -1).
template <typename T, typename Less>
int merge_sorted_entries(std::vector<T>& entries, std::vector<T> added, Less less, int selection) {
    std::stable_sort(added.begin(), added.end(), less);
    std::vector<T> merged;
    merged.reserve(entries.size() + added.size());
    int moved = -1;
    std::size_t next_added = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The added entries that sort before this one (not those equal to it).
        while (next_added < added.size() && less(added[next_added], entries[k])) {
            merged.push_back(std::move(added[next_added++]));
        }
        if (static_cast<int>(k) == selection) {
            moved = static_cast<int>(merged.size());
        }
        merged.push_back(std::move(entries[k]));
    }
    for (; next_added < added.size(); ++next_added) {
        merged.push_back(std::move(added[next_added]));
    }
    entries = std::move(merged);
    return moved;
}

}  // namespace obk
