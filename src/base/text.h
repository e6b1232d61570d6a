// Text helpers for the program's single-byte text (ISO 8859-1, the degree
// sign is 0xB0): conversion to and from UTF-8 at the edges (files, the
// terminal), and comparison that ignores the case of letters.
#pragma once

#include <string>
#include <string_view>

namespace obk {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut sequence.
bool is_valid_utf8(std::string_view bytes);

// UTF-8 as ISO 8859-1: a code point above U+00FF becomes '?', and so does
// each byte that does not start a well-formed sequence.
std::string utf8_to_latin1(std::string_view utf8);

// ISO 8859-1 as UTF-8 (every byte is a code point of its own value).
std::string latin1_to_utf8(std::string_view latin1);

// The small letter of an ISO 8859-1 capital (A-Z and the accented capitals
// 0xC0-0xDE except the multiplication sign 0xD7); any other byte unchanged.
char fold_case(char c);

// Text with every capital folded as fold_case does.
std::string lower_case(std::string text);

// Equal byte for byte once both sides are folded.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// `text` begins with `prefix`, ignoring case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

}  // namespace obk
