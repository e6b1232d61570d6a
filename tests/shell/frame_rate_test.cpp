// The movies' frame rate: the Display menu's four choices, the timer's
// intervals at each, the choice kept in OBK.INI, and the simulated clock
// running at the same speed per second of wall time at every rate.
#include "shell_fixture.h"

#include <fstream>
#include <sstream>

#include "movies/ecliptic_movies.h"
#include "movies/jupiter_moons_movies.h"
#include "shell/frame_rate.h"
#include "shell/movie_timer.h"

namespace obk::testing {
namespace {

// Runs the real shell on the in-memory desktop, chooses rates through the commands from
// FIRST_FRAME_RATE_COMMAND on, and compares the shell's rate, the timer interval, the check marks
// and the text of OBK.INI. Movie speed is measured by stepping the desktop's clock one interval at
// a time and reading the movie's own clock before and after, so no real time passes. Settings go
// to a scratch user folder, which a second desktop in the same test can read again.
constexpr int ECLIPTIC_TOP_COMMAND = 62;
constexpr int JUPITER_SIDE_COMMAND = 65;

class FrameRateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        desk.set_settings_directory(user.config().string());
    }

    std::filesystem::path settings_path() const { return user.config() / "OBK.INI"; }

    // A missing file gives an empty string, so a search in it simply finds nothing.
    std::string settings_text() const {
        std::ifstream in(settings_path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The folder is made first because opening a stream does not create it. Each call replaces the
    // whole file, and the temporary stream closes before the function returns.
    void write_settings(const std::string& text) {
        std::filesystem::create_directories(user.config());
        std::ofstream(settings_path()) << text;
    }

    // The commands whose item carries the check mark.
    std::vector<int> checked_rate_items() const {
        std::vector<int> checked;
        for (int command = FIRST_FRAME_RATE_COMMAND;
             command < FIRST_FRAME_RATE_COMMAND + static_cast<int>(FRAME_RATES.size()); ++command) {
            // An item missing from the menu counts as unchecked.
            if (window->menu_item_checked(command).value_or(false)) {
                checked.push_back(command);
            }
        }
        return checked;
    }

    // The simulated days a movie's clock advances per millisecond of wall
    // time: `ticks` timer ticks at the shell's rate after the first frame.
    double days_per_ms(int movie, JulianDay (*clock)(), int ticks) {
        command_ok(movie);
        const unsigned interval = focused_timer_ms();
        // The first tick draws frame one before the start time is read, so only the steps between
        // frames are measured. With 12 ticks the frame counter must therefore end at 13.
        desk.advance_time(interval);
        desk.run_pending();
        const JulianDay start = clock();
        for (int k = 0; k < ticks; ++k) {
            desk.advance_time(interval);
            desk.run_pending();
        }
        EXPECT_EQ(shell().frame_counter, static_cast<std::uint32_t>(ticks + 1));
        command(STOP_COMMAND);
        // Dividing by the timer's real milliseconds keeps its rounding out of the result: 180
        // ticks of 17 ms are 3060 ms, not 3000.
        return (clock() - start) / (static_cast<double>(ticks) * interval);
    }

    static constexpr int STOP_COMMAND = 100;
};

TEST_F(FrameRateTest, FourFramesPerSecondIsTheDefaultAndItsItemIsChecked) {
    open_window();
    EXPECT_EQ(shell().frame_rate, 4);
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_FOCUSED_MS);
    EXPECT_EQ(checked_rate_items(), (std::vector<int>{FIRST_FRAME_RATE_COMMAND}));
    const MenuPopupSpec& display = menu_resource()[6];
    EXPECT_EQ(display.text, "&Display");
    std::vector<std::string> texts;
    for (const MenuItemSpec& item : display.items) {
        // Other Display items give rate 0 and are skipped, so the comparison covers just the rate
        // items, in menu order.
        if (frame_rate_of_command(item.command) != 0) {
            texts.push_back(item.text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"&4 Frames per Second", "&10 Frames per Second",
                                               "&25 Frames per Second", "&60 Frames per Second"}));
}

TEST_F(FrameRateTest, EachChoiceSetsTheTimerChecksItsItemAloneAndIsKept) {
    struct Case {
        int command;
        int rate;
        unsigned interval;
    };
    // 60 fps needs 16.67 ms, which becomes 17. The default 4 comes last, so that every pass is a
    // real change and going back to 4 must be written too.
    const Case cases[] = {{124, 10, 100}, {125, 25, 40}, {126, 60, 17}, {123, 4, 250}};
    open_window();
    for (const Case& c : cases) {
        command(c.command);
        EXPECT_EQ(shell().frame_rate, c.rate);
        EXPECT_EQ(desk.timer_interval(TIMER_ID), c.interval) << c.rate;
        EXPECT_EQ(checked_rate_items(), (std::vector<int>{c.command}));
        EXPECT_NE(settings_text().find("FrameRate=" + std::to_string(c.rate)), std::string::npos)
            << settings_text();
        // Without the focus the timer keeps the 4 fps ratio of 120.
        window->change_focus(false);
        // At 4 fps 250 ms becomes 30000, at 60 fps 17 ms becomes 2040.
        EXPECT_EQ(desk.timer_interval(TIMER_ID), c.interval * 120) << c.rate;
        window->change_focus(true);
        EXPECT_EQ(desk.timer_interval(TIMER_ID), c.interval) << c.rate;
    }
}

TEST_F(FrameRateTest, TheKeptChoiceIsReadAtTheNextStart) {
    open_window();
    command(125);
    ASSERT_EQ(shell().frame_rate, 25);

    // The next run: a fresh desktop and shell over the same user folders.
    HeadlessDesktop next;
    next.set_program_directory(directory.string());
    next.set_settings_directory(user.config().string());
    set_desktop(&next);
    reset_shell_state();
    WindowSpec desc{"Orbisk", CLIENT_W, CLIENT_H, menu_resource(), accelerator_resource()};
    auto* next_window = static_cast<HeadlessWindow*>(next.create_main_window(desc, WNDPROC));
    ASSERT_NE(next_window, nullptr);
    next.run_pending();
    EXPECT_EQ(shell().frame_rate, 25);
    EXPECT_EQ(next.timer_interval(TIMER_ID), 40u);
    EXPECT_EQ(next_window->menu_item_checked(125), true);
    EXPECT_EQ(next_window->menu_item_checked(123), false);
    // The local desktop dies with this test body, while TearDown still runs shell code, so the
    // fixture's desktop must be current again.
    set_desktop(&desk);
}

TEST_F(FrameRateTest, AnUnknownKeptRateLeavesTheDefault) {
    // 30 is a number but no offered rate; "25x" begins with an offered one, so reading only the
    // leading digits would wrongly accept it.
    for (const char* value : {"30", "0", "-4", "abc", "25x", " "}) {
        write_settings(std::string("[Orbisk]\nFrameRate=") + value + "\n");
        reset_shell_state();
        // Starting from 60 shows that loading sets the rate to 4 itself.
        shell().frame_rate = 60;
        load_frame_rate();
        EXPECT_EQ(shell().frame_rate, 4) << value;
    }
}

TEST_F(FrameRateTest, SimulatedTimePerWallSecondIsTheSameAtEveryRate) {
    struct Movie {
        int command;
        JulianDay (*clock)();
    };
    const Movie movies[] = {{ECLIPTIC_TOP_COMMAND, ecliptic_movie_time},
                            {JUPITER_SIDE_COMMAND, jupiter_movie_time}};
    open_window();
    for (const Movie& movie : movies) {
        command(FIRST_FRAME_RATE_COMMAND);
        // Three seconds of wall time at each rate.
        const double at_four = days_per_ms(movie.command, movie.clock, 12);
        // A clock that stood still would agree with itself at every rate.
        ASSERT_GT(at_four, 0.0) << movie.command;
        for (std::size_t i = 1; i < FRAME_RATES.size(); ++i) {
            command(FIRST_FRAME_RATE_COMMAND + static_cast<int>(i));
            // 30, 75 and 180 ticks.
            const double at_rate = days_per_ms(movie.command, movie.clock, 3 * FRAME_RATES[i]);
            EXPECT_NEAR(at_rate, at_four, 1e-4 * at_four)
                << "movie " << movie.command << " at " << FRAME_RATES[i] << " fps";
        }
    }
}

}  // namespace
}  // namespace obk::testing
