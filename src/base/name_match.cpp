/*
 * Compares names by folded keys, so case and accents do not count. One pass gathers the names that
 * begin with the key, and an exact match ends it early.
 */
#include "base/name_match.h"

#include "base/text.h"

namespace obk {

std::string fold_accent(char c) {
    const auto u = static_cast<unsigned char>(fold_case(c));
    // The small letters 0xE0-0xFF of ISO 8859-1 without their accents; the
    // division sign 0xF7 stays itself.
    static const char* const BASE[32] = {"a", "a", "a", "a", "a", "a", "ae", "c", "e",  "e", "e",
                                         "e", "i", "i", "i", "i", "d", "n",  "o", "o",  "o", "o",
                                         "o", "",  "o", "u", "u", "u", "u",  "y", "th", "y"};
    if (u == 0xDF) {
        return "ss";
    }
    // The letter 0xE9 gives index 9, "e". The unsigned copy matters, as a signed char would be
    // negative here.
    if (u >= 0xE0 && u != 0xF7) {
        return BASE[u - 0xE0];
    }
    return std::string(1, static_cast<char>(u));
}

std::string search_key(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        key += fold_accent(c);
    }
    return key;
}

NameMatch match_name(const std::vector<std::string>& names, std::string_view wanted) {
    NameMatch match;
    const std::string key = search_key(wanted);
    if (key.empty()) {
        return match;
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string name = search_key(names[k]);
        // An exact name discards earlier partial hits: "york" among Yorkshire and York gives only
        // index 1.
        if (name == key) {
            match.found = {k};
            return match;
        }
        if (name.rfind(key, 0) == 0) {
            match.found.push_back(k);
        }
    }
    return match;
}

}  // namespace obk
