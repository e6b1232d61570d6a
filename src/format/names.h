// The names of months and bodies as the string table writes them.
#pragma once

#include <string>

namespace obk {

// The name of a month 1-12 (strings 174-185).
void load_month_name(int month, std::string& buffer);

// The name of a body, string 870 + body ("Sun", "Moon", "Earth",
// "Mercury" ... "Pluto", then the other drawable objects).
std::string load_body_name(int body);

}  // namespace obk
