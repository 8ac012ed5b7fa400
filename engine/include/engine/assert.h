#pragma once
// Engine asserts: a broken invariant of the engine itself (never bad input, which is logged and
// survived). The handler logs and aborts by default; tests install one that fails the test.
#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view expression, std::string_view file, int line)>;

AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(std::string_view expression, std::string_view file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond)                                             \
    do {                                                                \
        if (!(cond)) ::engine::assertFailed(#cond, __FILE__, __LINE__); \
    } while (false)
