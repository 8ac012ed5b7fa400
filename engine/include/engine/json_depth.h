#pragma once
// How deep a JSON text nests, found in one pass that builds nothing: readers of outside files ask it
// before parsing, so that absurd nesting is refused before anything walks it recursively.
#include <string_view>

namespace engine {

// False when the text opens more than `maxDepth` objects and arrays inside one another; true
// otherwise, also for text that is not JSON (the parser that follows says so).
bool nestsAtMost(std::string_view text, int maxDepth);

}  // namespace engine
