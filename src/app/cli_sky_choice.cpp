/*
 * Turns words typed on the command line into the numbers the planetarium film works with: a body
 * number, a catalogue index or a set of view bits. The two lookups answer -1 when nothing matches;
 * the list parser answers false. They share no state, and only the star lookup depends on data
 * loaded beforehand, the star catalogue.
 */
#include "app/cli_sky_choice.h"

#include <array>

#include "app/cli_common.h"
#include "app/cli_options.h"
#include "base/string_table.h"
#include "movies/stars.h"

namespace obk {

namespace {

// Base of the star names in the string table: name number 5 is string 205.
constexpr int FIRST_STAR_NAME = 200;
constexpr int FIRST_CONSTELLATION = 500;

struct SkyBody {
    const char* name;
    int body;
};

// Number 2 has no row, so typing 2 gives -1 just as an unknown name does.
constexpr std::array<SkyBody, 10> SKY_BODIES = {{
    {"sun", 0},
    {"moon", 1},
    {"mercury", 3},
    {"venus", 4},
    {"mars", 5},
    {"jupiter", 6},
    {"saturn", 7},
    {"uranus", 8},
    {"neptune", 9},
    {"pluto", 10},
}};

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // A last non-blank exists here because a first one does: for " ab " they are 1 and 2, so two
    // characters are kept.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int find_sky_body(const std::string& typed) {
    int number = 0;
    const bool numbered = parse_cli_int(typed, number);
    const std::string wanted = cli_lower(typed);
    for (const SkyBody& b : SKY_BODIES) {
        if ((numbered && number == b.body) || (!numbered && wanted == b.name)) {
            return b.body;
        }
    }
    return -1;
}

int find_named_star(const std::string& typed) {
    const StarCatalogue* catalogue = star_catalogue();
    if (catalogue == nullptr) {
        return -1;
    }
    const std::string wanted = cli_lower(trimmed(utf8_to_latin1(typed)));
    for (std::size_t k = 0; k < catalogue->stars.size(); ++k) {
        const StarRecord& star = catalogue->stars[k];
        // Stars with name number 0 are passed over, so string 200 itself is never compared.
        if (star.name == 0) {
            continue;
        }
        const std::string name = cli_lower(load_string(FIRST_STAR_NAME + star.name));
        const std::string listed =
            cli_lower(load_string(FIRST_CONSTELLATION + star.constellation)) + "/" + name;
        if (wanted == cli_lower(trimmed(name)) || wanted == listed) {
            // The first match in catalogue order wins if two stars share a name.
            return static_cast<int>(k);
        }
    }
    return -1;
}

bool parse_sky_objects(const std::string& list, SmallSet& view) {
    view = 0;
    std::size_t start = 0;
    // A trailing comma is accepted, since `start` then equals the size; an empty word between two
    // commas is refused as unknown.
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string word = cli_lower(list.substr(start, end - start));
        if (word == "sun-moon") {
            view = small_set_add(small_set_add(view, 0), 1);
        } else if (word == "planets") {
            for (int planet = 3; planet <= 10; ++planet) {
                view = small_set_add(view, planet);
            }
        } else if (word == "stars") {
            view = small_set_add(view, 11);
        } else {
            // `view` keeps the bits of the words before the bad one, so the result must be checked
            // before the set is used.
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace obk
