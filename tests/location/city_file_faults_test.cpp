// The city database against faults: a read that fails part-way, a file
// that cannot be opened, a FIFO or a device in its place, a linked or
// private file.  A save never replaces a file the program did not read
// whole; what it replaces keeps its link and permissions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_io.h"
#include "city_fixture.h"

namespace obk::testing {
namespace {

// The second read of a file fails, as a disk error part-way would.
ssize_t fails_after_first_read(int fd, void* data, size_t size) {
    static int calls = 0;
    if (++calls % 2 == 0) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, data, size);
}
int refused_open(const char* path, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}

class CityFileFaults : public CityFileTest {
protected:
    void TearDown() override {
        reset_file_calls();
        CityFileTest::TearDown();
    }
    // The shipped database, 311 cities, as the user's file.
    std::string shipped_database() const {
        return read_file(fs::path(ORBISK_DATA_DIR) / "CITIES.DAT");
    }
};

TEST_F(CityFileFaults, AFileNotReadWholeIsNeverReplaced) {
    const std::string whole = shipped_database();
    ASSERT_GT(whole.size(), 8192u);
    const struct {
        const char* fault;
        ssize_t (*read)(int, void*, size_t);
        int (*open)(const char*, int, mode_t);
        const char* reason;
    } cases[] = {
        {"read error part-way", fails_after_first_read, nullptr, "Input/output error"},
        {"cannot be opened", nullptr, refused_open, "Permission denied"},
    };
    for (const auto& c : cases) {
        write_cities(whole);
        free_cities();
        headless.clear_message_boxes();
        if (c.read != nullptr) {
            file_calls().read = c.read;
        }
        if (c.open != nullptr) {
            file_calls().open = c.open;
        }
        Location site{};
        load_cities(site);
        reset_file_calls();
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Cannot load city location database"})
            << c.fault;
        EXPECT_LT(city_table().count(), 311u) << c.fault;

        // Save without a change, and after one: the file stays as it was.
        headless.clear_message_boxes();
        EXPECT_FALSE(save_cities()) << c.fault;
        store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0,
                   23);
        EXPECT_FALSE(save_cities()) << c.fault;
        EXPECT_EQ(read_cities(), whole) << c.fault;
        EXPECT_FALSE(fs::exists(new_path())) << c.fault;
        ASSERT_EQ(box_texts().size(), 2u) << c.fault;
        EXPECT_EQ(box_texts()[0], "Cannot save city location database\n\n" +
                                      cities_path().string() +
                                      ": not read whole when it was loaded (" + c.reason +
                                      "), so it is not replaced")
            << c.fault;
        EXPECT_TRUE(cities_modified()) << c.fault;
    }
}

TEST_F(CityFileFaults, AFifoOrADeviceAsTheCityFileIsRefusedAtOnce) {
    const struct {
        const char* what;
        void (*make)(const fs::path&);
    } cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(cities_path());
        c.make(cities_path());
        free_cities();
        headless.clear_message_boxes();
        Location site{};
        load_cities(site);  // returns: never reads a FIFO or a device
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Cannot load city location database"})
            << c.what;
        EXPECT_EQ(table_names(), std::vector<std::string>{"No name"}) << c.what;
        EXPECT_FALSE(save_cities()) << c.what;
        std::string error;
        EXPECT_FALSE(site_from_city_file("", site, error)) << c.what;
        EXPECT_NE(error.find(cities_path().string()), std::string::npos) << error;
    }
}

TEST_F(CityFileFaults, ALinkedPrivateFileStaysLinkedAndPrivateAndSavesAgain) {
    const fs::path real = directory / "elsewhere" / "my-cities.dat";
    fs::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary) << std::string("Paris\n") + PARIS;
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    fs::create_symlink(real, cities_path());
    Location site{};
    load_cities(site);
    store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0, 23);
    ASSERT_TRUE(save_cities()) << (box_texts().empty() ? "" : box_texts()[0]);
    EXPECT_TRUE(fs::is_symlink(cities_path()));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string saved =
        std::string("Oslo\n") + PARIS + "Oslo                |59|54|50|N| 10|45| 9|E|  23|1.00\n";
    EXPECT_EQ(read_file(real), saved);
    // The file just saved is the one the table holds: the next save replaces it.
    store_city(false, "Paris", 48, 51, 24, HEMISPHERE_NORTH, 2, 21, 8, HEMISPHERE_EAST, 1.0, 35);
    EXPECT_TRUE(save_cities());
    EXPECT_EQ(read_file(real).substr(0, 6), "Paris\n");
}

}  // namespace
}  // namespace obk::testing
