#pragma once
// The skater's sound effects and the pickup chimes, each finished and ready to write.
#include "synth/buffer.h"

namespace synth {

Buffer rollingLoop();  // wheels on asphalt with the board's joints ticking past; loops seamlessly
Buffer jumpTakeOff();  // wooden pop of the tail, then an upward sweep
Buffer jumpLanding();  // low thump with a short scuff of noise
Buffer fall();         // downward sweep, a crash and the board clattering away
Buffer coinChime();    // B5 then E6, bright and short
Buffer powerUp();      // four notes rising

}  // namespace synth
