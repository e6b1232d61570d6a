// The Qt application behind the raster pictures, created before the first
// test and destroyed after the last one, while Qt's own globals still live.
// A QGuiApplication left to the end of the process is destroyed after them
// and crashes at exit.  Linked into the test programs that draw on raster
// pictures (ORBISK_GUI_TEST_FOLDERS in tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 3;
    char arg0_[12] = "orbisk_test";
    char arg1_[10] = "-platform";
    char arg2_[10] = "offscreen";
    char* argv_[4] = {arg0_, arg1_, arg2_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

const auto* const gui_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
