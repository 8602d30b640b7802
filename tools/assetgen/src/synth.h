// A small synthesiser: oscillators, envelopes, noise, filters, a reverb and the
// instruments the music is played on. Everything is deterministic: noise comes
// from a seeded generator and nothing reads the clock.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "sounds.h"

namespace assetgen {

constexpr double kTwoPi = 6.283185307179586;

double MidiToHz(double note);

// Oscillator waveforms at a phase in cycles [0, 1); dt is the phase step per sample,
// used by the band-limited saw and square.
double Sine(double phase);
double Triangle(double phase);
double Saw(double phase, double dt);
double Square(double phase, double dt, double width = 0.5);

// A phase accumulator with an oscillator shape.
struct Osc {
  double phase = 0;
  double Step(double hz) {
    const double dt = hz / kSampleRate;
    phase += dt;
    phase -= std::floor(phase);
    return dt;
  }
};

// White noise from a 32-bit xorshift.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
 private:
  uint32_t state_;
};

// Topology-preserving state-variable filter; call Process once per sample.
class Svf {
 public:
  void Process(double x, double cutoffHz, double resonance);
  double low = 0, band = 0, high = 0;
 private:
  double ic1_ = 0, ic2_ = 0;
};

class OnePole {
 public:
  double LowPass(double x, double cutoffHz);
  double HighPass(double x, double cutoffHz) { return x - LowPass(x, cutoffHz); }
 private:
  double z_ = 0;
};

// Envelope shapes over time t in seconds.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);
double Decay(double t, double attack, double tau);  // quick rise then exponential fall

// A stereo reverb (parallel combs and series all-passes per side). Run it over a
// loop twice and keep the second pass: the tail then wraps round the loop.
class Reverb {
 public:
  explicit Reverb(double size, double damping);
  void Process(double inL, double inR, double* outL, double* outR);
 private:
  struct Line {
    std::vector<double> buffer;
    size_t pos = 0;
    double filter = 0;
  };
  std::vector<Line> combsL_, combsR_, allL_, allR_;
  double feedback_, damping_;
};

// The instruments of the music. Each renders one note into a mono buffer of the
// given length in samples (the note's tail included); velocity 0..1.
enum class Instrument {
  kPad, kPluck, kBell, kLead, kSoftLead, kBass, kSubBass, kStrings, kPiano, kChoir, kArp,
  kKick, kSnare, kHat, kOpenHat, kClap, kTom, kCrash,
};
std::vector<float> RenderNote(Instrument instrument, double midi, double velocity,
                              double holdSeconds, uint32_t seed);

}  // namespace assetgen
