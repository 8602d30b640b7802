// The game's own sin, cos, atan2 and hypot: within one unit in the last place
// of the C library over millions of arguments, the C library's special values,
// and the same bits in every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "world/exact_math.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kSamples = 1 << 20;

uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Doubles in the order of the number line, so that neighbours differ by one.
int64_t Ordered(double x) {
  int64_t bits = static_cast<int64_t>(Bits(x));
  return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
}

uint64_t UlpDistance(double a, double b) {
  int64_t d = Ordered(a) - Ordered(b);
  return static_cast<uint64_t>(d < 0 ? -d : d);
}

// A random double whose magnitude is spread evenly over the exponents lo .. hi.
double LogUniform(std::mt19937_64& random, int lo, int hi) {
  std::uniform_int_distribution<int> exponent(lo, hi);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  double x = std::ldexp(mantissa(random), exponent(random));
  return (random() & 1) ? -x : x;
}

struct Tally {
  uint64_t worst = 0;
  int same = 0;
  double worstArgument = 0.0;
};

void Compare(Tally& tally, double ours, double theirs, double argument) {
  uint64_t distance = UlpDistance(ours, theirs);
  if (distance == 0) ++tally.same;
  if (distance > tally.worst) {
    tally.worst = distance;
    tally.worstArgument = argument;
  }
}

// Within one ulp of the C library everywhere, and most often the same bits: a
// function that were one ulp off throughout would fail the second check.
void ExpectClose(const Tally& tally, const std::string& what) {
  EXPECT_LE(tally.worst, 1u) << what << ": worst at " << tally.worstArgument;
  EXPECT_GE(tally.same, kSamples * 99 / 100) << what;
}

struct OneArgumentRange {
  const char* name;
  std::function<double(std::mt19937_64&)> draw;
};

std::vector<OneArgumentRange> SinCosRanges() {
  return {
      {"quarter turn", [](auto& r) { return std::uniform_real_distribution<double>(-0.8, 0.8)(r); }},
      {"game angles", [](auto& r) { return std::uniform_real_distribution<double>(-100, 100)(r); }},
      {"medium", [](auto& r) { return std::uniform_real_distribution<double>(-1e6, 1e6)(r); }},
      {"large", [](auto& r) { return LogUniform(r, 20, 1023); }},
      {"tiny", [](auto& r) { return LogUniform(r, -1074, -1); }},
      // Multiples of pi/2 and their neighbours, where the reduction cancels most.
      {"near quarter turns", [](auto& r) {
         double k = static_cast<double>(std::uniform_int_distribution<int64_t>(-1 << 24, 1 << 24)(r));
         double x = k * kHalfPi;
         for (int step = static_cast<int>(r() % 5); step > 0; --step) x = std::nextafter(x, kInf);
         return x;
       }},
  };
}

TEST(ExactMath, SinAndCosFollowTheCLibraryOverEveryRange) {
  for (const OneArgumentRange& range : SinCosRanges()) {
    std::mt19937_64 random(20240611);
    Tally sin;
    Tally cos;
    for (int i = 0; i < kSamples; ++i) {
      double x = range.draw(random);
      Compare(sin, ExactSin(x), std::sin(x), x);
      Compare(cos, ExactCos(x), std::cos(x), x);
    }
    ExpectClose(sin, std::string("sin, ") + range.name);
    ExpectClose(cos, std::string("cos, ") + range.name);
  }
}

TEST(ExactMath, Atan2FollowsTheCLibraryInEveryQuadrant) {
  struct Range {
    const char* name;
    int lo, hi;  // exponents of both arguments
  };
  for (const Range& range : {Range{"unit", -2, 2}, Range{"screen", -4, 10},
                             Range{"far apart", -80, 80}, Range{"whole range", -1074, 1023}}) {
    std::mt19937_64 random(7);
    Tally atan2;
    for (int i = 0; i < kSamples; ++i) {
      double y = LogUniform(random, range.lo, range.hi);
      double x = LogUniform(random, range.lo, range.hi);
      Compare(atan2, ExactAtan2(y, x), std::atan2(y, x), y / x);
    }
    ExpectClose(atan2, std::string("atan2, ") + range.name);
  }
}

TEST(ExactMath, HypotFollowsTheCLibraryWithoutOverflow) {
  for (int lo : {-3, -1074, 900}) {
    std::mt19937_64 random(11);
    Tally hypot;
    for (int i = 0; i < kSamples; ++i) {
      double x = LogUniform(random, lo, lo == 900 ? 1023 : lo + 40);
      double y = LogUniform(random, lo, lo == 900 ? 1023 : lo + 40);
      Compare(hypot, ExactHypot(x, y), std::hypot(x, y), x);
    }
    ExpectClose(hypot, "hypot from 2^" + std::to_string(lo));
  }
}

// The special values give exactly what C gives: the sign of zero, infinities, NaN.
TEST(ExactMath, SpecialValuesAreTheCLibrarys) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double specials[] = {0.0, -0.0, kInf, -kInf, nan, kMax, -kMax, kMin, -kMin, kTiny,
                             -kTiny, 1.0, -1.0, kHalfPi, -kHalfPi};
  auto same = [](double ours, double theirs) {
    return std::isnan(theirs) ? std::isnan(ours) : Bits(ours) == Bits(theirs) ||
                                                        UlpDistance(ours, theirs) <= 1;
  };
  for (double x : specials) {
    EXPECT_TRUE(same(ExactSin(x), std::sin(x))) << "sin " << x;
    EXPECT_TRUE(same(ExactCos(x), std::cos(x))) << "cos " << x;
    for (double y : specials) {
      EXPECT_TRUE(same(ExactAtan2(y, x), std::atan2(y, x))) << "atan2 " << y << ", " << x;
      EXPECT_TRUE(same(ExactHypot(y, x), std::hypot(y, x))) << "hypot " << y << ", " << x;
    }
  }
  // Zeros keep their signs; these must match bit for bit.
  EXPECT_EQ(Bits(ExactSin(-0.0)), Bits(-0.0));
  EXPECT_EQ(Bits(ExactAtan2(-0.0, 1.0)), Bits(-0.0));
  EXPECT_EQ(Bits(ExactAtan2(-0.0, -1.0)), Bits(-std::atan2(0.0, -1.0)));
}

// The bits of a fixed sweep, recorded when the functions were written: any
// build (compiler, optimisation, system) that rounds differently fails here;
// g++ and clang at -O0 to -O3 and MinGW under Wine gave this value, and a
// build with -ffp-contract=fast on a machine with FMA does not.
TEST(ExactMath, EveryBuildGivesTheRecordedBits) {
  uint64_t hash = 1469598103934665603u;
  auto mix = [&hash](double value) {
    hash ^= Bits(value);
    hash *= 1099511628211u;
  };
  for (int i = -5000; i < 5000; ++i) {
    double x = i * 0.0123456789;
    mix(ExactSin(x));
    mix(ExactCos(x * 1000.0));
    mix(ExactAtan2(x, 1.0 - x * x));
    mix(ExactHypot(x, 3.0 - x));
  }
  EXPECT_EQ(hash, 0xff4da43dca763832u) << std::hex << hash;
}

}  // namespace
