// The command line in two programs: text reports run in `orbisk` without
// any graphics library loaded; pictures are handed to the picture program,
// and a missing one is a clear error.
#include <gtest/gtest.h>

#include "../support/program_run.h"
#include "../support/scratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using obk::testing::orbisk_program;
using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

// A run with the dynamic linker reporting every library it loads (on
// standard error, as "file=NAME [0];  needed by ..." or "dynamically
// loaded by ...").
ProgramRun run_listing_libraries(const std::vector<std::string>& args) {
    // Set in this process because the program inherits its environment. It is removed straight
    // after the run, or the listing would fill the standard error of later runs as well.
    setenv("LD_DEBUG", "files", 1);
    ProgramRun run = run_orbisk(args);
    unsetenv("LD_DEBUG");
    return run;
}

// `library` is put into a regular expression, so a caller must escape dots and plus signs. It
// matches as the start of a file name: "libQt6Gui" finds "file=libQt6Gui.so.6 [0]", and "libGL"
// also finds names that merely begin so.
bool loaded(const ProgramRun& run, const std::string& library) {
    return std::regex_search(run.err, std::regex("file=" + library + "[^ ]*  *\\[0\\]"));
}

TEST(TextProgramTest, ATextReportLoadsNoGraphicsLibrary) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "introduction"},
          std::vector<std::string>{"report", "seasons", "--from", "2024", "--to", "2024",
                                   "--format", "json"}}) {
        const ProgramRun run = run_listing_libraries(args);
        // The error text is left out of the message, since here it holds the whole library
        // listing.
        ASSERT_EQ(run.status, 0) << args[1];
        ASSERT_FALSE(run.lines.empty()) << args[1];
        // The listing works: the libraries the program does load are in it.
        EXPECT_TRUE(loaded(run, "libstdc\\+\\+\\.so")) << run.err.substr(0, 2000);
        for (const char* graphics :
             {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Svg", "libQt6DBus",
              "libfontconfig", "libEGL", "libGL", "libX11", "libxcb"}) {
            EXPECT_FALSE(loaded(run, graphics)) << args[1] << " loaded " << graphics;
        }
    }
}

TEST(TextProgramTest, APictureIsMadeByThePictureProgram) {
    const obk::testing::ScratchDir scratch("text_program_graph");
    const std::string png = (scratch / "sun.png").string();
    const ProgramRun run =
        run_listing_libraries({"graph", "day-length", "--lat", "51:28:38N", "--lon", "0:00:05W",
                               "--tz", "0", "--year", "2024", "--out", png});
    // Only the last 2000 characters are shown, as the program's own message would be lost in the
    // listing. The size is compared first because it is unsigned: 500 - 2000 would wrap to a huge
    // position and substr would throw.
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    // The setting passes on to the picture program through the environment, so what that program
    // loads is listed in the same standard error.
    EXPECT_TRUE(loaded(run, "libQt6Gui"));
    std::ifstream file(png, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparison instead of leaving unset bytes to be
    // read.
    char signature[8] = {};
    file.read(signature, sizeof signature);
    // Skips the first signature byte, which is not a letter.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(TextProgramTest, WithoutThePictureProgramAPictureIsAClearError) {
    const obk::testing::ScratchDir scratch("text_program_alone");
    std::filesystem::create_directories(scratch / "bin");
    const std::filesystem::path alone = scratch / "bin" / "orbisk";
    // Only the text program is copied, into a bin directory of its own with no picture program
    // near it.
    std::filesystem::copy_file(orbisk_program(), alone);
    const std::string command = "'" + alone.string() + "' graph day-length --out '" +
                                (scratch / "x.png").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    // Reads until the program closes its end, before pclose is called. The chunk has no
    // terminating zero, so exactly `n` bytes are appended.
    for (std::size_t n = 0; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, n);
    }
    // pclose returns a wait status, not the exit code, so it has to be taken apart; the code is
    // meaningful only after a normal exit.
    const int raw = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(out.find("orbisk: cannot start "), std::string::npos) << out;
    EXPECT_NE(out.find("lib/orbisk/orbisk-pictures"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(scratch / "x.png"));
    // Text still works alone.
    const std::string version = "'" + alone.string() + "' --version";
    pipe = popen(version.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Emptied so that the error text of the first run cannot stand before the version.
    out.clear();
    for (std::size_t n = 0; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, n);
    }
    // A raw status of 0 already means a normal exit with code 0, so it needs no taking apart.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out.rfind("Orbisk ", 0), 0U) << out;
}

}  // namespace
