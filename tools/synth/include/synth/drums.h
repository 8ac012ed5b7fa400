#pragma once
// Drum sounds built from sine sweeps and filtered noise.
#include "synth/buffer.h"

namespace synth {

// A pitched sine that drops fast from a click into a low boom.
Buffer kick(float velocity);
// A short tone body under a burst of band-passed noise.
Buffer snare(float velocity, unsigned seed);
// High-passed noise; an open hat rings longer.
Buffer hat(float velocity, bool open, unsigned seed);

}  // namespace synth
