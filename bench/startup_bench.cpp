// What a whole run of the command line costs as a process: the program is
// started, writes a text report to /dev/null and ends.  The program is the
// built one, or ORBISK_STARTUP_PROGRAM when set (another build to compare).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string program() {
    const char* chosen = std::getenv("ORBISK_STARTUP_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : ORBISK_PROGRAM;
}

// Runs the program once with its output thrown away; false when it could
// not start or failed.
bool run_once(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void whole_run(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string path = program();
    for (auto _ : state) {
        if (!run_once(path, args)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}

void report_introduction(benchmark::State& state) {
    whole_run(state, {"report", "introduction"});
}
BENCHMARK(report_introduction)->Unit(benchmark::kMillisecond)->UseRealTime();

void report_almanac_year(benchmark::State& state) {
    whole_run(state, {"report", "almanac", "--year", "2024"});
}
BENCHMARK(report_almanac_year)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
