// Names found as typed: case and accents of ISO 8859-1 ignored, an equal
// name before the names it begins, a start accepted when only one name has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/name_match.h"
#include "base/text.h"

namespace {

TEST(NameMatch, FoldsEveryAccentedLetterOfLatin1) {
    struct Case {
        const char* utf8;
        const char* key;
    };
    const Case cases[] = {
        {"São Paulo", "sao paulo"},
        {"MÜNCHEN", "munchen"},
        {"Zürich", "zurich"},
        {"Ærøskøbing", "aeroskobing"},
        {"Straße", "strasse"},
        {"Þórshöfn", "thorshofn"},
        {"Ñandú Ýÿ", "nandu yy"},
        {"ÀÁÂÃÄÅ àáâãäå", "aaaaaa aaaaaa"},
        {"ÈÉÊË ÌÍÎÏ Ç Ð", "eeee iiii c d"},
        {"ÒÓÔÕÖØ ÙÚÛÜ", "oooooo uuuu"},
        {"2×3÷4", "2\xD7"
                  "3\xF7"
                  "4"},
        {"New York", "new york"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(obk::search_key(obk::utf8_to_latin1(c.utf8)), c.key) << c.utf8;
    }
}

TEST(NameMatch, FindsEqualNamesFirstThenUniqueStarts) {
    std::vector<std::string> names;
    for (const char* utf8 : {"New Delhi", "New York City", "São Paulo", "München", "Paris",
                             "Parisot", "Sao Tome", "York", "Yorktown"}) {
        names.push_back(obk::utf8_to_latin1(utf8));
    }
    struct Case {
        const char* typed;
        std::vector<std::size_t> found;
    };
    const Case cases[] = {
        {"sao paulo", {2}},                                     // accents and case ignored
        {"SÃO PAULO", {2}},                                     // typed with other accents
        {"munchen", {3}},   {"münch", {3}}, {"new york", {1}},  // the one name that starts so
        {"new", {0, 1}},                                        // several: every one, in order
        {"sao", {2, 6}},    {"paris", {4}},                     // an equal name wins over Parisot
        {"pari", {4, 5}},   {"york", {7}},  // equal wins even before a longer one
        {"yorkt", {8}},     {"lima", {}},   {"", {}},          {"new york city x", {}},
    };
    for (const Case& c : cases) {
        const obk::NameMatch match = obk::match_name(names, obk::utf8_to_latin1(c.typed));
        EXPECT_EQ(match.found, c.found) << c.typed;
        EXPECT_EQ(match.unique(), c.found.size() == 1) << c.typed;
    }
    // An equal name found after names it begins still wins.
    const std::vector<std::string> later = {"Parisot", "Parisienne", "Paris"};
    EXPECT_EQ(obk::match_name(later, "PARIS").found, (std::vector<std::size_t>{2}));
}

}  // namespace
