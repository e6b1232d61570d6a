// Reading the string table source (data/strings.txt) into single-byte texts.
// Lines are number<TAB>text with \t, \" and \\ escapes; '#' lines and blank
// lines are comments. UTF-8 becomes ISO 8859-1 ('?' outside it) and each text
// is cut to 80 characters. The build embeds the file's bytes (see
// cmake/embed_strings.cmake); load_string (string_table.h) parses them on first use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace obk {

constexpr std::size_t STRING_TEXT_LIMIT = 80;

struct StringEntry {
    int number;
    std::string text;  // ISO 8859-1, at most STRING_TEXT_LIMIT characters
};

struct StringTableFault {
    int line;  // 1-based line of the source
    std::string what;
};

// Entries in source order. A malformed line (no number, no tab, bad escape,
// number not above the previous one, so also a repeated number) is reported
// in `faults` and left out; a text over 80 characters is reported and kept,
// cut to 80.
std::vector<StringEntry> parse_string_table(std::string_view source,
                                            std::vector<StringTableFault>& faults);

// The bytes of data/strings.txt, generated at build time.
extern const unsigned char STRING_TABLE_SOURCE[];
extern const std::size_t STRING_TABLE_SOURCE_SIZE;

}  // namespace obk
