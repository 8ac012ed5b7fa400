/*
 * Each added value updates exact running figures and one counter in a histogram whose bucket edges
 * grow by a constant factor. Quantiles come from walking those counters upwards from the smallest
 * bucket, and the JSON report combines both kinds of figure.
 */
#include "app/bounded_summary.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t BoundedSummary::bucketOf(double value) {
    // Written as a negated comparison so that NaN also lands in bucket 0.
    if (!(value > kSmallest)) return 0;
    // With 16.0: ln(160000) / ln(1.01) is about 1204.3, so bucket 1205, reported as about 16.04.
    const double steps = std::floor(std::log(value / kSmallest) / std::log(kGrowth));
    return std::min(kBuckets - 1, static_cast<std::size_t>(steps) + 1);
}

void BoundedSummary::add(double value) {
    if (!std::isfinite(value) || value < 0.0) value = 0.0;
    _min = _count == 0 ? value : std::min(_min, value);
    _max = _count == 0 ? value : std::max(_max, value);
    ++_count;
    if (value == 0.0) ++_zeros;
    _sum += value;
    ++_buckets[bucketOf(value)];
}

double BoundedSummary::quantile(double fraction) const {
    if (_count == 0) return 0.0;
    // Rank counts from 1: half of 5 values gives ceil(2.5) = 3, and fraction 0 still asks for the
    // first.
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(_count))), 1, _count);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += _buckets[i];
        if (seen < rank) continue;
        // Bucket i > 0 holds (kSmallest * kGrowth^(i-1), kSmallest * kGrowth^i]: report its middle.
        const double middle = i == 0 ? _min : kSmallest * std::pow(kGrowth, static_cast<double>(i) - 0.5);
        return std::clamp(middle, _min, _max);
    }
    return _max;
}

Json BoundedSummary::toJson() const {
    Json out = Json::object();
    if (_count == 0) return out;
    out["mean"] = _sum / static_cast<double>(_count);
    out["median"] = quantile(0.5);
    out["p99"] = quantile(0.99);
    out["max"] = _max;
    return out;
}

}  // namespace engine
