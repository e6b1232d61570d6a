// Writing an output file through the file seam: a full disk part-way, a
// failed close, a failed open; the reason is the system's, errno is left at
// it, and no cut-off file stays behind.  And a whole PNG picture saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/scratch.h"
#include "base/file_io.h"
#include "desktop/image/picture_files.h"
#include "desktop/image/raster_drawing.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

// The faults: each call of the seam that fails, and how.
ssize_t half_then_full(int fd, const void* data, size_t size) {
    static int calls = 0;
    if (size > 1 && calls++ % 2 == 0) {
        return ::write(fd, data, size / 2);
    }
    errno = ENOSPC;
    return -1;
}
int close_fails(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}
int open_refused(const char*, int, mode_t) {
    errno = EROFS;
    return -1;
}
ssize_t interrupted_once(int fd, const void* data, size_t size) {
    static bool interrupted = false;
    if (!interrupted) {
        interrupted = true;
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}

class FileSeam : public ::testing::Test {
protected:
    void TearDown() override { reset_file_calls(); }
    testing::ScratchDir scratch{"orbisk_file_io"};
};

TEST_F(FileSeam, AFailedWriteOrCloseLeavesNoPartOfTheFile) {
    const std::string bytes(100000, 'x');
    const struct {
        const char* fault;
        void (*inject)(FileCalls&);
        int error;
    } cases[] = {
        {"full disk part-way", [](FileCalls& c) { c.write = half_then_full; }, ENOSPC},
        {"failed close", [](FileCalls& c) { c.close = close_fails; }, EIO},
        {"read-only file system", [](FileCalls& c) { c.open = open_refused; }, EROFS},
    };
    for (const auto& c : cases) {
        const fs::path path = scratch / "out.bin";
        std::ofstream(path) << "the previous output";
        reset_file_calls();
        c.inject(file_calls());
        errno = 0;
        const std::optional<std::string> failed = write_output_file(path.string(), bytes);
        const int error = errno;
        reset_file_calls();
        ASSERT_TRUE(failed.has_value()) << c.fault;
        EXPECT_EQ(*failed, std::strerror(c.error)) << c.fault;
        EXPECT_EQ(error, c.error) << c.fault;
        // Opened, the file was cut: it is gone.  Never opened, it stands.
        EXPECT_EQ(fs::exists(path), c.error == EROFS) << c.fault;
        fs::remove(path);
    }
}

TEST_F(FileSeam, AnInterruptedWriteGoesOnAndTheWholeFileIsWritten) {
    file_calls().write = interrupted_once;
    const std::string bytes = "every byte\n";
    EXPECT_EQ(write_output_file((scratch / "out.txt").string(), bytes), std::nullopt);
    std::ifstream in(scratch / "out.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(FileSeam, APngCutOffByAFullDiskIsRemovedAndErrnoSaysWhy) {
    RasterPicture picture(200, 100, false);
    const fs::path path = scratch / "graph.png";
    ASSERT_TRUE(picture.save_png(path.string()));
    ASSERT_GT(fs::file_size(path), 8u);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(1, 3), "PNG");

    file_calls().write = half_then_full;
    errno = 0;
    EXPECT_FALSE(picture.save_png(path.string()));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(fs::exists(path));
}

// Qt's SVG and PDF writers drop a failed write without a word; the picture
// files are written by the seam instead: a full disk leaves the old file
// byte for byte and nothing beside it, and says why.
TEST_F(FileSeam, AVectorPictureCutOffByAFullDiskLeavesTheOldFile) {
    const auto draw = [](DeviceContext& context, Size size) {
        for (int x = 0; x < size.width; x += 4) {
            context.polyline({Point{x, 0}, Point{size.width - x, size.height}});
        }
    };
    for (const auto& [name, kind] : {std::pair{"graph.svg", PictureFileKind::svg},
                                     std::pair{"graph.pdf", PictureFileKind::pdf}}) {
        const fs::path path = scratch / name;
        ASSERT_TRUE(write_vector_picture(path.string(), kind, 400, 300, RasterFont{}, 96, draw))
            << name;
        const std::string whole = [&] {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        ASSERT_GT(whole.size(), 1000u) << name;

        file_calls().write = half_then_full;
        errno = 0;
        EXPECT_FALSE(write_vector_picture(path.string(), kind, 400, 300, RasterFont{}, 96, draw))
            << name;
        reset_file_calls();
        EXPECT_EQ(errno, ENOSPC) << name;
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), whole) << name;
        EXPECT_FALSE(fs::exists(path.string() + ".part")) << name;
    }
}

}  // namespace
}  // namespace obk
