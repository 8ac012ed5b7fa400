// The portable transcendental functions: within 1 ulp of the platform's libm in double precision
// rounded to float, C's results at the special values, and the same bits in every build (a checksum
// over a fixed set of arguments that the native, clang/libc++ and arm64 builds all run).
#include "engine/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

namespace pm = engine::portable;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// memcpy reads the pattern as it stands, so -0 and 0, which compare equal, give different numbers.
std::uint32_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Distance in floats between a and b (0 for two NaNs).
std::int64_t ulps(float a, float b) {
    // A NaN facing a number gets the greatest distance, so it fails whatever bound the caller
    // sets.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto ordered = [](float f) {
        const auto i = static_cast<std::int32_t>(bits(f));
        // Negative floats have the sign bit set, so their integers climb from INT32_MIN (-0) as
        // the magnitude grows; the subtraction turns them round into one line with the positive
        // ones. -0 maps to 0 like +0, and 0x80000001, the negative value nearest zero, to -1,
        // which is 2 away from its positive twin. The 64-bit type keeps differences across the
        // whole line from overflowing.
        return i < 0 ? static_cast<std::int64_t>(INT32_MIN) - i : static_cast<std::int64_t>(i);
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

float floatOf(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Arguments: every kind of float (random bit patterns), and densely the range the game's angles,
// ratios and exponents live in.
std::vector<float> arguments(float lo, float hi, std::uint64_t seed) {
    // The seed fixes the list: 600000 arguments, the random patterns in the first half. The
    // checksum test rests on this sequence, so a change of count, order or generator moves its
    // number.
    engine::Random random(seed);
    std::vector<float> out;
    for (int i = 0; i < 300000; ++i) out.push_back(floatOf(random.next()));
    for (int i = 0; i < 300000; ++i) out.push_back(random.range(lo, hi));
    return out;
}

// One function beside its reference, which works in double so that its own rounding error is far
// below a float's ulp.
struct Unary {
    const char* name;
    float (*ours)(float);
    double (*libm)(double);
    float lo, hi;  // the dense range
};

// Lambdas without captures turn into plain function pointers and pick the double overloads. The
// exp range reaches both ends, where results become 0 and infinity. The checksum takes the rows in
// this order, so moving or adding one changes it.
const Unary kUnary[] = {
    {"sin", pm::sin, [](double x) { return std::sin(x); }, -20.0f, 20.0f},
    {"cos", pm::cos, [](double x) { return std::cos(x); }, -20.0f, 20.0f},
    {"tan", pm::tan, [](double x) { return std::tan(x); }, -3.2f, 3.2f},
    {"asin", pm::asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
    {"acos", pm::acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
    {"atan", pm::atan, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
    {"exp", pm::exp, [](double x) { return std::exp(x); }, -104.0f, 89.0f},
    {"log", pm::log, [](double x) { return std::log(x); }, 0.0f, 100.0f},
};

TEST(PortableMath, UnaryFunctionsAreWithinAnUlpOfLibm) {
    for (const Unary& f : kUnary) {
        std::int64_t worst = 0;
        float worstAt = 0.0f;
        for (float x : arguments(f.lo, f.hi, 11)) {
            const std::int64_t d = ulps(f.ours(x), static_cast<float>(f.libm(x)));
            // Strictly greater, so worstAt holds the first argument that reached the worst
            // distance.
            if (d > worst) worst = d, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
    }
}

TEST(PortableMath, TwoArgumentFunctionsAreWithinAnUlpOfLibm) {
    // Different seeds, as one seed would make y equal to x at every index.
    const std::vector<float> ys = arguments(-30.0f, 30.0f, 12), xs = arguments(-30.0f, 30.0f, 13);
    std::int64_t worstAtan2 = 0, worstPow = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const float y = ys[i], x = xs[i];
        worstAtan2 = std::max(worstAtan2, ulps(pm::atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))));
        // pow on positive bases, and on negative ones with whole exponents (the others are NaN).
        const float base = i % 4 == 0 ? -std::fabs(x) : std::fabs(x);
        // Every fourth pair has a negative base, which needs a whole exponent for a real result.
        // For the others the dense half's exponents shrink to -3 to 3, so that a base of 30 gives
        // at most 27000 and the results do not pile up at infinity.
        const float power = i % 4 == 0 ? std::round(y) : y * 0.1f;
        worstPow =
            std::max(worstPow, ulps(pm::pow(base, power), static_cast<float>(std::pow(double{base}, double{power}))));
    }
    EXPECT_LE(worstAtan2, 1);
    EXPECT_LE(worstPow, 1);
}

struct Special {
    const char* what;
    float got, expected;
};

TEST(PortableMath, SpecialValuesAreCs) {
    const float pi = static_cast<float>(M_PI), halfPi = static_cast<float>(M_PI_2);
    const Special cases[] = {
        {"sin(-0)", pm::sin(-0.0f), -0.0f},
        {"sin(inf)", pm::sin(kInf), kNaN},
        {"cos(nan)", pm::cos(kNaN), kNaN},
        {"tan(-0)", pm::tan(-0.0f), -0.0f},
        {"asin(-0)", pm::asin(-0.0f), -0.0f},
        {"asin(1.5)", pm::asin(1.5f), kNaN},
        {"asin(-1)", pm::asin(-1.0f), -halfPi},
        {"acos(1)", pm::acos(1.0f), 0.0f},
        {"acos(-1)", pm::acos(-1.0f), pi},
        {"acos(-1.01)", pm::acos(-1.01f), kNaN},
        {"atan(-inf)", pm::atan(-kInf), -halfPi},
        {"atan2(-0, -0)", pm::atan2(-0.0f, -0.0f), -pi},
        {"atan2(0, -1)", pm::atan2(0.0f, -1.0f), pi},
        {"atan2(-0, 1)", pm::atan2(-0.0f, 1.0f), -0.0f},
        {"atan2(1, 0)", pm::atan2(1.0f, 0.0f), halfPi},
        {"atan2(inf, -inf)", pm::atan2(kInf, -kInf), static_cast<float>(3 * M_PI_4)},
        {"atan2(-1, inf)", pm::atan2(-1.0f, kInf), -0.0f},
        {"atan2(nan, 1)", pm::atan2(kNaN, 1.0f), kNaN},
        {"exp(-inf)", pm::exp(-kInf), 0.0f},
        {"exp(89)", pm::exp(89.0f), kInf},
        {"exp(-104)", pm::exp(-104.0f), 0.0f},
        {"log(0)", pm::log(0.0f), -kInf},
        {"log(-1)", pm::log(-1.0f), kNaN},
        {"log(inf)", pm::log(kInf), kInf},
        {"log(1)", pm::log(1.0f), 0.0f},
        {"pow(nan, 0)", pm::pow(kNaN, 0.0f), 1.0f},
        {"pow(1, nan)", pm::pow(1.0f, kNaN), 1.0f},
        {"pow(-0, -3)", pm::pow(-0.0f, -3.0f), -kInf},
        {"pow(-0, -2)", pm::pow(-0.0f, -2.0f), kInf},
        {"pow(-0, 3)", pm::pow(-0.0f, 3.0f), -0.0f},
        {"pow(-0, 0.5)", pm::pow(-0.0f, 0.5f), 0.0f},
        {"pow(-1, inf)", pm::pow(-1.0f, kInf), 1.0f},
        {"pow(0.5, -inf)", pm::pow(0.5f, -kInf), kInf},
        {"pow(2, -inf)", pm::pow(2.0f, -kInf), 0.0f},
        {"pow(-inf, -3)", pm::pow(-kInf, -3.0f), -0.0f},
        {"pow(-inf, 3)", pm::pow(-kInf, 3.0f), -kInf},
        {"pow(-inf, 2)", pm::pow(-kInf, 2.0f), kInf},
        {"pow(inf, -1)", pm::pow(kInf, -1.0f), 0.0f},
        {"pow(-2, 0.5)", pm::pow(-2.0f, 0.5f), kNaN},
        {"pow(-2, 3)", pm::pow(-2.0f, 3.0f), -8.0f},
        {"pow(10, 39)", pm::pow(10.0f, 39.0f), kInf},
        {"pow(0.99, 0.016)", pm::pow(0.99f, 1.0f / 60.0f), static_cast<float>(std::pow(0.99, double{1.0f / 60.0f}))},
    };
    // A NaN is accepted with any payload; the rest must match to the bit, so that the sign of a
    // zero counts, which ulps() would let pass.
    for (const Special& c : cases) {
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(c.got)) << c.what << " gave " << c.got;
        else
            EXPECT_EQ(bits(c.got), bits(c.expected)) << c.what << " gave " << c.got << ", not " << c.expected;
    }
}

// The bits of every result over a fixed set of arguments: one number that every build must agree on.
// It moves only when a function's result does: then every recording made before moves with it.
TEST(PortableMath, GiveTheSameBitsInEveryBuild) {
    // FNV-1a over the result bytes: each byte is xored in before the multiplication, so the order
    // of the results counts as well as their values.
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&](float r) {
        // The sign and payload of a NaN can differ between processors, so each NaN is hashed as
        // one fixed pattern.
        const std::uint32_t u = std::isnan(r) ? 0x7FC00000u : bits(r);
        // Bytes are taken by shifting, lowest first, so the machine's byte order plays no part.
        for (int i = 0; i < 4; ++i) h = (h ^ ((u >> (8 * i)) & 0xFFu)) * 1099511628211ull;
    };
    const std::vector<float> xs = arguments(-10.0f, 10.0f, 21), ys = arguments(-10.0f, 10.0f, 22);
    for (std::size_t i = 0; i < xs.size(); i += 3) {
        const float x = xs[i], y = ys[i];
        for (const Unary& f : kUnary) add(f.ours(x));
        add(pm::atan2(y, x));
        // The magnitude of x is the base, since a negative one with a fractional exponent would
        // only give NaN.
        add(pm::pow(std::fabs(x), y));
    }
    EXPECT_EQ(h, 0xe0b1ddc6105242deull) << std::hex << "checksum 0x" << h;
}

}  // namespace
