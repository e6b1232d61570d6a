/*
 * Checks that a failed check throws FatalError with the module and line it was given, and that an
 * installed handler also receives them; the handler is shared state, so the fixture saves it and
 * puts it back.
 */
#include "base/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obk {
namespace {

std::vector<std::string> calls;

void record(int message, const char* module, long line) {
    calls.push_back(std::to_string(message) + " " + module + "/" + std::to_string(line));
}

class FatalCheck : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fatal_handler();
        calls.clear();
    }
    void TearDown() override { set_fatal_handler(previous); }
    FatalHandler previous = nullptr;
};

TEST_F(FatalCheck, WithoutAHandlerAFailedCheckOnlyThrows) {
    set_fatal_handler(nullptr);
    try {
        fail_if(true, 693, "graphics", 12);
        FAIL() << "fail_if returned";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.module, "graphics");
        EXPECT_EQ(e.line, 12);
        EXPECT_STREQ(e.what(), "graphics/12");
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(FatalCheck, TheHandlerSeesTheFailureBeforeTheThrow) {
    set_fatal_handler(&record);
    // A check whose condition is false must neither call the handler nor throw.
    EXPECT_NO_THROW(fail_if(false, 690, "obk", 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_THROW(fail_if(true, 690, "obk", 96), FatalError);
    // The line is the largest 32-bit signed value and must reach the handler unchanged.
    EXPECT_THROW(fail(35, "reports2", 2147483647L), FatalError);
    EXPECT_EQ(calls, (std::vector<std::string>{"690 obk/96", "35 reports2/2147483647"}));
}

}  // namespace
}  // namespace obk
