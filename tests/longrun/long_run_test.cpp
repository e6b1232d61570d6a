// Long runs in one process on the in-memory desktop: every movie for many
// ticks (jet trails on and off, resized and zoomed in between)
// and the Almanac again and again, with the resident memory flat after the
// warm-up.  `make test` runs a short version; `make longrun` the full one
// (ORBISK_LONGRUN_TICKS ticks per movie, ORBISK_LONGRUN_ALMANACS runs).
#include "../shell/shell_fixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "shell/command_registry.h"
#include "shell/movie_timer.h"

namespace obk::testing {
namespace {

constexpr long DEFAULT_TICKS = 1700;
// The sizes come round every 141 ticks, the trails toggle after each round
// (so that every size is drawn with and without them) and the zoom every
// 62: by three rounds every picture the movie keeps has been made at least
// once, and the allocator has seen every size of them; the resident
// memory is sampled at every tick.
constexpr long SIZE_STRIDE = 47;
constexpr long TRAILS_STRIDE = 3 * SIZE_STRIDE;
constexpr long ZOOM_STRIDE = 31;
constexpr long LEAST_WARM_UP = 6 * TRAILS_STRIDE;
constexpr long DEFAULT_ALMANACS = 6;
// The growth allowed after the warm-up, bytes.
constexpr long RSS_SLACK = 1024 * 1024;
constexpr int STOP = 100;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif
#else
constexpr bool UNDER_ASAN = false;
#endif

long count_from_environment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return fallback;
    }
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? value : fallback;
}

// The resident set of this process, bytes (the second field of statm).
long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class LongRun : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The real stars, world map and cities.
        desk.set_program_directory(std::string(ORBISK_DATA_DIR) + "/");
    }

    // The memory flat after the warm-up: the most resident after it no more
    // than the most during it (the sanitizers' own bookkeeping grows on its
    // own: there only the leak check counts).
    static void expect_flat(long warm, long end, const std::string& what) {
        std::printf("[ longrun  ] %s: resident at most %.1f MB in the warm-up, %.1f MB after\n",
                    what.c_str(), static_cast<double>(warm) / 1048576.0,
                    static_cast<double>(end) / 1048576.0);
        if (!UNDER_ASAN) {
            EXPECT_LE(end - warm, RSS_SLACK) << what;
        }
    }
};

class MovieLongRun : public LongRun, public ::testing::WithParamInterface<int> {};

TEST_P(MovieLongRun, RunsLongWithFlatMemory) {
    const long ticks = count_from_environment("ORBISK_LONGRUN_TICKS", DEFAULT_TICKS);
    const long warm_up = std::min(std::max(ticks / 10, LEAST_WARM_UP), ticks - 1);
    const Size sizes[] = {{CLIENT_W, CLIENT_H}, {800, 600}, {1000, 750}};
    open_window();
    {
        const CommandSpec& movie = *find_command(GetParam());
        command_ok(movie.number);
        ASSERT_EQ(shell().current_command, movie.number) << movie.menu_text;
        long warm = 0;
        long after = 0;
        const auto start = std::chrono::steady_clock::now();
        for (long tick = 0; tick < ticks; ++tick) {
            desk.advance_time(focused_timer_ms());
            desk.run_pending();
            // Resizes, zooms and the trails at three different strides, so
            // that every combination comes round again after the warm-up.
            if (tick % SIZE_STRIDE == SIZE_STRIDE - 1) {
                const Size next = sizes[(tick / SIZE_STRIDE) % std::size(sizes)];
                window->resize(next);
                desk.run_pending();
            }
            if (tick % ZOOM_STRIDE == ZOOM_STRIDE - 1) {
                desk.type_key((tick / ZOOM_STRIDE) % 2 == 0 ? KEY_F5 : KEY_F6);
                desk.run_pending();
            }
            if (tick % TRAILS_STRIDE == TRAILS_STRIDE - 1) {
                desk.type_key(KEY_F7);
                desk.run_pending();
            }
            long& most = tick < warm_up ? warm : after;
            most = std::max(most, resident_bytes());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(shell().current_command, movie.number) << movie.menu_text;
        EXPECT_GE(shell().frame_counter, static_cast<std::uint32_t>(ticks)) << movie.menu_text;
        std::printf("[ longrun  ] %s: %ld ticks, %.0f ticks/s\n", movie.menu_text, ticks,
                    static_cast<double>(ticks) / took.count());
        expect_flat(warm, std::max(after, resident_bytes()), movie.menu_text);
        // Trails off again and the window back to its first size.
        if (shell().jet_trails_on != 0) {
            desk.type_key(KEY_F7);
        }
        command(STOP);
        window->resize(sizes[0]);
        desk.run_pending();
    }
}

// Day/Night, Ecliptic Top and Side, Planetarium, Jupiter Side and Top,
// Binary Star.
INSTANTIATE_TEST_SUITE_P(EveryMovie, MovieLongRun, ::testing::Range(61, 68));

TEST_F(LongRun, TheAlmanacRunsAgainAndAgainWithFlatMemory) {
    const long runs = count_from_environment("ORBISK_LONGRUN_ALMANACS", DEFAULT_ALMANACS);
    const long warm_up = std::max(runs / 10, 2L);
    open_window();
    long warm = 0;
    long after = 0;
    std::size_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long run = 0; run < runs; ++run) {
        command_ok(ALMANAC_COMMAND);
        ASSERT_EQ(shell().current_command, ALMANAC_COMMAND);
        ASSERT_GT(shell().report.line_count, 100);
        if (run == 0) {
            lines = static_cast<std::size_t>(shell().report.line_count);
        }
        // The same Almanac every time.
        EXPECT_EQ(static_cast<std::size_t>(shell().report.line_count), lines) << run;
        long& most = run < warm_up ? warm : after;
        most = std::max(most, resident_bytes());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("[ longrun  ] Almanac: %ld runs, %.2f s each\n", runs,
                took.count() / static_cast<double>(runs));
    expect_flat(warm, after, "Almanac");
}

}  // namespace
}  // namespace obk::testing
