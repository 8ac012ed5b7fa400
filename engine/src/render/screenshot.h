#pragma once
// Writes what the current GL framebuffer shows as a PNG file.
#include <string>

#include "engine/math.h"

namespace engine {
bool writeScreenshot(const std::string& file, Vec2 size);
}  // namespace engine
