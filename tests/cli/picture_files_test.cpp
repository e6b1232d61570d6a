// Pictures and reports the program writes as vector files: an SVG that
// Qt's renderer loads, a PDF page of lines and text without images, and a
// report printed to a PDF whose text is the report's lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QSvgRenderer>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::string program_path() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    EXPECT_GT(length, 0);
    std::string self(path, static_cast<std::size_t>(length > 0 ? length : 0));
    return self.substr(0, self.rfind('/') + 1) + "orbisk";
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each line with its runs of blanks made one blank, without blank lines
// (a PDF's text has its columns by position, not by blanks).
std::vector<std::string> words_of_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        std::string joined;
        while (words >> word) {
            joined += (joined.empty() ? "" : " ") + word;
        }
        if (!joined.empty()) {
            lines.push_back(joined);
        }
    }
    return lines;
}

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(directory / "runtime");
        fs::permissions(directory / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (directory / "runtime").c_str(), 1);
    }

    // Runs a command line; standard output goes to `out_file`.
    int run(const std::string& command, const std::string& out_file) {
        const std::string line = command + " >'" + path(out_file) + "' 2>'" + path("err") + "'";
        const int raw = std::system(line.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    int orbisk(const std::string& args, const std::string& out_file = "stdout") {
        return run("'" + program_path() + "' " + args, out_file);
    }
    std::string tool(const std::string& command) {
        EXPECT_EQ(run(command, "tool"), 0) << command << ": " << read_file(path("err"));
        return read_file(path("tool"));
    }
    int pdf_pages(const std::string& file) {
        const std::string info = tool("pdfinfo '" + path(file) + "'");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    std::string path(const std::string& name) const { return (directory / name).string(); }

    obk::testing::ScratchDir scratch{"orbisk_picture_files"};
    fs::path directory = scratch.path();
};

struct GraphCase {
    const char* args;
    const char* title;
};

const GraphCase GRAPHS[] = {
    {"sunrise --year 2024 --lat 40:42:51N --lon 74:00:23W --tz -5", "Sunrise Graph for 2024"},
    {"jupiter-moons --year 2024 --month 3", "Jupiter"},
    {"equation-of-time --year 1802", "Equation of Time"},
};

TEST_F(PictureFilesTest, AGraphAsSvgLoadsInQtsRenderer) {
    for (const GraphCase& graph : GRAPHS) {
        SCOPED_TRACE(graph.args);
        ASSERT_EQ(orbisk(std::string("graph ") + graph.args + " --size 800x600 --out '" +
                         path("g.svg") + "'"),
                  0)
            << read_file(path("err"));
        QSvgRenderer renderer(QString::fromStdString(path("g.svg")));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 800, 600));
        // Its labels are text, not outlines.
        EXPECT_NE(read_file(path("g.svg")).find(graph.title), std::string::npos);
        EXPECT_FALSE(fs::exists(path("g.svg.part")));
    }
}

TEST_F(PictureFilesTest, AGraphAsPdfIsOnePageOfVectorsAndText) {
    for (const GraphCase& graph : GRAPHS) {
        SCOPED_TRACE(graph.args);
        ASSERT_EQ(orbisk(std::string("graph ") + graph.args + " --out '" + path("g.PDF") + "'"), 0)
            << read_file(path("err"));
        EXPECT_EQ(pdf_pages("g.PDF"), 1);
        // The header of the list and its rule, no image.
        EXPECT_EQ(words_of_lines(tool("pdfimages -list '" + path("g.PDF") + "'")).size(), 2u);
        EXPECT_NE(tool("pdftotext '" + path("g.PDF") + "' -").find(graph.title), std::string::npos);
    }
}

TEST_F(PictureFilesTest, AnOutputOfAnotherKindIsRefused) {
    EXPECT_EQ(orbisk("graph sunrise --year 2024 --out '" + path("g.jpg") + "'"), 2);
    EXPECT_NE(read_file(path("err")).find(".png, .svg or .pdf"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("g.jpg")));
}

TEST_F(PictureFilesTest, AReportPrintedToPdfHasTheReportsLinesAsText) {
    const std::string args = "report seasons --from 1000 --to 1100";
    ASSERT_EQ(orbisk(args, "report.txt"), 0) << read_file(path("err"));
    ASSERT_EQ(orbisk(args + " --pdf '" + path("report.pdf") + "'"), 0) << read_file(path("err"));
    const std::vector<std::string> lines = words_of_lines(read_file(path("report.txt")));
    ASSERT_GT(lines.size(), 400u);
    // The degree signs of the heading are text too.
    ASSERT_NE(read_file(path("report.txt")).find("\xC2\xB0"), std::string::npos);
    EXPECT_EQ(words_of_lines(tool("pdftotext -layout '" + path("report.pdf") + "' -")), lines);
    // About 60 lines a page, and a few kilobytes each.
    const int pages = pdf_pages("report.pdf");
    EXPECT_GT(pages, static_cast<int>(lines.size() / 80));
    EXPECT_LT(pages, static_cast<int>(lines.size() / 30));
    EXPECT_LT(fs::file_size(path("report.pdf")), static_cast<std::uintmax_t>(pages) * 8000);
    EXPECT_FALSE(fs::exists(path("report.pdf.part")));
}

// A file name is bytes: one that is not UTF-8 is the name written, and no
// part file stays beside it.
TEST_F(PictureFilesTest, NamesThatAreNotUtf8AreTheNamesWritten) {
    for (const std::string name : {"a\xff.svg", "b\xff.pdf"}) {
        EXPECT_EQ(orbisk("graph equation-of-time --year 2024 --out '" + path(name) + "'"), 0)
            << read_file(path("err"));
        EXPECT_TRUE(fs::exists(path(name))) << name;
    }
    EXPECT_EQ(orbisk("report easter --from 2024 --to 2024 --pdf '" + path("c\xff.pdf") + "'"), 0)
        << read_file(path("err"));
    EXPECT_EQ(pdf_pages("c\xff.pdf"), 1);
    QSvgRenderer svg(QString::fromUtf8(read_file(path("a\xff.svg")).c_str()).toUtf8());
    EXPECT_TRUE(svg.isValid());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a\xff.svg", "b\xff.pdf", "c\xff.pdf", "err",
                                               "runtime", "stdout", "tool"}));
}

}  // namespace
