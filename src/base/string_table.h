// The string table: every text the program shows, loaded by number.
// Texts are single-byte ISO 8859-1 (the degree sign is 0xB0), at most 80
// characters; the table is built into the program from data/strings.txt.
#pragma once

#include <string>

namespace obk {

// The text of string `number`, cut to 80 characters; an empty string when
// the table has no such number.
std::string load_string(int number);

// True when the table defines `number` (an empty text still counts).
bool has_string(int number);

}  // namespace obk
