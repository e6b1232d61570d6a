// Finding a name as a person types it: ignoring the case and the accents of
// ISO 8859-1 letters ("sao paulo" finds "São Paulo", "munchen" "München"),
// and accepting the start of a name when only one name starts so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace obk {

// The letter without its accent of an ISO 8859-1 letter, case folded as
// fold_case does: "é" and "É" become "e", "æ" "ae", "ß" "ss", "þ" "th";
// any other byte is only case folded.
std::string fold_accent(char c);

// `text` (ISO 8859-1) with every letter folded by fold_accent.
std::string search_key(std::string_view text);

struct NameMatch {
    // The indices into the names: one for a name equal to the wanted one or
    // the only one starting with it; every name starting with it when there
    // are several; none when no name starts so.
    std::vector<std::size_t> found;
    bool unique() const { return found.size() == 1; }
};

// Looks `wanted` up among `names` (both ISO 8859-1) by their search keys: a
// name equal to it wins (the first such), else the names it begins.  An
// empty `wanted` matches nothing.
NameMatch match_name(const std::vector<std::string>& names, std::string_view wanted);

}  // namespace obk
