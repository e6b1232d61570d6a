// The boxes recorded texts cover on a MAP_LOGICAL recording surface whose
// units are device pixels (the recording font's cells, y upward), and the
// check that a picture's labels keep clear of each other and of the edge.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/headless/recording.h"
#include "drawing/label_placement.h"

namespace obk::testing {

// `cell` is the font's cell in surface units: the recording font's 8 x 16
// pixels unless the surface is scaled.
inline LabelBox recorded_text_box(const DrawCall& text,
                                  Size cell = Size{RECORDING_CHAR_WIDTH, RECORDING_CHAR_HEIGHT}) {
    const Point at = text.points.at(0);
    const auto width = static_cast<int>(text.text.size()) * cell.width;
    return LabelBox{at.x, at.y - cell.height, at.x + width, at.y};
}

// Every label lies inside `area` and no two share any area.
inline void expect_apart_and_inside(const std::vector<DrawCall>& labels, const LabelBox& area,
                                    const std::string& what,
                                    Size cell = Size{RECORDING_CHAR_WIDTH, RECORDING_CHAR_HEIGHT}) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelBox box = recorded_text_box(labels[i], cell);
        EXPECT_TRUE(box_inside(box, area)) << what << ": " << labels[i].text;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(boxes_overlap(box, recorded_text_box(labels[j], cell)))
                << what << ": " << labels[i].text << " and " << labels[j].text;
        }
    }
}

}  // namespace obk::testing
