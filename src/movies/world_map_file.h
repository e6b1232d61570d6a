// The world map file of the Day/Night movie looked at before it is used:
// a portable bitmap (PBM, plain "P1" or raw "P4") of a sensible size whose
// pixels are all there.  What is wrong with it is said in words, so that the
// user learns which file to mend instead of a drawing failure.
#pragma once

#include <optional>
#include <string>

namespace obk {

// The sizes of map the movie accepts: from one pixel per 10 degrees of
// longitude and latitude up to 8192 x 4096 (the shipped map is 640 x 350).
inline constexpr int WORLD_MAP_MIN_WIDTH = 36;
inline constexpr int WORLD_MAP_MIN_HEIGHT = 18;
inline constexpr int WORLD_MAP_MAX_WIDTH = 8192;
inline constexpr int WORLD_MAP_MAX_HEIGHT = 4096;

// Nothing when the file at `path` is a usable map; else one line naming the
// file and what is wrong: missing or unreadable (the system's reason), not a
// regular file, not a PBM image, a size outside the accepted range, or
// fewer pixels than its header promises.  A FIFO or a device is refused
// without being read.
std::optional<std::string> world_map_problem(const std::string& path);

}  // namespace obk
