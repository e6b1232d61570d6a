// The sub-commands of the full program by name: reports, graphs, movies.
#include "app/cli.h"
#include "app/cli_graph.h"
#include "app/cli_movie.h"
#include "app/cli_report.h"

namespace obk {

namespace {

struct SubCommandEntry {
    const char* name;
    SubCommand run;
};

constexpr SubCommandEntry SUB_COMMANDS[] = {
    {"report", report_main},
    {"graph", graph_main},
    {"movie", movie_main},
};

}  // namespace

SubCommand find_sub_command(const std::string& name) {
    for (const SubCommandEntry& entry : SUB_COMMANDS) {
        if (name == entry.name) {
            return entry.run;
        }
    }
    return nullptr;
}

}  // namespace obk
