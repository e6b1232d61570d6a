#include "movies/world_map_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/file_io.h"

namespace obk {

namespace {

// A raw map of the largest size with room for a long header and comments.
constexpr std::size_t WORLD_MAP_FILE_LIMIT =
    static_cast<std::size_t>(WORLD_MAP_MAX_WIDTH / 8) * WORLD_MAP_MAX_HEIGHT + 64 * 1024;
// A plain map takes at least one byte a pixel (and blanks between them).
constexpr std::size_t PLAIN_MAP_FILE_LIMIT =
    static_cast<std::size_t>(WORLD_MAP_MAX_WIDTH) * WORLD_MAP_MAX_HEIGHT * 2 + 64 * 1024;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks and "#" comments (to the line end) from `at` on.
void skip_blanks_and_comments(std::string_view bytes, std::size_t& at) {
    while (at < bytes.size()) {
        if (is_blank(bytes[at])) {
            ++at;
        } else if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') {
                ++at;
            }
        } else {
            return;
        }
    }
}

// A decimal number of the header; false when there is none.  Held below
// ten digits' worth, which is past every accepted size.
bool header_number(std::string_view bytes, std::size_t& at, std::int64_t& value) {
    skip_blanks_and_comments(bytes, at);
    if (at >= bytes.size() || !is_digit(bytes[at])) {
        return false;
    }
    value = 0;
    for (; at < bytes.size() && is_digit(bytes[at]); ++at) {
        if (value < 1'000'000'000) {
            value = value * 10 + (bytes[at] - '0');
        }
    }
    return true;
}

// The pixels of a plain map ("0" and "1", blanks and comments between).
std::int64_t plain_pixels(std::string_view bytes, std::size_t at) {
    std::int64_t count = 0;
    while (at < bytes.size()) {
        skip_blanks_and_comments(bytes, at);
        if (at < bytes.size() && (bytes[at] == '0' || bytes[at] == '1')) {
            ++count;
            ++at;
        } else if (at < bytes.size()) {
            return -1;  // another character: not a bitmap's pixels
        }
    }
    return count;
}

}  // namespace

std::optional<std::string> world_map_problem(const std::string& path) {
    std::string bytes;
    if (std::optional<std::string> failed = read_regular_file(path, bytes, PLAIN_MAP_FILE_LIMIT)) {
        return path + ": " + *failed;
    }
    const std::string_view text = bytes;
    // The magic number is followed by white space.
    if (text.size() < 3 || text[0] != 'P' || (text[1] != '1' && text[1] != '4') ||
        !is_blank(text[2])) {
        return path + ": not a PBM image (it does not start with P1 or P4 and a blank)";
    }
    const bool raw = text[1] == '4';
    if (raw && bytes.size() > WORLD_MAP_FILE_LIMIT) {
        return path + ": larger than " + std::to_string(WORLD_MAP_FILE_LIMIT) + " bytes";
    }
    std::size_t at = 2;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!header_number(text, at, width) || !header_number(text, at, height)) {
        return path + ": not a PBM image (no width and height after " +
               std::string(text.substr(0, 2)) + ")";
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < WORLD_MAP_MIN_WIDTH || height < WORLD_MAP_MIN_HEIGHT ||
        width > WORLD_MAP_MAX_WIDTH || height > WORLD_MAP_MAX_HEIGHT) {
        return path + ": a map of " + size + " pixels; the size must be from " +
               std::to_string(WORLD_MAP_MIN_WIDTH) + " x " + std::to_string(WORLD_MAP_MIN_HEIGHT) +
               " to " + std::to_string(WORLD_MAP_MAX_WIDTH) + " x " +
               std::to_string(WORLD_MAP_MAX_HEIGHT);
    }
    if (raw) {
        // One blank ends the header; the rows follow, padded to whole bytes.
        if (at >= text.size() || !is_blank(text[at])) {
            return path + ": truncated (no pixels after the " + size + " header)";
        }
        ++at;
        const std::int64_t wanted = (width + 7) / 8 * height;
        const auto got = static_cast<std::int64_t>(text.size() - at);
        if (got < wanted) {
            return path + ": truncated (" + std::to_string(got) + " of the " +
                   std::to_string(wanted) + " bytes of pixels of a " + size + " map)";
        }
        return std::nullopt;
    }
    const std::int64_t got = plain_pixels(text, at);
    if (got < 0) {
        return path + ": not a PBM image (a character other than 0 or 1 among the pixels)";
    }
    if (got < width * height) {
        return path + ": truncated (" + std::to_string(got) + " of the " +
               std::to_string(width * height) + " pixels of a " + size + " map)";
    }
    return std::nullopt;
}

}  // namespace obk
