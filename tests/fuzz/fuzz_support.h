// What the fuzz targets share: a scratch folder of the process (removed at
// its exit), which also stands in for the user's data and configuration
// folders, to put the input in as the file the program reads; and the input
// cut into words or lines.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace obk::fuzz {

inline const std::string& scratch_folder() {
    static const std::string folder = [] {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern =
            ((error ? std::filesystem::path("/tmp") : base) / "orbisk_fuzz_XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        static const std::string made = pattern;
        // The user's folders inside it too: nothing of the real user's
        // files is read or written.
        ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern + "/";
    }();
    return folder;
}

// The scratch folder as the working folder for the life of the object, so
// that a file an input names (--pdf F, --out F) is written inside it and not
// beside the build; the fuzzer's own folders are relative to the one before.
class InScratchFolder {
public:
    InScratchFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (previous_ < 0 || ::chdir(scratch_folder().c_str()) != 0) {
            std::perror("chdir");
            std::abort();
        }
    }
    ~InScratchFolder() {
        if (::fchdir(previous_) != 0) {
            std::perror("fchdir");
            std::abort();
        }
        ::close(previous_);
    }
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    int previous_;
};

// Writes the bytes to `name` in the scratch folder; its full path.
inline std::string write_input(const std::string& name, std::string_view bytes) {
    const std::string path = scratch_folder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An empty input may have no storage at all: nothing to give fwrite.
    if (file == nullptr ||
        (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) ||
        std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

// The input cut at every `separator` (the last piece may be empty).
inline std::vector<std::string> split(std::string_view bytes, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= bytes.size(); ++k) {
        if (k == bytes.size() || bytes[k] == separator) {
            pieces.emplace_back(bytes.substr(start, k - start));
            start = k + 1;
        }
    }
    return pieces;
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: reported like a crash.
#define OBK_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

}  // namespace obk::fuzz
