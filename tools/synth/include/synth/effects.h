#pragma once
// The skater's sound effects and the pickup chimes, each finished and ready to write.
#include "synth/buffer.h"

namespace synth {

Buffer rollingLoop();  // wheels on asphalt with the board's joints ticking past; loops seamlessly
Buffer jumpTakeOff();  // wooden pop of the tail, then an upward sweep
Buffer jumpLanding();  // low thump with a short scuff of noise
Buffer fall();         // a heavy hit at once, a crash of noise, a groan down and the board clattering away
Buffer coinChime();    // B5 then E6, bright and short
Buffer powerUp();      // four notes rising
Buffer newBest();      // a fanfare: a rising run and a bright chord ringing out

}  // namespace synth
