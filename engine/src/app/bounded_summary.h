#pragma once
// Mean, median, 99th percentile and maximum of a stream of non-negative values in fixed memory, so
// that measuring an hour of frames costs no more than measuring a minute. The mean, the maximum and
// the count of zeros are exact; a percentile is the middle of a bucket 1 % wide (in value), so it is
// within 1 % of the exact one.
#include <array>
#include <cstdint>

#include "engine/reflect.h"

namespace engine {

class BoundedSummary {
public:
    void add(double value);
    std::uint64_t count() const { return _count; }
    std::uint64_t zeros() const { return _zeros; }
    // {"mean", "median", "p99", "max"}; empty when nothing was added.
    Json toJson() const;
    // The smallest value that `fraction` of the values do not exceed, to bucket precision.
    double quantile(double fraction) const;

private:
    static constexpr double kSmallest = 1e-4;  // values at or below it share the first bucket
    static constexpr double kGrowth = 1.01;
    static constexpr std::size_t kBuckets = 2600;  // up to about 1e7
    static std::size_t bucketOf(double value);
    std::array<std::uint32_t, kBuckets> _buckets{};
    std::uint64_t _count = 0;
    std::uint64_t _zeros = 0;
    double _sum = 0.0;
    double _min = 0.0;
    double _max = 0.0;
};

}  // namespace engine
