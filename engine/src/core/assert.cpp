/*
 * Hands each failed assert to one replaceable handler, which by default logs the expression and
 * its place, then aborts.
 */
#include "engine/assert.h"

#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

void logAndAbort(std::string_view expression, std::string_view file, int line) {
    log::error("engine assert failed: " + std::string(expression) + " at " + std::string(file) + ":" +
               std::to_string(line));
    std::abort();
}

AssertHandler& handler() {
    static AssertHandler h = logAndAbort;
    return h;
}

}  // namespace

AssertHandler setAssertHandler(AssertHandler h) {
    AssertHandler previous = std::move(handler());
    // An empty handler brings back the default, so assertFailed() has one to call.
    handler() = h ? std::move(h) : AssertHandler(logAndAbort);
    return previous;
}

void assertFailed(std::string_view expression, std::string_view file, int line) {
    // If the handler returns, so does this.
    handler()(expression, file, line);
}

}  // namespace engine
