// The movies in the workbench's command table: commands 65 and 66 run the
// Jupiter Moons ticks for the dialog's date, time and moons, command 67 the
// Binary Star tick for the dialog's star and year, with the shell's jet trails.
#include "dialogs/dial.h"
#include "movies/bs_movie.h"
#include "movies/jm_movie.h"
#include "shell/commands.h"
#include "shell/obk.h"

namespace obk {

namespace {

constexpr int JUPITER_SIDE_COMMAND = 65;
constexpr int JUPITER_TOP_COMMAND = 66;
constexpr int BINARY_STAR_COMMAND = 67;

void jupiter_moons_tick(MovieKind kind, DrawSurface& surface, int width, int height,
                        std::uint32_t frame, const CommandParams& params,
                        const Location& location) {
    jupiter_tick(kind, location, params.year, params.month, params.day,
                 params.hour + params.minute / 60.0, params.moons, params.label_moons, surface,
                 width, height, frame, shell().jet_trails_on != 0);
}

struct MovieCommands {
    MovieCommands() {
        set_movie_tick(JUPITER_SIDE_COMMAND, [](DrawSurface& surface, int width, int height,
                                                std::uint32_t frame, CommandParams& params,
                                                Location& location) {
            jupiter_moons_tick(JUPITER_SIDE, surface, width, height, frame, params, location);
        });
        set_movie_tick(JUPITER_TOP_COMMAND, [](DrawSurface& surface, int width, int height,
                                               std::uint32_t frame, CommandParams& params,
                                               Location& location) {
            jupiter_moons_tick(JUPITER_TOP, surface, width, height, frame, params, location);
        });
        set_movie_tick(BINARY_STAR_COMMAND, [](DrawSurface& surface, int width, int height,
                                               std::uint32_t frame, CommandParams& params,
                                               Location& location) {
            binary_tick(location, params.binary_star, params.binary_year, surface, width, height,
                        frame, shell().jet_trails_on != 0);
        });
    }
};

// Filled in before main() runs, so the first tick of a movie finds it.
const MovieCommands movie_commands;

}  // namespace

}  // namespace obk
