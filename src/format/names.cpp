/*
 * Looks up month and body names in the string table, at a base index plus the caller's number.
 */
#include "format/names.h"

#include "base/string_table.h"

namespace obk {

namespace {
constexpr int MONTH_NAME_BASE = 173;
constexpr int BODY_NAME_BASE = 870;
}  // namespace

void load_month_name(int month, std::string& buffer) {
    buffer = load_string(MONTH_NAME_BASE + month);
}

std::string load_body_name(int body) {
    return load_string(BODY_NAME_BASE + body);
}

}  // namespace obk
