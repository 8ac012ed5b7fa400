#include "engine/portable_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Every function works in double on a float argument, so that the few roundings of its steps stay far
// below half a float ulp: the result rounded to float is then the correctly rounded one but in rare
// cases within a hair of halfway, and never more than 1 ulp away. Only IEEE's basic operations and
// sqrt are used, and no library call, so the bits do not depend on the platform.
namespace engine::portable {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts of which the first two carry 33 bits each, so that k * part is exact for the
// k of any argument below 2^20.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// ln 2 with a first part of 32 bits, so that k * part is exact for any exponent k of a double.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
// The binary digits of 2/pi, 32 a word, enough for the largest float, after two words of the zeros
// before the point that a float below 2^25 starts its window in.
constexpr std::uint32_t kTwoOverPiBits[] = {0,          0,          0xA2F9836E, 0x4E441529, 0xFC2757D1,
                                            0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::uint32_t bitsOf(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

std::uint64_t bitsOf(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

double fromBits(std::uint64_t u) {
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

bool isNaN(float x) {
    return x != x;
}

bool negative(float x) {  // the sign bit, set for -0 too
    return (bitsOf(x) >> 31) != 0;
}

// The double rounded to float, infinite beyond float's range as IEEE rounds it.
float toFloat(double d) {
    constexpr double kOverflow = 0x1.ffffffp127;  // the largest float and half an ulp
    if (d >= kOverflow) return kInf;
    if (d <= -kOverflow) return -kInf;
    return static_cast<float>(d);
}

double magnitude(double x) {
    return x < 0.0 ? -x : x;
}

// Rounds to the nearest integer, halves away from zero; |x| below 2^31.
double nearest(double x) {
    const auto t = static_cast<std::int64_t>(x < 0.0 ? x - 0.5 : x + 0.5);
    return static_cast<double>(t);
}

// 2^k as a double, for k in the normal range.
double twoTo(int k) {
    return fromBits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// An argument reduced by pi/2: x = quadrant * pi/2 + r, |r| <= pi/4 (a hair more after rounding).
struct Reduced {
    double r;
    unsigned quadrant;
};

// Reduction of a large float (2^20 and up) with the digits of 2/pi (Payne and Hanek): x = m * 2^e with
// a 24-bit integer m, and only the 96 digits of 2/pi that land between 2^1 and 2^-94 of x * 2/pi matter;
// those above make multiples of 4 (whole turns), those below are lost in the rounding.
Reduced reduceLarge(float ax) {
    const std::uint32_t u = bitsOf(ax);
    const int e = static_cast<int>(u >> 23) - 150;
    const std::uint64_t m = (u & 0x7FFFFFu) | 0x800000u;
    const int first = e - 1;  // the first digit of 2/pi that counts, 1 being the one just after the point
    std::uint64_t w[3];
    for (int i = 0; i < 3; ++i) {
        // The 32 digits from first + 32 i on, across two words of the table.
        const int bit = first - 1 + 32 * i + 64;  // from the table's start, zeros included
        const int word = bit / 32, shift = bit % 32;
        const std::uint64_t pair = (static_cast<std::uint64_t>(kTwoOverPiBits[word]) << 32) | kTwoOverPiBits[word + 1];
        w[i] = (pair >> (32 - shift)) & 0xFFFFFFFFu;
    }
    // m * W, W the 96 digits as an integer: x * 2/pi = m * W / 2^94 (mod 4).
    const std::uint64_t p2 = m * w[2];
    const std::uint64_t p1 = m * w[1] + (p2 >> 32);
    const std::uint64_t p0 = m * w[0] + (p1 >> 32);
    std::uint64_t low = (p1 << 32) | (p2 & 0xFFFFFFFFu);  // bits 0..63 of the product
    std::uint64_t high = p0 & ((1ull << 30) - 1);         // bits 64..93: the rest of the fraction
    unsigned quadrant = static_cast<unsigned>(p0 >> 30) & 3u;
    double sign = 1.0;
    if (high >> 29) {  // the fraction is a half or more: round up to the next quadrant, r negative
        ++quadrant;
        sign = -1.0;
        high = ((1ull << 30) - 1) - high;
        low = ~low + 1;
        if (low == 0) ++high;
        high &= (1ull << 30) - 1;
    }
    const double fraction = static_cast<double>(high) * 0x1p-30 + static_cast<double>(low) * 0x1p-94;
    return {sign * fraction * kHalfPi, quadrant & 3u};
}

Reduced reduce(float x) {
    const float ax = x < 0.0f ? -x : x;
    Reduced out;
    if (ax < 0x1p20f) {
        const double d = ax;
        const double k = nearest(d * kTwoOverPi);
        out = {((d - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3, static_cast<unsigned>(k) & 3u};
    } else {
        out = reduceLarge(ax);
    }
    if (x < 0.0f) out = {-out.r, (4u - out.quadrant) & 3u};
    return out;
}

// c[0] + c[1] z + c[2] z^2 + ..., by Horner's rule from the highest power.
template <std::size_t N>
double polynomial(double z, const double (&c)[N]) {
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = p * z + c[i];
    return p;
}

// sin and cos of |r| <= pi/4 + a hair: their Taylor series to the 17th and 18th powers, whose next
// terms are below 1e-19.
double sinKernel(double r) {
    constexpr double c[] = {-1.0 / 6.0,        1.0 / 120.0,        -1.0 / 5040.0,          1.0 / 362880.0,
                            -1.0 / 39916800.0, 1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0};
    const double z = r * r;
    return r + r * z * polynomial(z, c);
}

double cosKernel(double r) {
    constexpr double c[] = {0.5,
                            -1.0 / 24.0,
                            1.0 / 720.0,
                            -1.0 / 40320.0,
                            1.0 / 3628800.0,
                            -1.0 / 479001600.0,
                            1.0 / 87178291200.0,
                            -1.0 / 20922789888000.0,
                            1.0 / 6402373705728000.0};
    const double z = r * r;
    return 1.0 - z * polynomial(z, c);
}

// atan of a >= 0 in double: from above 1 through pi/2 - atan(1/a), then halved twice
// (atan a = 2 atan(a / (1 + sqrt(1 + a^2)))) to at most tan(pi/16) ~ 0.2, where the series to the
// 23rd power leaves terms below 1e-18.
double atanPositive(double a) {
    bool inverted = false;
    if (a > 1.0) {
        a = 1.0 / a;
        inverted = true;
    }
    for (int i = 0; i < 2; ++i) a = a / (1.0 + std::sqrt(1.0 + a * a));
    // a (1 - z/3 + z^2/5 - ... - z^11/23), z = a^2
    const double z = a * a;
    double p = -1.0 / 23.0;
    for (int k = 10; k >= 0; --k) p = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1) + z * p;
    const double t = 4.0 * (a * p);
    return inverted ? kHalfPi - t : t;
}

// e^t for a double t whose result is inside float's range or just beyond it (|t| < 128).
double expDouble(double t) {
    const double k = nearest(t * kInvLn2);
    const double r = (t - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2/2 + a hair
    double p = 1.0 / 6227020800.0;                   // 1/13!, the next term below 1e-17
    const double inverseFactorials[] = {1.0 / 479001600.0,
                                        1.0 / 39916800.0,
                                        1.0 / 3628800.0,
                                        1.0 / 362880.0,
                                        1.0 / 40320.0,
                                        1.0 / 5040.0,
                                        1.0 / 720.0,
                                        1.0 / 120.0,
                                        1.0 / 24.0,
                                        1.0 / 6.0,
                                        0.5,
                                        1.0,
                                        1.0};
    for (double c : inverseFactorials) p = p * r + c;
    return p * twoTo(static_cast<int>(k));
}

// ln a for a positive, finite, normal double: a = 2^k m with sqrt(1/2) <= m < sqrt 2, and
// ln m = 2 atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172, summed to the 27th power.
double logDouble(double a) {
    const std::uint64_t u = bitsOf(a);
    int k = static_cast<int>((u >> 52) & 0x7FF) - 1023;
    double m = fromBits((u & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    if (m > kSqrt2) {
        m *= 0.5;
        ++k;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 1.0 / 27.0;
    for (int n = 25; n >= 1; n -= 2) p = p * z + 1.0 / n;
    const double kd = k;
    return kd * kLn2Hi + (2.0 * s * p + kd * kLn2Lo);
}

bool isInteger(float y) {
    if (!(y < 0x1p23f && y > -0x1p23f)) return true;  // every float this large is whole (or infinite)
    return static_cast<float>(static_cast<std::int32_t>(y)) == y;
}

bool isOddInteger(float y) {
    if (!(y < 0x1p24f && y > -0x1p24f)) return false;  // whole floats this large are all even
    const auto i = static_cast<std::int32_t>(y);
    return static_cast<float>(i) == y && (i & 1) != 0;
}

}  // namespace

float sin(float x) {
    if (!(x - x == 0.0f)) return kNaN;  // NaN or infinite
    if (x == 0.0f) return x;            // keeps the zero's sign
    const Reduced a = reduce(x);
    switch (a.quadrant) {
        case 0:
            return toFloat(sinKernel(a.r));
        case 1:
            return toFloat(cosKernel(a.r));
        case 2:
            return toFloat(-sinKernel(a.r));
        default:
            return toFloat(-cosKernel(a.r));
    }
}

float cos(float x) {
    if (!(x - x == 0.0f)) return kNaN;
    const Reduced a = reduce(x);
    switch (a.quadrant) {
        case 0:
            return toFloat(cosKernel(a.r));
        case 1:
            return toFloat(-sinKernel(a.r));
        case 2:
            return toFloat(-cosKernel(a.r));
        default:
            return toFloat(sinKernel(a.r));
    }
}

float tan(float x) {
    if (!(x - x == 0.0f)) return kNaN;
    if (x == 0.0f) return x;
    const Reduced a = reduce(x);
    const double s = sinKernel(a.r), c = cosKernel(a.r);
    return toFloat(a.quadrant & 1u ? -c / s : s / c);
}

float atan(float x) {
    if (isNaN(x)) return x;
    const double t = atanPositive(magnitude(x));
    return toFloat(x < 0.0f ? -t : t);
}

float atan2(float y, float x) {
    if (isNaN(x) || isNaN(y)) return kNaN;
    const bool negativeY = negative(y), negativeX = negative(x);
    double t;
    if (y == 0.0f) {
        t = negativeX ? kPi : 0.0;  // atan2(±0, -0) is ±pi, atan2(±0, +0) is ±0
    } else if (x == 0.0f) {
        t = kHalfPi;
    } else if (y == kInf || y == -kInf) {
        t = x == kInf ? kHalfPi * 0.5 : x == -kInf ? kHalfPi * 1.5 : kHalfPi;
    } else if (x == kInf || x == -kInf) {
        t = negativeX ? kPi : 0.0;
    } else {
        const double ax = magnitude(x), ay = magnitude(y);
        t = atanPositive(ay / ax);
        if (negativeX) t = kPi - t;
    }
    return toFloat(negativeY ? -t : t);
}

float asin(float x) {
    if (isNaN(x)) return x;
    const double a = magnitude(x);
    if (a > 1.0) return kNaN;
    if (a == 0.0) return x;  // keeps the zero's sign
    const double t = a == 1.0 ? kHalfPi : atanPositive(a / std::sqrt((1.0 - a) * (1.0 + a)));
    return toFloat(x < 0.0f ? -t : t);
}

float acos(float x) {
    if (isNaN(x)) return x;
    const double d = x;
    if (magnitude(d) > 1.0) return kNaN;
    if (d == 0.0) return toFloat(kHalfPi);
    const double s = std::sqrt((1.0 - d) * (1.0 + d));
    const double t = atanPositive(s / magnitude(d));
    return toFloat(d > 0.0 ? t : kPi - t);
}

float exp(float x) {
    if (isNaN(x)) return x;
    if (x > 128.0f) return kInf;
    if (x < -150.0f) return 0.0f;
    return toFloat(expDouble(x));
}

float log(float x) {
    if (isNaN(x) || x < 0.0f) return kNaN;
    if (x == 0.0f) return -kInf;
    if (x == kInf) return x;
    return toFloat(logDouble(x));  // a float's subnormals are normal doubles
}

float pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (isNaN(x) || isNaN(y)) return kNaN;
    const float ax = x < 0.0f ? -x : x;
    const bool oddY = isOddInteger(y);
    if (y == kInf || y == -kInf) {
        if (ax == 1.0f) return 1.0f;
        return (ax < 1.0f) == (y < 0.0f) ? kInf : 0.0f;
    }
    if (x == 0.0f || x == -kInf) {
        // pow(±0, y) is pow(±inf, -y) inverted: the sign survives only an odd integer power.
        const bool huge = (x == 0.0f) == (y < 0.0f);
        const float m = huge ? kInf : 0.0f;
        return oddY && negative(x) ? -m : m;
    }
    if (x == kInf) return y < 0.0f ? 0.0f : kInf;
    if (x < 0.0f && !isInteger(y)) return kNaN;
    const double t = static_cast<double>(y) * logDouble(ax);
    double r;
    if (t > 128.0) {
        r = static_cast<double>(kInf);
    } else if (t < -150.0) {
        r = 0.0;
    } else {
        r = expDouble(t);
    }
    return toFloat(x < 0.0f && oddY ? -r : r);
}

}  // namespace engine::portable

extern "C" {
float tarmiro_sinf(float x) {
    return engine::portable::sin(x);
}
float tarmiro_cosf(float x) {
    return engine::portable::cos(x);
}
float tarmiro_tanf(float x) {
    return engine::portable::tan(x);
}
float tarmiro_asinf(float x) {
    return engine::portable::asin(x);
}
float tarmiro_acosf(float x) {
    return engine::portable::acos(x);
}
float tarmiro_atanf(float x) {
    return engine::portable::atan(x);
}
float tarmiro_atan2f(float y, float x) {
    return engine::portable::atan2(y, x);
}
float tarmiro_expf(float x) {
    return engine::portable::exp(x);
}
float tarmiro_logf(float x) {
    return engine::portable::log(x);
}
float tarmiro_powf(float x, float y) {
    return engine::portable::pow(x, y);
}
}
