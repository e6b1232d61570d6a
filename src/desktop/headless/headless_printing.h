// The printers of the in-memory desktop: every document printed is kept,
// page by page, as raster pictures a test can look at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/image/raster_drawing.h"

namespace obk {

struct PrintedDocument {
    std::string printer;
    std::string document;
    std::vector<std::unique_ptr<RasterPicture>> pages;
    bool finished = false;  // false: aborted
};

}  // namespace obk
