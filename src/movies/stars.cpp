/*
 * Keeps one star catalogue for the program and decodes it from a file of fixed size.
 * load_star_catalogue drops the present catalogue, reads the whole file into memory, checks
 * signatures and count, decodes the records and passes them to install_star_catalogue. The pointer
 * from star_catalogue is borrowed: a later load, install or free leaves it dangling, so it has to
 * be fetched again. No lock guards the shared state.
 */
#include "movies/stars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <memory>
#include <utility>

namespace obk {

namespace {

struct StarState {
    std::unique_ptr<StarCatalogue> catalogue;
};

StarState state;

constexpr std::size_t READ_CHUNK = 1024;
constexpr std::size_t HEADER_SIZE = 8;
constexpr std::size_t RECORD_SIZE = 32;
// The trailer follows room for MAX_STARS records, however many the count announces: 8 + 32 * 1159
// = 37096, and its four bytes end the file at 37100.
constexpr std::size_t TRAILER_OFFSET = HEADER_SIZE + RECORD_SIZE * MAX_STARS;
static_assert(TRAILER_OFFSET + 4 == STAR_FILE_SIZE);

using FileImage = std::array<unsigned char, STAR_FILE_SIZE>;

// The low byte comes first whatever the host's own order: bytes D4 C4 give 0xC4D4.
std::uint16_t word_at(const FileImage& image, std::size_t offset) {
    return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

std::int16_t int16_at(const FileImage& image, std::size_t offset) {
    return static_cast<std::int16_t>(word_at(image, offset));
}

float float_at(const FileImage& image, std::size_t offset) {
    // The low word comes first; bit_cast then takes the 32 bits as a float without converting
    // their value.
    const std::uint32_t bits = static_cast<std::uint32_t>(word_at(image, offset)) |
                               (static_cast<std::uint32_t>(word_at(image, offset + 2)) << 16);
    return std::bit_cast<float>(bits);
}

// The whole file into `image`; false unless it holds exactly its size.
bool read_image(const std::string& path, FileImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::size_t total = 0;
    bool fits = true;
    std::array<unsigned char, READ_CHUNK> chunk{};
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) {
            break;
        }
        // Tested before the copy, so total cannot pass the image size and the subtraction cannot
        // wrap. A single byte beyond the expected size is enough to refuse the file.
        if (got > image.size() - total) {
            fits = false;
            break;
        }
        std::copy_n(chunk.begin(), got, image.begin() + static_cast<std::ptrdiff_t>(total));
        total += got;
    }
    // fread gives 0 both at the end and on an error; ferror tells them apart and has to be asked
    // before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed && total == image.size();
}

bool signed_at(const FileImage& image, std::size_t offset) {
    return word_at(image, offset) == STAR_SIGNATURE_1 &&
           word_at(image, offset + 2) == STAR_SIGNATURE_2;
}

StarRecord record_at(const FileImage& image, std::size_t offset) {
    StarRecord star;
    star.right_ascension = float_at(image, offset);
    star.declination = float_at(image, offset + 4);
    star.vector.x = float_at(image, offset + 8);
    star.vector.y = float_at(image, offset + 12);
    star.vector.z = float_at(image, offset + 16);
    star.name = int16_at(image, offset + 20);
    star.scene_x = int16_at(image, offset + 22);
    star.scene_y = int16_at(image, offset + 24);
    star.radius = image[offset + 26];
    star.computed = image[offset + 27];
    star.in_view = int16_at(image, offset + 28);
    star.constellation = image[offset + 30];
    star.unused = image[offset + 31];
    return star;
}

}  // namespace

const StarCatalogue* star_catalogue() {
    return state.catalogue.get();
}

bool load_star_catalogue(const std::string& path) {
    free_star_catalogue();
    auto image = std::make_unique<FileImage>();
    image->fill(0);
    if (!read_image(path, *image) || !signed_at(*image, 0) || !signed_at(*image, TRAILER_OFFSET)) {
        return false;
    }
    // The count decides how many records are read: one outside 0..MAX_STARS
    // would reach past the records into the trailer and beyond.
    const int count = int16_at(*image, 4);
    if (count < 0 || count > MAX_STARS) {
        return false;
    }
    StarCatalogue catalogue;
    catalogue.stars.reserve(static_cast<std::size_t>(count));
    // The last possible record, k = 1158, starts at 37064 and ends at 37096, just where the
    // trailer begins.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        catalogue.stars.push_back(record_at(*image, HEADER_SIZE + RECORD_SIZE * k));
    }
    install_star_catalogue(std::move(catalogue));
    return true;
}

void install_star_catalogue(StarCatalogue catalogue) {
    state.catalogue = std::make_unique<StarCatalogue>(std::move(catalogue));
}

void free_star_catalogue() {
    state.catalogue.reset();
}

}  // namespace obk
