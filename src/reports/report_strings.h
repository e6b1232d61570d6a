// Report lines made from formats of the string table: a numbered format
// filled with the values its text was written for (printf conversions).
// The text is cut at 255 characters; report_append refuses lines over 80.
#pragma once

#include <cstdio>
#include <string>

#include "base/string_table.h"

namespace obk {

// String `number` of the string table used as a printf format with `args`;
// every caller passes the conversions the string holds, in its order.
template <typename... Args>
std::string fill_string(int number, Args... args) {
    const std::string format = load_string(number);
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

}  // namespace obk
