#pragma once
// Takes the constant offset out of a sound. Lopsided waveforms (narrow pulses, one-sided envelopes)
// leave the average away from zero: that wastes headroom and thumps when the mixer starts or stops
// the clip.
#include "synth/buffer.h"

namespace synth {

// A gentle high-pass (below hearing) takes out the offset under every note; what little average is
// left then goes too: a loop loses it as one constant, so its seam stays as it was, a one-shot under
// a smooth bump that is zero at both ends, so it still starts and ends in silence. Either way the
// samples then add up to zero.
void removeDc(Buffer& b, bool loop);

}  // namespace synth
