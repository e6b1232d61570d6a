// `--out -`: a graph, or the one frame of a movie, written as a PNG on
// standard output, byte for byte, with the write checked; a movie of more
// than one frame is refused there.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Appended to the command line by `run`, so that the cases give only what differs between them.
const std::vector<std::string> NEW_YORK = {"--lat",     "40:42:51N", "--lon",
                                           "74:00:23W", "--tz",      "-5"};

// Opened as binary so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string, which the comparisons then show as a difference.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program at the New York site; standard output into `stdout_to`
// when given (a device, say).
obk::testing::ProgramRun run(std::vector<std::string> args, const std::string& stdout_to = "") {
    args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
    return obk::testing::run_orbisk(args, stdout_to);
}

// The format is named, so bytes that are not a PNG give a null image instead of being tried as
// another kind. Both sides of a comparison are brought to RGB32 because QImage counts images of
// different formats as unequal.
QImage decoded(const std::string& png) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                       "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(StandardOutputPicture, AGraphIsTheSamePngAsItsFile) {
    const obk::testing::ScratchDir folder("orbisk_stdout_graph");
    const std::vector<std::string> graph = {"graph", "sunrise", "--year",
                                            "2024",  "--size",  "320x240"};
    // Both runs start from the same list and differ only in --out, so any difference in the bytes
    // comes from where the picture is sent.
    std::vector<std::string> to_file = graph;
    to_file.insert(to_file.end(), {"--out", (folder / "sunrise.png").string()});
    ASSERT_EQ(run(to_file).status, 0);
    std::vector<std::string> to_stdout = graph;
    to_stdout.insert(to_stdout.end(), {"--out", "-"});
    const obk::testing::ProgramRun result = run(to_stdout);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Makes sure there is something after the signature before it is cut out.
    ASSERT_GT(result.bytes.size(), 8u);
    // The eight bytes of the PNG signature hold a carriage return and line feed pair and a lone
    // line feed, so a translation of line ends on the way out would already show here.
    EXPECT_EQ(result.bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(result.bytes, read_file(folder / "sunrise.png"));
    const QImage image = decoded(result.bytes);
    EXPECT_EQ(image.width(), 320);
    EXPECT_EQ(image.height(), 240);
    // The dash must not be taken as a file name in the working directory.
    EXPECT_FALSE(fs::exists(fs::path("-")));
}

TEST(StandardOutputPicture, OneMovieFrameHasThePixelsOfItsFile) {
    const obk::testing::ScratchDir folder("orbisk_stdout_frame");
    const std::vector<std::string> movie = {"movie",  "day-night", "--date",   "2024-03-20",
                                            "--time", "12:00",     "--frames", "1",
                                            "--size", "200x150"};
    std::vector<std::string> to_folder = movie;
    // The film folder does not exist yet; the program makes it and numbers its frames from 1.
    to_folder.insert(to_folder.end(), {"--out", (folder / "film").string()});
    ASSERT_EQ(run(to_folder).status, 0);
    std::vector<std::string> to_stdout = movie;
    to_stdout.insert(to_stdout.end(), {"--out", "-"});
    const obk::testing::ProgramRun result = run(to_stdout);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QImage streamed = decoded(result.bytes);
    const QImage filed = decoded(read_file(folder / "film" / "frame-0001.png"));
    // Two null images compare equal, so without this check two failed decodings would pass as the
    // same picture.
    ASSERT_FALSE(streamed.isNull());
    EXPECT_EQ(streamed.size(), QSize(200, 150));
    EXPECT_TRUE(streamed == filed);
}

TEST(StandardOutputPicture, SeveralFramesAreRefusedThere) {
    const obk::testing::ProgramRun result = run({"movie", "day-night", "--date", "2024-03-20",
                                                 "--frames", "3", "--size", "64x48", "--out", "-"});
    EXPECT_EQ(result.status, 2);
    // Not even the first frame is written before the refusal.
    EXPECT_EQ(result.bytes, "");
    EXPECT_NE(result.err.find("orbisk movie day-night: --out - writes one frame"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("--frames 1"), std::string::npos) << result.err;
    // The first newline is also the last character, so the message is a single line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

TEST(StandardOutputPicture, AFullStandardOutputIsAWriteError) {
    struct stat info {};
    // The mode is read only once stat has succeeded. A plain file of that name would accept the
    // bytes, hence the test for a character device.
    if (::stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const struct {
        std::vector<std::string> args;
        // Start of the error line, with its colon and blank; the ending is the same for both
        // commands.
        const char* prefix;
    } cases[] = {
        {{"graph", "sunrise", "--year", "2024", "--size", "64x48", "--out", "-"},
         "orbisk graph sunrise: "},
        {{"movie", "day-night", "--date", "2024-03-20", "--frames", "1", "--size", "64x48", "--out",
          "-"},
         "orbisk movie day-night: "},
    };
    for (const auto& c : cases) {
        const obk::testing::ProgramRun result = run(c.args, "/dev/full");
        // A failed write to standard output gives 1, where the refused command line above gives 2.
        EXPECT_EQ(result.status, 1) << c.prefix << result.err;
        // Compared whole, so no second message may come before or after it.
        EXPECT_EQ(result.err, std::string(c.prefix) +
                                  "cannot write standard output: No space left on device\n");
    }
}

}  // namespace
