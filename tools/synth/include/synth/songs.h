#pragma once
// The game's music: a relaxed menu loop and two driving run loops, each in its own key.
#include "synth/buffer.h"
#include "synth/sequencer.h"

namespace synth {

Song menuSong();
Song runSong1();
Song runSong2();

// The song mixed, levelled under the effects and limited as a loop.
Buffer renderMusic(const Song& song);

}  // namespace synth
