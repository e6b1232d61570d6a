// The star catalogue: the loader's rejections on small files built here, and
// the real data/STARS.DAT against the Hipparcos places it was made from.
#include "../support/scratch.h"
#include "movies/stars.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astro/coords.h"
#include "base/string_table.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

const std::string REAL_FILE = std::string(ORBISK_DATA_DIR) + "/STARS.DAT";

// Stores a word low byte first, so 0x1234 becomes 34 12. The vector must already reach offset + 1,
// since indexing does not grow it.
void put_word(std::vector<unsigned char>& bytes, std::size_t offset, std::uint16_t word) {
    bytes[offset] = static_cast<unsigned char>(word & 0xFF);
    bytes[offset + 1] = static_cast<unsigned char>(word >> 8);
}

// A well-formed file image of `count` stars, star k named k + 1 in
// constellation k, at right ascension k hours.
std::vector<unsigned char> catalogue_image(std::int16_t count) {
    // The image has its full size from the start whatever the count, so a test can vary the count
    // without also changing the file length. Bytes not set below stay zero.
    std::vector<unsigned char> bytes(STAR_FILE_SIZE, 0);
    put_word(bytes, 0, STAR_SIGNATURE_1);
    put_word(bytes, 2, STAR_SIGNATURE_2);
    // A negative count keeps its bit pattern: -1 is stored as FFFF. This lets the rejection test
    // put impossible counts in the header.
    put_word(bytes, 4, static_cast<std::uint16_t>(count));
    put_word(bytes, STAR_FILE_SIZE - 4, STAR_SIGNATURE_1);
    put_word(bytes, STAR_FILE_SIZE - 2, STAR_SIGNATURE_2);
    // The header holds the count as asked, but the records written are limited to 0 through
    // MAX_STARS. Counts of -1 or 1160 thus cannot push the writes past the room for records.
    for (int k = 0; k < std::clamp<int>(count, 0, MAX_STARS); ++k) {
        // Records follow an 8-byte header and take 32 bytes each, so star 100 starts at 8 + 3200 =
        // 3208.
        const std::size_t at = 8 + 32 * static_cast<std::size_t>(k);
        const float ra = static_cast<float>(k % 24);
        std::uint32_t bits = 0;
        // Copying the bytes gives the float's bit pattern without an invalid pointer cast. The low
        // half is then written first, matching the byte order of put_word.
        std::memcpy(&bits, &ra, sizeof bits);
        put_word(bytes, at, static_cast<std::uint16_t>(bits & 0xFFFF));
        put_word(bytes, at + 2, static_cast<std::uint16_t>(bits >> 16));
        // Names wrap within 1 to 277, leaving out 0, which stands for an unnamed star. Star 100
        // gets 101, and star 277 gets 1 again.
        put_word(bytes, at + 20, static_cast<std::uint16_t>(k % 277 + 1));
        bytes[at + 26] = 3;
        bytes[at + 30] = static_cast<unsigned char>(k % 88);
    }
    return bytes;
}

// Gives each test its own folder and an empty start. The loaded catalogue is shared by the whole
// process, so it is freed both before and after a test.
class StarFile : public ::testing::Test {
protected:
    void SetUp() override {
        directory = testing::make_scratch_dir("orbisk_stars");
        ASSERT_FALSE(directory.empty());
        free_star_catalogue();
    }
    void TearDown() override {
        free_star_catalogue();
        fs::remove_all(directory);
    }

    // Every call reuses one path, and truncation removes the previous image, so a shorter one
    // leaves no old tail behind. The stream closes on return, before the caller loads the file.
    std::string write(const std::vector<unsigned char>& bytes) {
        const std::string path = (directory / "STARS.DAT").string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path directory;
};

TEST_F(StarFile, AWellFormedFileLoadsItsFirstNStars) {
    // Fatal assertions guard the pointer and the size, because the lines below dereference and
    // index them.
    ASSERT_TRUE(load_star_catalogue(write(catalogue_image(1100))));
    const StarCatalogue* catalogue = star_catalogue();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->stars.size(), 1100u);
    // The expected values follow from catalogue_image with k = 100: 100 % 24 = 4 hours, name 100 +
    // 1 = 101, constellation 100 % 88 = 12. Four is exact in a float, so plain equality works.
    const StarRecord& star = catalogue->stars[100];
    EXPECT_EQ(star.right_ascension, 4.0f);
    EXPECT_EQ(star.name, 101);
    EXPECT_EQ(star.radius, 3);
    EXPECT_EQ(star.constellation, 12);
}

TEST_F(StarFile, EveryFlawRejectsTheWholeFile) {
    struct Case {
        const char* flaw;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    // The base image is one the loader accepts, as the limits test shows, so each case made from
    // it is rejected for its own flaw.
    std::vector<unsigned char> image = catalogue_image(1159);
    cases.push_back({"one byte short", {image.begin(), image.end() - 1}});
    std::vector<unsigned char> longer = image;
    longer.push_back(0);
    cases.push_back({"one byte long", longer});
    cases.push_back({"empty", {}});
    // These are the four signature words, two at the start of the file and two in its last four
    // bytes.
    for (std::size_t offset :
         {std::size_t{0}, std::size_t{2}, STAR_FILE_SIZE - 4, STAR_FILE_SIZE - 2}) {
        std::vector<unsigned char> bad = image;
        // Flips a single bit in the word's low byte, the smallest possible change.
        bad[offset] ^= 0x01;
        cases.push_back({"a signature word changed", bad});
    }
    cases.push_back({"1160 stars", catalogue_image(1160)});
    cases.push_back({"-1 stars", catalogue_image(-1)});
    cases.push_back({"-32768 stars", catalogue_image(-32768)});
    for (const Case& c : cases) {
        // Puts an empty catalogue in place first, so that the failed load has something to drop.
        // Without it the null check below would pass even if a rejection left the old catalogue
        // standing.
        install_star_catalogue(StarCatalogue{});
        EXPECT_FALSE(load_star_catalogue(write(c.bytes))) << c.flaw;
        EXPECT_EQ(star_catalogue(), nullptr) << c.flaw;
    }
    EXPECT_FALSE(load_star_catalogue((directory / "missing.dat").string()));
    EXPECT_EQ(star_catalogue(), nullptr);
}

TEST_F(StarFile, TheLimitsOfTheStarCountAreAccepted) {
    // Zero stars is a valid file: it yields a catalogue with an empty list, unlike a rejected
    // file, which yields null. The upper limit, 1159, is one below the rejected 1160.
    for (std::int16_t count : {std::int16_t{0}, std::int16_t{1159}}) {
        ASSERT_TRUE(load_star_catalogue(write(catalogue_image(count)))) << count;
        EXPECT_EQ(star_catalogue()->stars.size(), static_cast<std::size_t>(count));
    }
}

// ------------------------------------------------------------ the real file

class RealCatalogue : public ::testing::Test {
protected:
    // The fatal assertion keeps a test body from running without a catalogue, since stars()
    // dereferences the pointer unchecked.
    void SetUp() override { ASSERT_TRUE(load_star_catalogue(REAL_FILE)); }
    void TearDown() override { free_star_catalogue(); }

    // The reference points into the shared catalogue and is valid until TearDown frees it.
    static const std::vector<StarRecord>& stars() { return star_catalogue()->stars; }

    // The stars named `name` (string 200 + name number).
    static std::vector<const StarRecord*> named(const std::string& name) {
        // Returns pointers into the catalogue, so they must not be kept past its release. Unnamed
        // stars are skipped before the lookup, and several stars may share one name.
        std::vector<const StarRecord*> found;
        for (const StarRecord& star : stars()) {
            if (star.name != 0 && load_string(200 + star.name) == name) {
                found.push_back(&star);
            }
        }
        return found;
    }

    // Named stars as the Planetarium dialog lists them.
    static std::vector<std::string> listed() {
        // Going through the constellations outside and the file inside groups the entries by
        // constellation number while keeping file order within a group. An entry looks like
        // "Ori/Rigel".
        std::vector<std::string> entries;
        for (int k = 0; k <= 87; ++k) {
            for (const StarRecord& star : stars()) {
                if (star.constellation == k && star.name != 0) {
                    entries.push_back(load_string(500 + k) + "/" + load_string(200 + star.name));
                }
            }
        }
        return entries;
    }
};

TEST_F(RealCatalogue, HoldsTheBrightStarsWithTheirNames) {
    EXPECT_EQ(std::filesystem::file_size(REAL_FILE), STAR_FILE_SIZE);
    ASSERT_GE(stars().size(), 1100u);
    ASSERT_LE(stars().size(), static_cast<std::size_t>(MAX_STARS));
    std::map<int, int> uses;
    for (const StarRecord& star : stars()) {
        EXPECT_LE(star.constellation, 87);
        EXPECT_GE(star.radius, 1);
        EXPECT_LE(star.radius, 5);
        EXPECT_GE(star.name, 0);
        EXPECT_LE(star.name, 277);
        if (star.name != 0) {
            ++uses[star.name];
        }
    }
    // With names limited to 1 through 277 by the checks above, 277 distinct keys mean that no
    // number is missing.
    ASSERT_EQ(uses.size(), 277u) << "every name number is placed";
    // The map is walked in ascending key order, so this list comes out sorted and can be compared
    // directly with the literal below.
    std::vector<int> twice;
    for (const auto& [name, count] : uses) {
        EXPECT_LE(count, 2) << name;
        if (count == 2) {
            twice.push_back(name);
        }
    }
    // Pairs Hipparcos lists as two stars: ε Lyr, θ Ser, θ Tau, β Sco,
    // ω Sco, β Sgr, α Cen.
    EXPECT_EQ(twice, (std::vector<int>{79, 140, 158, 177, 178, 195, 264}));
    // Sirius, the brightest, has the largest dot; records are in order of
    // brightness, so the radii never grow along the file.
    EXPECT_EQ(load_string(200 + stars()[0].name), "Sirius");
    EXPECT_EQ(stars()[0].radius, 5);
    EXPECT_EQ(stars().back().radius, 1);
    // Equal radii are allowed because over 1100 stars share just five sizes.
    for (std::size_t k = 1; k < stars().size(); ++k) {
        EXPECT_LE(stars()[k].radius, stars()[k - 1].radius) << k;
    }
}

TEST_F(RealCatalogue, TheDialogListHas284EntriesInConstellationOrder) {
    const std::vector<std::string> entries = listed();
    // The total agrees with the previous test: 277 names, seven of them used twice, give 277 + 7 =
    // 284. It is fatal because front() and back() need a non-empty list.
    ASSERT_EQ(entries.size(), 284u);
    EXPECT_EQ(entries.front(), "And/Alpheratz");
    EXPECT_EQ(entries.back(), "Vir/Khambalia");
    // Picks out one constellation's names in list order. Matching the slash as well makes the
    // abbreviation match whole, and the substring skips it: "Ori/Rigel" gives "Rigel".
    auto group = [&entries](const std::string& abbreviation) {
        std::vector<std::string> names;
        for (const std::string& e : entries) {
            if (e.rfind(abbreviation + "/", 0) == 0) {
                names.push_back(e.substr(abbreviation.size() + 1));
            }
        }
        return names;
    };
    // Within a constellation the brighter star comes first (file order):
    // η Ori "Algjebbah" (V 3.35) before λ Ori "Heka" (V 3.39).
    EXPECT_EQ(group("Ori"), (std::vector<std::string>{"Rigel", "Betelgeuse", "Bellatrix", "Alnilam",
                                                      "Alnitak", "Saiph", "Mintaka", "Hatysa",
                                                      "Algjebbah", "Heka", "Thabit"}));
    EXPECT_EQ(group("Cru"), (std::vector<std::string>{"Acrux 1", "Acrux 2", "Mimosa"}));
    EXPECT_EQ(group("UMi"),
              (std::vector<std::string>{"Polaris", "Kocab", "Pherkad maj.", "Alifa", "Yildun"}));
    // Both stars of α Cen appear under the same text, and Agena stands between them because file
    // order decides, not the name.
    EXPECT_EQ(group("Cen"),
              (std::vector<std::string>{"Alpha centau", "Agena", "Alpha centau", "Menkent"}));
    EXPECT_EQ(group("Mic"), (std::vector<std::string>{"* microscopi"}));
    EXPECT_EQ(group("PsA"), (std::vector<std::string>{"Formalhaut"}));
    // The groups follow the constellation numbers of strings 500-587.
    int previous = -1;
    // Turns each abbreviation back into its number by searching the strings. An unknown one ends
    // the search at 88 and fails the assertion.
    for (const std::string& e : entries) {
        const std::string abbreviation = e.substr(0, e.find('/'));
        int k = 0;
        while (k < 88 && load_string(500 + k) != abbreviation) {
            ++k;
        }
        ASSERT_LT(k, 88) << e;
        // Equality is allowed, as a constellation usually has several entries in a row. Starting
        // from -1 lets the first entry pass whatever its number.
        EXPECT_GE(k, previous) << e;
        previous = k;
    }
}

TEST_F(RealCatalogue, NamesSitOnTheRightStars) {
    // name, constellation, Hipparcos number, J2000 RA and Dec in degrees as
    // d3-celestial's stars.6.json gives them (RA brought into 0..360).
    struct Case {
        const char* name;
        const char* constellation;
        // Appears in failure messages alone; the stars are looked up by name.
        int hip;
        double ra;
        double dec;
    };
    const Case cases[] = {
        {"Sirius", "CMa", 32349, 101.2872, -16.7161},
        {"Polaris", "UMi", 11767, 37.9545, 89.2641},
        {"Betelgeuse", "Ori", 27989, 88.7929, 7.4071},
        {"Rigel", "Ori", 24436, 78.6345, -8.2016},
        {"Acrux 1", "Cru", 60718, 186.6496, -63.0991},
        {"Acrux 2", "Cru", 60718, 186.6496, -63.0991},  // α2, in the same entry
        {"Formalhaut", "PsA", 113368, 344.4127, -29.6222},
        {"Alpha centau", "Cen", 71683, 219.9021, -60.8340},
        {"Alpha centau", "Cen", 71681, 219.8962, -60.8372},
        {"Vega", "Lyr", 91262, 279.2347, 38.7837},
    };
    for (const Case& c : cases) {
        const std::vector<const StarRecord*> found = named(c.name);
        ASSERT_FALSE(found.empty()) << c.name;
        // Several stars can share a name, so the one nearest in right ascension is compared with
        // the row. The catalogue holds hours and the table degrees, hence the factor 15: Rigel's
        // 78.6345 degrees are about 5.2423 hours. The plain difference does not wrap at 360, which
        // suits these rows, as they run from 37.9545 to 344.4127.
        const StarRecord* best = found.front();
        for (const StarRecord* star : found) {
            if (std::abs(star->right_ascension * 15.0 - c.ra) <
                std::abs(best->right_ascension * 15.0 - c.ra)) {
                best = star;
            }
        }
        // The tolerance is in degrees for both coordinates, so the hours are converted before
        // comparing.
        EXPECT_NEAR(best->right_ascension * 15.0, c.ra, 0.01) << c.name << " HIP " << c.hip;
        EXPECT_NEAR(best->declination, c.dec, 0.01) << c.name << " HIP " << c.hip;
        EXPECT_EQ(load_string(500 + best->constellation), c.constellation) << c.name;
    }
}

TEST_F(RealCatalogue, VectorsAreThoseOfTheirPlaces) {
    // Made in the same double operations from the float places: equal up to
    // the last bit a different libm might round differently.
    for (const StarRecord& star : stars()) {
        // Recomputes the vector from the stored place, so a record whose place and vector disagree
        // fails here.
        const Vec3 v = radec_to_vector(star.right_ascension, star.declination);
        EXPECT_NEAR(star.vector.x, v.x, 1e-7f);
        EXPECT_NEAR(star.vector.y, v.y, 1e-7f);
        EXPECT_NEAR(star.vector.z, v.z, 1e-7f);
        EXPECT_GE(star.right_ascension, 0.0f);
        // The range is half open: a star at 24 hours must be stored as 0.
        EXPECT_LT(star.right_ascension, 24.0f);
        // These fields must be zero in a freshly loaded record.
        EXPECT_EQ(star.scene_x, 0);
        EXPECT_EQ(star.computed, 0);
        EXPECT_EQ(star.in_view, 0);
    }
}

TEST(StarCatalogueBuild, TheBuildPutsTheFileBesideThePrograms) {
    char path[4096];
    // On Linux this link leads to the running test program. readlink does not terminate the text,
    // so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    ASSERT_GT(length, 0);
    const std::string self(path, static_cast<std::size_t>(length));
    // Keeps the path up to and including its last slash: "/b/tests" gives "/b/", to which the file
    // name is added.
    const std::string beside = self.substr(0, self.rfind('/') + 1) + STAR_FILE;
    EXPECT_TRUE(load_star_catalogue(beside)) << beside;
    // This test has no fixture to clean up after it, so it frees the shared catalogue itself.
    free_star_catalogue();
}

}  // namespace
}  // namespace obk
