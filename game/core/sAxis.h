#pragma once

// The steering input of one frame: x steers (-1 left, +1 right, other values from tilt),
// y jumps (+1) or ducks (-1).
struct sAxis {
    float x = 0.0f;
    float y = 0.0f;
};
