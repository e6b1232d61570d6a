// The movies in the workbench's command table: command 67 runs the Binary
// Star tick for the dialog's star and year, with the shell's jet trails.
#include "dialogs/dial.h"
#include "movies/bs_movie.h"
#include "shell/commands.h"
#include "shell/obk.h"

namespace obk {

namespace {

constexpr int BINARY_STAR_COMMAND = 67;

struct MovieCommands {
    MovieCommands() {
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
