// One application object for every test of a Qt test executable, created before the first
// test: the guarded application, so that the exception box can be tested too. Test folders add
// this file to their executable (tests/setup, tests/ui).
#include "ui/base/ExceptionBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<horalis::GuardedApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "horalis_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<horalis::GuardedApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
