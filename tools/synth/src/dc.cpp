#include "synth/dc.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace synth {
namespace {

// Below what a phone speaker (or an ear) reproduces, above the slow swell of an envelope.
constexpr double kBlockBelowHz = 15.0;

// y[n] = x[n] - x[n-1] + r * y[n-1]: passes everything but the slowest movement.
class DcBlocker {
public:
    float process(float x) {
        _y = x - _x + _pole * _y;
        _x = x;
        return static_cast<float>(_y);
    }

private:
    const double _pole = 1.0 - 2.0 * std::numbers::pi * kBlockBelowHz / sampleRate();
    double _x = 0.0;
    double _y = 0.0;
};

void subtractAverage(Buffer& b, bool loop) {
    const double sum = std::accumulate(b.begin(), b.end(), 0.0);
    if (loop || b.size() < 3) {
        const auto mean = static_cast<float>(sum / static_cast<double>(b.size()));
        for (float& x : b) x -= mean;
        return;
    }
    // A raised cosine over the whole sound: its samples add up to (n - 1) / 2.
    const double last = static_cast<double>(b.size() - 1);
    const double height = sum / (last / 2.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double bump = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / last));
        b[i] -= static_cast<float>(height * bump);
    }
}

}  // namespace

void removeDc(Buffer& b, bool loop) {
    if (b.empty()) return;
    DcBlocker blocker;
    // A loop runs through the filter once first, so that its start is filtered as if the end had just
    // played: the seam gets no step.
    if (loop)
        for (float x : b) blocker.process(x);
    for (float& x : b) x = blocker.process(x);
    // The filter rings on for a few milliseconds after a one-shot's last note: it ends in silence again.
    if (!loop) fadeOut(b, 0.005);
    subtractAverage(b, loop);
}

}  // namespace synth
