#pragma once
// The last stage of every sound: keeps peaks under a ceiling without audible clipping.
#include "synth/buffer.h"

namespace synth {

struct LimiterSettings {
    float ceilingDb = -1.0f;
    double lookaheadSeconds = 0.003;  // the gain starts to dip this long before a peak
    double releaseSeconds = 0.08;     // and recovers over about this long after it
    // A loop is limited as a circle: the gain at its end carries into its start, so the seam stays
    // as smooth as the rest.
    bool circular = false;
};

// Lowers the gain around every sample louder than the ceiling, so that no sample exceeds it.
void limit(Buffer& b, const LimiterSettings& settings);
// The same with one gain for all channels (a peak on one side lowers both), so that the sound does
// not lurch towards the quieter speaker at a peak.
void limit(Channels& c, const LimiterSettings& settings);

}  // namespace synth
