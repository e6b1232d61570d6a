// Filling the Set Location dialog's sorted name list with the cities: one
// entry at a time (each added entry searching and shifting the list, as the
// dialog once did) against the whole list in one pass, with 1,365 cities
// (the database's limit) and 10,000 (a file far past it), on the headless
// desktop and on the Qt desktop (offscreen).  And the whole dialog opened
// over a full database.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/headless/headless.h"
#include "desktop/headless/headless_dialog.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_dialog.h"
#include "location/city_database.h"
#include "location/city_lines.h"
#include "location/set_location_dialog.h"

namespace {

// Names in no order, some equal but for case, as a big file has them.
std::vector<std::string> city_names(std::size_t count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "%s %05zu", k % 2 == 0 ? "City" : "city",
                      (k * 7919) % count);
        names.emplace_back(name);
    }
    return names;
}

bool no_events(obk::Dialog&, const obk::DialogEvent&) {
    return false;
}

// `one_by_one`: through the base class's loop of list_add.
void fill(obk::Dialog& dialog, const std::vector<std::string>& names, bool one_by_one) {
    const bool filled = one_by_one ? dialog.Dialog::list_add_all(obk::CONTROL_CITY_NAME, names)
                                   : dialog.list_add_all(obk::CONTROL_CITY_NAME, names);
    if (!filled) {
        std::abort();
    }
}

void fill_headless(benchmark::State& state, bool one_by_one) {
    obk::HeadlessDesktop desk;
    const std::vector<std::string> names = city_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        obk::HeadlessDialog dialog(desk, obk::set_location_template(), no_events);
        fill(dialog, names, one_by_one);
        benchmark::DoNotOptimize(dialog.list_count(obk::CONTROL_CITY_NAME));
    }
}

void fill_qt(benchmark::State& state, bool one_by_one) {
    obk::QtDesktop desk;
    const std::vector<std::string> names = city_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        obk::QtDialog dialog(desk, obk::set_location_template(), no_events, nullptr);
        if (!dialog.build()) {
            std::abort();
        }
        fill(dialog, names, one_by_one);
        benchmark::DoNotOptimize(dialog.list_count(obk::CONTROL_CITY_NAME));
    }
}

void BM_HeadlessListOneByOne(benchmark::State& state) {
    fill_headless(state, true);
}
void BM_HeadlessListOnePass(benchmark::State& state) {
    fill_headless(state, false);
}
void BM_QtListOneByOne(benchmark::State& state) {
    fill_qt(state, true);
}
void BM_QtListOnePass(benchmark::State& state) {
    fill_qt(state, false);
}

BENCHMARK(BM_HeadlessListOneByOne)->Arg(1365)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessListOnePass)->Arg(1365)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtListOneByOne)->Arg(1365)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtListOnePass)->Arg(1365)->Arg(10000)->Unit(benchmark::kMillisecond);

// The dialog opened and cancelled on the headless desktop over a database
// read from a file of `range(0)` cities (held to the limit).
void BM_OpenSetLocation(benchmark::State& state) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/orbisk_bench_cities_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    const fs::path folder = pattern;
    {
        std::ofstream file(folder / "CITIES.DAT");
        file << "City 00000\n";
        for (const std::string& name : city_names(static_cast<std::size_t>(state.range(0)))) {
            obk::CityRecord city;
            obk::copy_city_name(city.name, name);
            file << obk::format_city_line(city) << "\n";
        }
    }
    obk::HeadlessDesktop desk;
    desk.set_program_directory(folder.string());
    obk::set_desktop(&desk);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    obk::Location site{};
    obk::load_cities(site);
    for (auto _ : state) {
        desk.queue_dialog_script(
            [](obk::HeadlessDialog& dialog) { dialog.press(obk::DIALOG_CANCEL); });
        benchmark::DoNotOptimize(obk::run_set_location(site));
    }
    state.counters["cities"] = static_cast<double>(obk::city_table().count());
    obk::free_cities();
    obk::set_desktop(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(BM_OpenSetLocation)->Arg(1365)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The Qt widgets need their application, on the offscreen platform.
int main(int argc, char** argv) {
    int qt_argc = 3;
    char name[] = "set_location_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    QApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
