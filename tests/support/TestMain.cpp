// The main of every test program: GoogleTest's, with the process put back to its first state
// before each test, so no test sees what an earlier one left (a scale of time, a screen size, a
// registration, a record) and a test runs alone as it runs among the others.
#include <gtest/gtest.h>

#include "FreshProcess.h"

namespace {
class FreshProcess : public ::testing::EmptyTestEventListener {
    // Before the test's fixture is made, so its members see the fresh state too.
    void OnTestStart(const ::testing::TestInfo&) override { TestSupport::ResetProcess(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return RUN_ALL_TESTS();
}
