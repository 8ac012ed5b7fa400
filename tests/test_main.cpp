#include <gtest/gtest.h>

#include <string>

#include "engine/assert.h"

// Engine asserts fail the running test instead of aborting the whole test binary.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::setAssertHandler([](std::string_view expression, std::string_view file, int line) {
        ADD_FAILURE_AT(std::string(file).c_str(), line) << "engine assert failed: " << expression;
    });
    return RUN_ALL_TESTS();
}
