// Double-double arithmetic (Dekker's and Knuth's error-free sums and products)
// carries the argument reductions and the final sums, so that little more than
// the last rounding is left. It relies on every product and sum rounding as
// written: the game is built with -ffp-contract=off and without fast-math.
// Polynomials are Taylor series carried past double precision on short ranges.
#include "world/exact_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct Double2 {
  double hi;
  double lo;
};

Double2 TwoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Needs |a| >= |b| (or a == 0).
Double2 FastTwoSum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}

Double2 Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  double c = kSplitter * a;
  double hi = c - (c - a);
  return {hi, a - hi};
}

Double2 TwoProduct(double a, double b) {
  double p = a * b;
  Double2 x = Split(a);
  Double2 y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Double2 Add(Double2 a, Double2 b) {
  Double2 s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + a.lo + b.lo);
}

Double2 Multiply(Double2 a, Double2 b) {
  Double2 p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Double2 Divide(Double2 a, Double2 b) {
  double q = a.hi / b.hi;
  Double2 p = Multiply({q, 0.0}, b);
  return FastTwoSum(q, ((a.hi - p.hi) - p.lo + a.lo) / b.hi);
}

Double2 Negate(Double2 a) { return {-a.hi, -a.lo}; }

constexpr Double2 kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Double2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi/2 in four parts; n times each of the first three is exact for n < 2^20.
constexpr double kHalfPiParts[] = {0x1.921fb544p+0, 0x1.0b4611a6p-34, 0x1.3198a2ep-69,
                                   0x1.b839a252049c1p-104};
constexpr double kMediumLimit = 1.0e6;

// The bits of 2/pi after the point, 32 at a time: enough for the largest double.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
constexpr int kProductWords = 8;  // words of 2/pi that one reduction multiplies

// |x| = quadrant * pi/2 + r, quadrant taken modulo 4.
struct Reduction {
  int quadrant;
  Double2 r;
};

Reduction ReduceMedium(double ax) {
  double n = std::floor(ax * kTwoOverPi + 0.5);
  Double2 r = TwoSum(ax - n * kHalfPiParts[0], -(n * kHalfPiParts[1]));
  r = Add(r, {-(n * kHalfPiParts[2]), -(n * kHalfPiParts[3])});
  return {static_cast<int>(static_cast<int64_t>(n) & 3), r};
}

// The product of the 53-bit mantissa m with kProductWords words of 2/pi from
// word first on, as 32-bit limbs, least significant first.
void MultiplyBits(uint64_t m, int first, uint64_t limbs[kProductWords + 2]) {
  const uint64_t mLow = m & 0xFFFFFFFFu;
  const uint64_t mHigh = m >> 32;
  for (int k = 0; k < kProductWords + 2; ++k) limbs[k] = 0;
  for (int j = 0; j < kProductWords; ++j) {
    const uint64_t word = kTwoOverPiBits[first + j];
    const int at = kProductWords - 1 - j;
    const uint64_t low = mLow * word;
    const uint64_t high = mHigh * word;
    limbs[at] += low & 0xFFFFFFFFu;
    limbs[at + 1] += (low >> 32) + (high & 0xFFFFFFFFu);
    limbs[at + 2] += high >> 32;
  }
  for (int k = 0; k + 1 < kProductWords + 2; ++k) {
    limbs[k + 1] += limbs[k] >> 32;
    limbs[k] &= 0xFFFFFFFFu;
  }
}

// 32 bits of the limbs from bit position p >= 0 on (past the top they are 0).
uint64_t Bits32(const uint64_t* limbs, int p) {
  auto limb = [&](int i) -> uint64_t { return i < kProductWords + 2 ? limbs[i] : 0; };
  int i = p / 32;
  int s = p % 32;
  uint64_t pair = limb(i) | (limb(i + 1) << 32);
  return (pair >> s) & 0xFFFFFFFFu;
}

// Payne and Hanek's reduction for large arguments: x * 2/pi in fixed point,
// using only the words of 2/pi whose products are not whole turns.
Reduction ReduceLarge(double ax) {
  int exponent = 0;
  const double mantissa = std::frexp(ax, &exponent);
  const uint64_t m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  const int e = exponent - 53;  // ax = m * 2^e
  // Word i weighs 2^(-32(i+1)); its product is a multiple of 8 when e - 32(i+1) >= 3.
  const int first = e > 3 ? (e - 3) / 32 : 0;
  uint64_t limbs[kProductWords + 2];
  MultiplyBits(m, first, limbs);
  const int point = 32 * (first + kProductWords) - e;  // bits after the binary point
  int quadrant = static_cast<int>(Bits32(limbs, point) & 3);
  uint32_t chunks[6];  // 192 bits of the fraction, most significant first
  for (int k = 0; k < 6; ++k) chunks[k] = static_cast<uint32_t>(Bits32(limbs, point - 32 * (k + 1)));
  double sign = 1.0;
  if (chunks[0] & 0x80000000u) {  // past half a quadrant: count from the next one
    ++quadrant;
    sign = -1.0;
    uint64_t carry = 1;
    for (int k = 5; k >= 0; --k) {
      uint64_t negated = static_cast<uint64_t>(static_cast<uint32_t>(~chunks[k])) + carry;
      chunks[k] = static_cast<uint32_t>(negated);
      carry = negated >> 32;
    }
  }
  Double2 f = {0.0, 0.0};
  for (int k = 5; k >= 0; --k) f = Add(f, {std::ldexp(static_cast<double>(chunks[k]), -32 * (k + 1)), 0.0});
  Double2 r = Multiply(f, kHalfPi);
  return {quadrant & 3, {sign * r.hi, sign * r.lo}};
}

// sin(hi + lo) for |hi + lo| <= pi/4 and a little more: r - r^3/6 in
// double-double, the smaller terms of the series in plain doubles.
double KernelSin(Double2 r) {
  constexpr Double2 kMinusSixth = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
  constexpr double kTerms[] = {1.0 / 120.0,           -1.0 / 5040.0,
                               1.0 / 362880.0,        -1.0 / 39916800.0,
                               1.0 / 6227020800.0,    -1.0 / 1307674368000.0,
                               1.0 / 355687428096000.0};
  const Double2 z = TwoProduct(r.hi, r.hi);
  const Double2 cube = Multiply(z, {r.hi, 0.0});
  const Double2 third = Multiply(cube, kMinusSixth);
  double p = kTerms[6];
  for (int k = 5; k >= 0; --k) p = kTerms[k] + z.hi * p;
  const Double2 sum = FastTwoSum(r.hi, third.hi);
  return sum.hi + (sum.lo + third.lo + cube.hi * z.hi * p + r.lo * (1.0 - 0.5 * z.hi));
}

// cos(hi + lo) on the same range: 1 - r^2/2 + r^4/24 in double-double.
double KernelCos(Double2 r) {
  constexpr Double2 kTwentyFourth = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
  constexpr double kTerms[] = {-1.0 / 720.0,           1.0 / 40320.0,
                               -1.0 / 3628800.0,       1.0 / 479001600.0,
                               -1.0 / 87178291200.0,   1.0 / 20922789888000.0,
                               -1.0 / 6402373705728000.0};
  const Double2 z = TwoProduct(r.hi, r.hi);
  const Double2 half = FastTwoSum(1.0, -0.5 * z.hi);
  const Double2 square = Multiply(z, z);
  const Double2 fourth = Multiply(square, kTwentyFourth);
  double q = kTerms[6];
  for (int k = 5; k >= 0; --k) q = kTerms[k] + z.hi * q;
  const Double2 sum = FastTwoSum(half.hi, fourth.hi);
  return sum.hi + (sum.lo + half.lo - 0.5 * z.lo + fourth.lo + square.hi * z.hi * q -
                   r.hi * r.lo);
}

Reduction Reduce(double ax) {
  if (ax <= kQuarterPi) return {0, {ax, 0.0}};
  return ax < kMediumLimit ? ReduceMedium(ax) : ReduceLarge(ax);
}

// atan(k/8) for k = 0 .. 8, the centres of the reduction below.
constexpr Double2 kAtanCentres[] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(t) for 0 <= t <= 1 as a double-double: atan(c) + atan((t - c) / (1 + t c))
// with c = k/8 the nearest centre, so the series runs on |u| < 1/16.
Double2 AtanUnit(Double2 t) {
  const int k = static_cast<int>(std::floor(t.hi * 8.0 + 0.5));
  const double c = k / 8.0;
  const Double2 numerator = TwoSum(t.hi - c, t.lo);  // t.hi - c is exact (Sterbenz)
  const Double2 product = TwoProduct(t.hi, c);
  const Double2 denominator = Add({1.0, 0.0}, {product.hi, product.lo + t.lo * c});
  const Double2 u = Divide(numerator, denominator);
  const double z = u.hi * u.hi;
  double p = 1.0 / 17.0;
  for (int n = 15; n >= 3; n -= 2) p = ((n & 2) ? -1.0 : 1.0) / n + z * p;
  // p now sums -1/3 + z/5 - z^2/7 ...; atan(u) = u + u z p.
  return Add(kAtanCentres[k], FastTwoSum(u.hi, u.lo + u.hi * z * p));
}

// atan2 where an argument is zero or infinite, as C defines it.
double AtanEdge(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool left = std::signbit(x);
  double value = 0.0;
  if (std::isinf(ay)) {
    value = std::isinf(ax) ? (left ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi.hi;
  } else if (ay == 0.0) {
    value = left ? kPi.hi : 0.0;
  } else {
    value = ax == 0.0 ? kHalfPi.hi : (left ? kPi.hi : 0.0);
  }
  return std::copysign(value, y);
}

// |y / x| below 2^-60.
double AtanTiny(double y, double x) {
  if (x > 0.0) return y / x;  // atan(q) rounds to q when q is this small
  return std::copysign(kPi.hi, y);
}

}  // namespace

double ExactSin(double x) {
  if (std::isnan(x) || std::isinf(x)) return x - x;
  // Below 2^-26, x^3/6 is under half an ulp of x: sin rounds to x (and keeps -0).
  if (std::fabs(x) < 0x1p-26) return x;
  if (std::fabs(x) <= kQuarterPi) return KernelSin({x, 0.0});
  const Reduction reduced = Reduce(std::fabs(x));
  double value = 0.0;
  switch (reduced.quadrant) {
    case 0: value = KernelSin(reduced.r); break;
    case 1: value = KernelCos(reduced.r); break;
    case 2: value = -KernelSin(reduced.r); break;
    default: value = -KernelCos(reduced.r); break;
  }
  return x < 0.0 ? -value : value;
}

double ExactCos(double x) {
  if (std::isnan(x) || std::isinf(x)) return x - x;
  const Reduction reduced = Reduce(std::fabs(x));
  switch (reduced.quadrant) {
    case 0: return KernelCos(reduced.r);
    case 1: return -KernelSin(reduced.r);
    case 2: return -KernelCos(reduced.r);
    default: return KernelSin(reduced.r);
  }
}

double ExactAtan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (std::isinf(ax) || std::isinf(ay) || ax == 0.0 || ay == 0.0) return AtanEdge(y, x);
  int ex = 0;
  int ey = 0;
  std::frexp(ax, &ex);
  std::frexp(ay, &ey);
  if (ey - ex < -60) return AtanTiny(y, x);
  if (ey - ex > 60) return std::copysign(kHalfPi.hi, y);
  // Scaled so the larger is near 1; exact, since the ratio is at least 2^-61.
  const int scale = ex > ey ? ex : ey;
  const double sx = std::ldexp(ax, -scale);
  const double sy = std::ldexp(ay, -scale);
  const bool steep = sy > sx;
  Double2 angle = steep ? AtanUnit(Divide({sx, 0.0}, {sy, 0.0}))
                        : AtanUnit(Divide({sy, 0.0}, {sx, 0.0}));
  if (steep) angle = Add(kHalfPi, Negate(angle));
  if (x < 0.0) angle = Add(kPi, Negate(angle));
  const double value = angle.hi + angle.lo;
  return y < 0.0 ? -value : value;
}

double ExactHypot(double x, double y) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (std::isinf(ax) || std::isinf(ay)) return std::numeric_limits<double>::infinity();
  if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
  const double big = ax > ay ? ax : ay;
  const double small = ax > ay ? ay : ax;
  if (small == 0.0) return big;
  int eb = 0;
  int es = 0;
  std::frexp(big, &eb);
  std::frexp(small, &es);
  if (eb - es > 60) return big;  // the square of small is below half an ulp
  // Scaled near 1, the squares neither overflow nor underflow.
  const double b = std::ldexp(big, -eb);
  const double s = std::ldexp(small, -eb);
  const Double2 sum = Add(TwoProduct(b, b), TwoProduct(s, s));
  const double root = std::sqrt(sum.hi);
  const Double2 square = TwoProduct(root, root);
  const double correction = ((sum.hi - square.hi) - square.lo + sum.lo) / (2.0 * root);
  return std::ldexp(root + correction, eb);
}
