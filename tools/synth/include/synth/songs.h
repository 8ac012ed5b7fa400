#pragma once
// The game's music: a relaxed menu loop and two driving run loops, each in its own key.
#include "synth/buffer.h"
#include "synth/sequencer.h"

namespace synth {

Song menuSong();
Song runSong1();
Song runSong2();

// The song mixed left and right, levelled under the effects and limited as a loop.
Channels renderMusic(const Song& song);

}  // namespace synth
