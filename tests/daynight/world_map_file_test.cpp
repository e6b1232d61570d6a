// The world map looked at before the Day/Night movie uses it: each kind of
// bad file is named with what is wrong, and a sound one of any accepted
// size passes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../support/scratch.h"
#include "movies/world_map_file.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

// A raw PBM of `width` x `height` pixels, all black, with `pixel_bytes`
// bytes of pixels (-1: all of them).
std::string raw_map(int width, int height, long pixel_bytes = -1) {
    // Rows are rounded up to whole bytes: 640 pixels take 80 bytes, so 640 x 350 gives 28000,
    // while a row of 641 takes 81. The cast of `height` makes the product a long.
    const long whole = (width + 7) / 8 * static_cast<long>(height);
    return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
           std::string(static_cast<std::size_t>(pixel_bytes < 0 ? whole : pixel_bytes), '\0');
}

// A plain PBM with `pixels` pixels written as "0 ".
std::string plain_map(int width, int height, long pixels) {
    std::string text =
        "P1\n# a comment\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (long k = 0; k < pixels; ++k) {
        // Every 70th pixel ends its line, the first at k = 69. One blank follows each digit either
        // way, so the line breaks do not change the number of pixels.
        text += k % 70 == 69 ? "0\n" : "0 ";
    }
    return text;
}

class WorldMapProblem : public ::testing::Test {
protected:
    void write(const std::string& bytes) const {
        std::ofstream(map_path, std::ios::binary) << bytes;
    }

    testing::ScratchDir scratch{"orbisk_worldmap"};
    // Built from `scratch`, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    fs::path map_path = scratch / "WORLDMAP.pbm";
};

TEST_F(WorldMapProblem, EachBadFileIsNamedWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::string bytes;  // written as the file, unless `kind` says otherwise
        enum { file, missing, folder, fifo } kind;
        const char* said;
    };
    // Several sizes sit just outside a limit: 35 is one under the least width, 17 one under the
    // least height, 8193 one over the greatest width. The two oversized cases carry no pixels, so
    // the text expected of them also shows that the size is judged before the pixels are counted.
    // 27999 and 799 are each one short of a whole map.
    const Case cases[] = {
        {"missing", "", Case::missing, "No such file or directory"},
        {"a folder", "", Case::folder, "Is a directory"},
        {"a FIFO", "", Case::fifo, "not a regular file"},
        {"empty", "", Case::file, "not a PBM image"},
        {"a PNG renamed", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", Case::file, "not a PBM image"},
        {"a grey PGM", "P5\n640 350\n255\n", Case::file, "not a PBM image"},
        {"no size", "P4\n# nothing else\n", Case::file, "no width and height"},
        {"no blank after P4", "P436 18\r" + std::string(90, '\xFF'), Case::file, "not a PBM image"},
        {"10 x 7", raw_map(10, 7), Case::file, "a map of 10 x 7 pixels"},
        {"35 x 350", raw_map(35, 350), Case::file, "a map of 35 x 350 pixels"},
        {"640 x 17", raw_map(640, 17), Case::file, "a map of 640 x 17 pixels"},
        {"100000 x 100000", "P4\n100000 100000\n", Case::file,
         "a map of 100000 x 100000 pixels; the size must be from 36 x 18 to 8192 x 4096"},
        {"8193 x 4096", "P4\n8193 4096\n", Case::file, "a map of 8193 x 4096 pixels"},
        {"raw, cut in the pixels", raw_map(640, 350, 27999), Case::file,
         "truncated (27999 of the 28000 bytes of pixels of a 640 x 350 map)"},
        {"raw, header only", "P4\n640 350", Case::file, "truncated (no pixels"},
        {"plain, cut in the pixels", plain_map(40, 20, 799), Case::file,
         "truncated (799 of the 800 pixels of a 40 x 20 map)"},
        {"plain, a stray character", plain_map(40, 20, 800) + "x", Case::file,
         "a character other than 0 or 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Each case has to start with nothing at the path. A folder left there would make mkfifo
        // fail, and a FIFO left there would block the next write, since opening one for writing
        // waits for a reader. The error_code overload keeps a failed removal from throwing.
        fs::remove_all(map_path, ignored);
        switch (c.kind) {
        case Case::file:
            write(c.bytes);
            break;
        case Case::missing:
            break;
        case Case::folder:
            fs::create_directory(map_path);
            break;
        case Case::fifo:
            // Nobody writes to this FIFO, so a check that used a plain blocking open would hang
            // here instead of returning a message.
            ASSERT_EQ(::mkfifo(map_path.c_str(), 0600), 0);
            break;
        }
        const std::optional<std::string> problem = world_map_problem(map_path.string());
        ASSERT_TRUE(problem.has_value());
        // A search backwards from position 0 can match only at the start, so this asks that the
        // message begin with the path and a colon.
        EXPECT_EQ(problem->rfind(map_path.string() + ": ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

TEST_F(WorldMapProblem, SoundMapsOfTheAcceptedSizesPass) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A row of 36 pixels takes 5 bytes with 4 bits of padding, hence the 5 * 18 bytes; a row of
    // 641 takes 81 bytes with 7 bits of padding.
    const Case cases[] = {
        {"the smallest raw", raw_map(36, 18)},
        {"the largest raw", raw_map(8192, 4096)},
        {"an odd width, rows padded", raw_map(641, 350)},
        {"a comment in the header", "P4 # made by hand\n36 18\n" + std::string(5 * 18, '\xFF')},
        {"plain", plain_map(36, 18, 36 * 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const std::optional<std::string> problem = world_map_problem(map_path.string());
        // The streamed `*problem` is evaluated only when the expectation fails, which is just when
        // there is a value to read.
        EXPECT_FALSE(problem.has_value()) << *problem;
    }
}

TEST(WorldMapShipped, TheProgramsMapPasses) {
    const std::optional<std::string> problem =
        world_map_problem(std::string(ORBISK_DATA_DIR) + "/WORLDMAP.pbm");
    EXPECT_FALSE(problem.has_value()) << *problem;
}

}  // namespace
}  // namespace obk
