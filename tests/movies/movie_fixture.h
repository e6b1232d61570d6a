// The in-memory desktop for movie tests: pens built, no trails picture, the
// binary star's clock reset.  Pictures are raster ones, or, when asked,
// pictures whose contexts record every primitive (for exact geometry of
// off-screen frames); a picture can be made to fail to be created.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/headless/headless.h"
#include "desktop/headless/recording.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "movies/binary_star_movie.h"
#include "movies/movie_engine.h"

namespace obk::testing {

// An off-screen picture whose contexts log into one shared log.
class RecordingPicture : public Picture {
public:
    explicit RecordingPicture(Size size) : size_(size) {}
    Size size() const override { return size_; }
    bool monochrome() const override { return false; }
    std::unique_ptr<DeviceContext> context() override {
        return std::make_unique<RecordingContext>(size_, log_);
    }
    std::unique_ptr<Picture> clone() const override {
        return std::make_unique<RecordingPicture>(size_);
    }
    bool save_png(const std::string&) const override { return false; }
    std::optional<std::string> png_bytes() const override { return std::nullopt; }
    const DrawLog& log() const { return *log_; }

private:
    Size size_;
    std::shared_ptr<DrawLog> log_ = std::make_shared<DrawLog>();
};

class MovieDesktop : public HeadlessDesktop {
public:
    std::unique_ptr<Picture> create_picture(int width, int height, bool monochrome) override {
        ++pictures_created;
        if (pictures_created == failing_picture) {
            return nullptr;
        }
        if (!record_pictures) {
            return HeadlessDesktop::create_picture(width, height, monochrome);
        }
        auto picture = std::make_shared<RecordingPicture>(Size{width, height});
        recorded.push_back(picture);
        // The log outlives the picture, so a test can read a frame's drawing
        // after the tick deleted it.
        return std::make_unique<SharedPicture>(picture);
    }

    bool record_pictures = false;
    int pictures_created = 0;
    int failing_picture = 0;  // the n-th creation (from 1) fails; 0 none
    std::vector<std::shared_ptr<RecordingPicture>> recorded;

private:
    class SharedPicture : public Picture {
    public:
        explicit SharedPicture(std::shared_ptr<RecordingPicture> p) : p_(std::move(p)) {}
        Size size() const override { return p_->size(); }
        bool monochrome() const override { return false; }
        std::unique_ptr<DeviceContext> context() override { return p_->context(); }
        std::unique_ptr<Picture> clone() const override { return p_->clone(); }
        bool save_png(const std::string& path) const override { return p_->save_png(path); }
        std::optional<std::string> png_bytes() const override { return p_->png_bytes(); }

    private:
        std::shared_ptr<RecordingPicture> p_;
    };
};

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_format_settings();
        reset_colors();
        build_pens();
        discard_screen_image();
        reset_binary_movie();
    }
    void TearDown() override {
        discard_screen_image();
        reset_movie_engine();
        reset_binary_movie();
        free_pens();
        set_desktop(nullptr);
    }

    static std::vector<DrawCall> of(const DrawLog& log, DrawOp op) {
        std::vector<DrawCall> out;
        for (const DrawCall& call : log) {
            if (call.op == op) {
                out.push_back(call);
            }
        }
        return out;
    }

    // Runs `body` and expects the fatal message `message` from `module`.
    template <typename Body>
    void expect_fatal(int message, const char* module, Body body) {
        desk.clear_message_boxes();
        try {
            body();
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.module, module);
        }
        ASSERT_FALSE(desk.message_boxes().empty());
        EXPECT_EQ(desk.message_boxes().front().text, load_string(message));
    }

    MovieDesktop desk;
};

// A Location as the movie commands leave it.
inline Location movie_site(std::int16_t speed, double view_angle, double time_zone = 0.0) {
    Location l;
    l.time_speed = speed;
    l.view_angle = view_angle;
    l.time_zone = time_zone;
    return l;
}

}  // namespace obk::testing
