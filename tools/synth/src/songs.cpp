/*
 * Describes three songs as data and turns a song into finished stereo samples. Each song function
 * fills a SongPlan with tempo, key, sections, patterns and voices, and compose makes a Song of it;
 * renderMusic then renders a Song and sets its level. The voices are shared constants, copied into
 * a plan, where a song can alter them before composing.
 */
#include "synth/songs.h"

#include "synth/composer.h"
#include "synth/dc.h"
#include "synth/limiter.h"

namespace synth {
namespace {

// The music peaks lower than the effects, which are normalized near the ceiling.
constexpr float kMusicPeakDb = -5.0f;

// pulseWidth is left out because Oscillator reads it only for Square; omitted fields keep Voice's
// defaults.
const Voice kSoftBass{.waveform = Waveform::Triangle, .envelope = {0.004, 0.2, 0.75, 0.04}, .lowPass = 1500.0};
const Voice kPunchyBass{
    .waveform = Waveform::Square, .pulseWidth = 0.25f, .envelope = {0.002, 0.09, 0.55, 0.025}, .lowPass = 900.0};
// Oscillator holds a pulse of this width high for an eighth of each cycle, so it averages 2 ×
// 0.125 - 1 = -0.75. Narrow pulses like this are one reason renderMusic removes the offset from
// the mix.
const Voice kBell{
    .waveform = Waveform::Square, .pulseWidth = 0.125f, .envelope = {0.002, 0.08, 0.25, 0.03}, .lowPass = 4500.0};
const Voice kSoftLead{.waveform = Waveform::Square,
                      .pulseWidth = 0.5f,
                      .envelope = {0.01, 0.15, 0.6, 0.09},
                      .lowPass = 3200.0,
                      .vibratoDepth = 0.18,
                      .vibratoRate = 5.0,
                      .vibratoDelay = 0.2,
                      .detune = 0.08};
const Voice kBrightLead{.waveform = Waveform::Square,
                        .pulseWidth = 0.25f,
                        .envelope = {0.004, 0.1, 0.7, 0.05},
                        .lowPass = 5000.0,
                        .vibratoDepth = 0.22,
                        .vibratoRate = 6.0,
                        .vibratoDelay = 0.14,
                        .detune = 0.06};
const Voice kPad{.waveform = Waveform::Triangle, .envelope = {0.25, 0.5, 0.6, 0.4}, .lowPass = 2000.0, .detune = 0.1};

}  // namespace

Song menuSong() {
    // F major, laid back: half-time drums, a held pad, a soft singing lead.
    const DrumLanes groove{"x......x..x.....", "........x.......", "o.o.o.o.o.o.o.o.", ""};
    SongPlan plan;
    plan.bpm = 120.0;
    plan.tonic = 77;  // F5
    // Each song has its own constant seed, so nothing in its plan varies from run to run.
    plan.seed = 11;
    plan.sections = {
        {.chords = {0, 5, 3, 4}, .bars = 8, .melody = 0, .drums = groove},
        {.chords = {3, 4, 2, 5, 1, 4, 3, 4}, .bars = 8, .melody = 1, .drums = groove},
    };
    // The fill keeps the groove's first lane, adds hits at steps 12 and 14 (counted from 0) to the
    // second and drops those same steps from the third.
    plan.lastBarFill = {"x......x..x.....", "........x...o.o.", "o.o.o.o.o.o.....", ""};
    plan.bassPattern = "R-----.R5---O-5-";
    plan.arpPattern = "1.3.5.8.5.3.1.3.";
    plan.leadRhythms = {"x---x-x-x-----..x---x-x-x-------", "x-----x-x---x-..x---x---x---x-..",
                        "x-x-x---x---..x-x-------x-x-x---"};
    plan.pad = true;
    plan.bass = kSoftBass, plan.arp = kBell, plan.lead = kSoftLead, plan.padVoice = kPad;
    plan.arpGain = 0.07f, plan.leadGain = 0.2f, plan.kickGain = 0.45f, plan.snareGain = 0.18f, plan.hatGain = 0.06f;
    return compose(plan);
}

Song runSong1() {
    // A minor at 140: four on the floor, eighth-note bass, a bright pulse lead.
    const DrumLanes intro{"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o.", ""};
    const DrumLanes drive{"x...x...x...x..x", "....x.......x...", "xoxoxoxoxoxoxoxo", "..x...x...x...x."};
    SongPlan plan;
    plan.bpm = 140.0;
    plan.tonic = 69;  // A4
    plan.minor = true;
    plan.seed = 23;
    // The last section repeats the second's chords, melody number and drums; only the lead's
    // octave shift differs.
    plan.sections = {
        {.chords = {0, 5, 2, 6}, .bars = 8, .lead = false, .drums = intro},
        {.chords = {0, 5, 2, 6}, .bars = 8, .melody = 0, .drums = drive},
        {.chords = {5, 6, 0, 4, 5, 6, 3, 6}, .bars = 8, .melody = 1, .drums = drive},
        {.chords = {0, 5, 2, 6}, .bars = 8, .leadOctaveShift = 1, .melody = 0, .drums = drive},
    };
    plan.lastBarFill = {"x...x...x...x...", "....x...x.x.xxxx", "xoxoxoxo........", ""};
    // This song has the lowest tonic of the three. Two octaves below 69 is note 45, which
    // noteFrequency puts at 110 Hz.
    plan.bassOctavesDown = 2;
    plan.bassPattern = "R.R.O.R.R.R.O.5.";
    plan.arpPattern = "13581358135813581";
    // The literal has 17 characters; cutting it to 16 leaves four full rounds of 1358 and matches
    // the length of a drum lane.
    plan.arpPattern.resize(16);
    plan.leadRhythms = {"x.x.x-x.x-x-x-..x.x.x-x.x-------", "x-x-x.x.x-x-..x.x-x-x.x.x---x-..",
                        "x--x--x-x-x-x-..x--x--x-x-------", "x.xxx.x.x-x-x.x.x.xxx.x.x-----.."};
    plan.bass = kPunchyBass, plan.arp = kBell, plan.lead = kBrightLead;
    return compose(plan);
}

Song runSong2() {
    // E minor at 132: a syncopated bass under an epic i–VII–VI–VII climb.
    const DrumLanes intro{"x..x..x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", ""};
    const DrumLanes drive{"x..x..x...x.x...", "....x.......x..o", "x.x.x.x.x.x.x.x.", "..x...x...x...x."};
    SongPlan plan;
    plan.bpm = 132.0;
    plan.tonic = 76;  // E5
    plan.minor = true;
    plan.seed = 37;
    // Chords count scale degrees from 0, so 0, 6, 5, 6 is the i–VII–VI–VII named above.
    plan.sections = {
        {.chords = {0, 6, 5, 6}, .bars = 8, .lead = false, .drums = intro},
        {.chords = {0, 6, 5, 6}, .bars = 8, .melody = 0, .drums = drive},
        {.chords = {2, 6, 3, 5, 2, 6, 5, 6}, .bars = 8, .melody = 1, .drums = drive},
        {.chords = {0, 6, 5, 6}, .bars = 8, .melody = 2, .drums = drive},
    };
    plan.lastBarFill = {"x..x..x...x.....", "....x...xoxoxxxx", "x.x.x.x.........", ""};
    plan.bassPattern = "R-.R-.O-R-.R-.5-";
    plan.arpPattern = "1.5.8.5.3.5.8.5.";
    plan.leadRhythms = {"x-.x-.x-x-x-x---x-.x-.x-x-------", "x---x.x.x---x.x.x---x.x.x-x-x---",
                        "x-x-x-x-x-----..x-x-x-x-x-------"};
    plan.bass = kPunchyBass, plan.arp = kBell, plan.lead = kBrightLead;
    // These change the plan's copies, not the shared constants, and must follow the voice
    // assignments, which would overwrite them.
    plan.bass.pulseWidth = 0.5f, plan.lead.pulseWidth = 0.5f, plan.arp.pulseWidth = 0.25f;
    plan.leadGain = 0.2f;
    return compose(plan);
}

Channels renderMusic(const Song& song) {
    Channels mix = renderSong(song);
    // The offset goes first: left in, it would count towards the peak that normalize measures.
    for (Buffer& side : mix) removeDc(side, true);
    normalize(mix, dbToGain(kMusicPeakDb));
    // Only circular is set, so the ceiling and timings are the LimiterSettings defaults. The
    // limiter's gain then runs on from the song's end into its start, and both sides share it, so
    // a peak on one side does not shift the stereo balance.
    limit(mix, {.circular = true});
    return mix;
}

}  // namespace synth
