/*
 * Converts text between UTF-8 and ISO 8859-1 and compares single-byte text without regard to case.
 * Validation and conversion to Latin-1 share one strict decoder that recognises a single sequence
 * at a time, so they agree on what is malformed: the first stops there, the second writes a '?'
 * and goes on. The comparisons all rest on one byte-wise fold. Nothing here keeps state between
 * calls.
 */
#include "base/text.h"

#include <algorithm>

namespace obk {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at `at` and its code point, or 0
// when the bytes there do not form one (overlong forms and surrogates count
// as malformed).
std::size_t utf8_sequence(std::string_view s, std::size_t at, char32_t& code_point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Allowed range of the second byte. Some leads narrow it: after E0 it starts at A0 and after
    // F0 at 90 to shut out overlong forms, after ED it ends at 9F to shut out surrogates, and
    // after F4 it ends at 8F to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads C0 and C1 are left out because they could only encode values below 0x80, which is
        // overlong.
        length = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (i == 1 ? (next < low || next > high) : !is_continuation(next))
            return 0;
        // Each further byte adds six bits: C2 B0 starts as 0x02 and becomes 0x80 | 0x30 = 0xB0,
        // the degree sign.
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        char32_t code_point = 0;
        const std::size_t length = utf8_sequence(bytes, at, code_point);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string utf8_to_latin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t code_point = 0;
        const std::size_t length = utf8_sequence(utf8, at, code_point);
        if (length == 0) {
            out += '?';
            // Moves on by one byte only, so a good sequence right after a stray byte is still
            // found.
            ++at;
            continue;
        }
        out += code_point <= 0xFF ? static_cast<char>(code_point) : '?';
        at += length;
    }
    return out;
}

std::string latin1_to_utf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Two bytes suffice for 0x80 to 0xFF: 0xB0 gives 0xC0 | 2 = C2, then 0x80 | 0x30 = B0.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

char fold_case(char c) {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    return c;
}

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), fold_case);
    return text;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return fold_case(x) == fold_case(y);
           });
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace obk
