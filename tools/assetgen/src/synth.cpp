// The synthesiser's building blocks and its instruments.
#include "synth.h"

#include <algorithm>

namespace assetgen {

// Note 69 is 440 Hz and twelve notes double it, so note 72 is about 523.25 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Sine(double phase) { return std::sin(kTwoPi * phase); }

// The triangle peaks at 1 at phase 0, is 0 at 0.25 and falls to -1 at 0.5.
double Triangle(double phase) { return 4.0 * std::fabs(phase - 0.5) - 1.0; }

namespace {

// Polynomial band-limited step: removes most aliasing of the hard edges.
double PolyBlep(double t, double dt) {
  // The correction is non-zero only within one phase step of a wrap. For example, with dt = 0.01
  // and phase 0.005, t becomes 0.5 and the result is -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// The naive ramp runs from -1 to 1, and the step correction rounds its drop at the wrap.
double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double Square(double phase, double dt, double width) {
  // The square is high while phase < width, with edges at phase 0 and at width.
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  // This moves the falling edge at width to 0 in shifted, so the same correction fits it. With
  // width 0.25, phase 0.3 becomes 0.05.
  double shifted = phase + 1.0 - width;
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, dt);
  return v;
}

void Svf::Process(double x, double cutoffHz, double resonance) {
  // The cutoff is capped at 19845 Hz, below Nyquist, where tan would blow up.
  const double g = std::tan(3.141592653589793 * std::min(cutoffHz, kSampleRate * 0.45) / kSampleRate);
  // A resonance of 0 gives k = 2, the most damped. The clamp at 0.98 keeps k at 0.04 or more, so
  // the filter never self-oscillates without limit.
  const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
  const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Trapezoidal integrator update: each state becomes twice the new output minus its old value.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low = v2;
  band = v1;
  high = x - k * v1 - v2;
}

double OnePole::LowPass(double x, double cutoffHz) {
  // For example, 7000 Hz gives a ≈ 0.631. HighPass shares z_ with LowPass, so one OnePole must
  // serve only one of them.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  z_ += a * (x - z_);
  return z_;
}

// attack, decay and release must be positive. Release falls linearly from wherever the envelope
// stood at length. A 0.1 s note with a 0.45 s attack releases from 0.22.
double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < length) return held(t);
  const double r = t - length;
  if (r >= release) return 0.0;
  return held(length) * (1.0 - r / release);
}

double Decay(double t, double attack, double tau) {
  if (t < attack) return t / attack;
  // The level falls to about 0.368 at attack + tau.
  return std::exp(-(t - attack) / tau);
}

// A size from 0 to 1 gives a comb feedback from 0.7 to 0.98. The scale is 1 at 44100 Hz.
Reverb::Reverb(double size, double damping) : feedback_(0.7 + 0.28 * size), damping_(damping) {
  // Freeverb's tunings, the right side spread by 23 samples.
  const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int alls[4] = {556, 441, 341, 225};
  const double scale = kSampleRate / 44100.0;
  for (int c : combs) {
    combsL_.push_back({std::vector<double>(static_cast<size_t>(c * scale), 0.0)});
    combsR_.push_back({std::vector<double>(static_cast<size_t>((c + 23) * scale), 0.0)});
  }
  for (int a : alls) {
    allL_.push_back({std::vector<double>(static_cast<size_t>(a * scale), 0.0)});
    allR_.push_back({std::vector<double>(static_cast<size_t>((a + 23) * scale), 0.0)});
  }
}

void Reverb::Process(double inL, double inR, double* outL, double* outR) {
  // Both sides get the same mono input, so the stereo comes only from the different line lengths.
  const double input = (inL + inR) * 0.015;
  auto side = [&](std::vector<Line>& combs, std::vector<Line>& alls) {
    double out = 0;
    for (Line& l : combs) {
      const double y = l.buffer[l.pos];
      // A one-pole low-pass in each comb's feedback: more damping darkens the tail.
      l.filter = y * (1 - damping_) + l.filter * damping_;
      l.buffer[l.pos] = input + l.filter * feedback_;
      l.pos = (l.pos + 1) % l.buffer.size();
      out += y;
    }
    for (Line& l : alls) {
      const double b = l.buffer[l.pos];
      // A fixed all-pass gain of 0.5 spreads the echoes without colouring the level.
      l.buffer[l.pos] = out + b * 0.5;
      l.pos = (l.pos + 1) % l.buffer.size();
      out = b - out;
    }
    return out;
  };
  *outL = side(combsL_, allL_);
  *outR = side(combsR_, allR_);
}

namespace {

// Step the oscillator, then read its shape: one call per oscillator and sample.
double SawAt(Osc& o, double hz) {
  const double dt = o.Step(hz);
  return Saw(o.phase, dt);
}
double SquareAt(Osc& o, double hz, double width = 0.5) {
  const double dt = o.Step(hz);
  return Square(o.phase, dt, width);
}

}  // namespace

// The buffer holds the hold time plus the instrument's release plus one sample, so 0.5 s on the
// piano gives 44101 samples. Instruments not listed use a 0.1 s tail.
std::vector<float> RenderNote(Instrument instrument, double midi, double velocity,
                              double holdSeconds, uint32_t seed) {
  double release = 0.1;
  switch (instrument) {
    case Instrument::kPad: release = 1.2; break;
    case Instrument::kStrings: release = 0.6; break;
    case Instrument::kChoir: release = 0.8; break;
    case Instrument::kBell: release = 1.6; break;
    case Instrument::kPiano: release = 0.5; break;
    case Instrument::kSoftLead: release = 0.25; break;
    case Instrument::kLead: release = 0.15; break;
    case Instrument::kCrash: release = 1.4; break;
    case Instrument::kOpenHat: release = 0.25; break;
    default: break;
  }
  const size_t n = static_cast<size_t>((holdSeconds + release) * kSampleRate) + 1;
  std::vector<float> out(n, 0.0f);
  const double hz = MidiToHz(midi);
  // The multiply wraps in 32 bits and spreads neighbouring seeds to unrelated noise streams.
  Noise noise(seed * 2654435761u + 17);
  Svf svf, svf2;
  OnePole hp;
  Osc o1, o2, o3, o4, o5;
  // Staggered start phases stop the detuned oscillators from starting on one shared edge.
  o2.phase = 0.31;
  o3.phase = 0.67;
  o4.phase = 0.13;
  o5.phase = 0.89;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0;
    switch (instrument) {
      case Instrument::kPad: {
        double s = 0;
        s += SawAt(o1, hz * 0.996);
        s += SawAt(o2, hz * 1.004);
        s += SawAt(o3, hz * 0.5);
        // The cutoff sways between 400 and 1400 Hz over about 7.9 s.
        svf.Process(s, 900 + 500 * std::sin(t * 0.8), 0.2);
        v = svf.low * 0.3 * Adsr(t, holdSeconds, 0.45, 0.6, 0.8, release);
        break;
      }
      case Instrument::kStrings: {
        double s = 0;
        const double vib = 1.0 + 0.003 * std::sin(kTwoPi * 5.2 * t);
        s += SawAt(o1, hz * 0.997 * vib);
        s += SawAt(o2, hz * 1.003 * vib);
        s += SawAt(o3, hz * 1.007 * vib);
        s += SawAt(o4, hz * 0.993 * vib);
        svf.Process(s, 2600, 0.1);
        v = svf.low * 0.22 * Adsr(t, holdSeconds, 0.18, 0.3, 0.85, release);
        break;
      }
      case Instrument::kChoir: {
        const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 4.6 * t);
        double s = SawAt(o1, hz * vib) + SawAt(o2, hz * 1.005 * vib);
        // Two resonant band-passes at 750 and 1150 Hz shape the formants.
        svf.Process(s, 750, 0.75);
        svf2.Process(s, 1150, 0.75);
        v = (svf.band + svf2.band * 0.6) * 0.18 * Adsr(t, holdSeconds, 0.3, 0.4, 0.9, release);
        break;
      }
      case Instrument::kPluck: {
        double s = SawAt(o1, hz) * 0.6 + SquareAt(o2, hz * 1.002, 0.3) * 0.4;
        svf.Process(s, 400 + 4000 * std::exp(-t / 0.08), 0.25);
        // No ADSR here: the pluck decays on its own and fades linearly over the release after the
        // hold.
        v = svf.low * 0.5 * Decay(t, 0.002, 0.28) * (t < holdSeconds ? 1.0 : std::max(0.0, 1 - (t - holdSeconds) / release));
        break;
      }
      case Instrument::kArp: {
        double s = SquareAt(o1, hz, 0.25);
        svf.Process(s, 1800 + 3000 * std::exp(-t / 0.05), 0.2);
        // The arp ignores holdSeconds, and its short decay dies within the 0.1 s tail.
        v = svf.low * 0.35 * Decay(t, 0.002, 0.12);
        break;
      }
      case Instrument::kBell: {
        o2.Step(hz * 3.5);
        // The modulation index falls from 2.5 with a 0.4 s constant, so the bell mellows as it
        // rings.
        const double index = 2.5 * std::exp(-t / 0.4);
        o1.Step(hz);
        v = std::sin(kTwoPi * o1.phase + index * Sine(o2.phase)) * 0.45 * Decay(t, 0.002, 0.9);
        break;
      }
      case Instrument::kPiano: {
        const double amp = Decay(t, 0.003, 0.9) * (t < holdSeconds ? 1.0 : std::max(0.0, 1 - (t - holdSeconds) / release));
        o1.Step(hz);
        o2.Step(hz * 2.002);
        o3.Step(hz * 3.005);
        o4.Step(hz * 4.01);
        v = (Sine(o1.phase) + 0.5 * Sine(o2.phase) * std::exp(-t / 0.5) +
             0.25 * Sine(o3.phase) * std::exp(-t / 0.3) + 0.12 * Sine(o4.phase) * std::exp(-t / 0.2)) *
            0.3 * amp;
        // A 10 ms fading noise burst acts as the hammer.
        if (t < 0.01) v += noise.Next() * 0.05 * (1 - t / 0.01);
        break;
      }
      case Instrument::kLead: {
        // The vibrato comes in only after 0.18 s, so the attack stays steady.
        const double vib = 1.0 + (t > 0.18 ? 0.006 * std::sin(kTwoPi * 5.5 * t) : 0.0);
        double s = SawAt(o1, hz * vib) * 0.55 + SquareAt(o2, hz * 1.004 * vib) * 0.45;
        svf.Process(s, 2400 + 1500 * std::exp(-t / 0.1), 0.2);
        v = svf.low * 0.32 * Adsr(t, holdSeconds, 0.01, 0.2, 0.75, release);
        break;
      }
      case Instrument::kSoftLead: {
        const double vib = 1.0 + (t > 0.25 ? 0.005 * std::sin(kTwoPi * 5.0 * t) : 0.0);
        o1.Step(hz * vib);
        v = (Triangle(o1.phase) * 0.6 + Sine(o1.phase) * 0.4 + noise.Next() * 0.02) * 0.4 *
            Adsr(t, holdSeconds, 0.06, 0.2, 0.85, release);
        break;
      }
      case Instrument::kBass: {
        double s = SawAt(o1, hz) * 0.7 + SquareAt(o2, hz * 0.5) * 0.3;
        svf.Process(s, 220 + 900 * std::exp(-t / 0.07), 0.3);
        // The ADSR releases in 0.06 s, inside the 0.1 s buffer tail.
        v = svf.low * 0.6 * Adsr(t, holdSeconds, 0.004, 0.15, 0.7, 0.06);
        break;
      }
      case Instrument::kSubBass: {
        o1.Step(hz);
        v = (Sine(o1.phase) * 0.8 + Triangle(o1.phase) * 0.2) * 0.55 * Adsr(t, holdSeconds, 0.01, 0.2, 0.8, 0.1);
        break;
      }
      case Instrument::kKick: {
        // The kick starts at 155 Hz and falls towards 45 Hz with a 35 ms constant.
        const double f = 45 + 110 * std::exp(-t / 0.035);
        o1.Step(f);
        v = Sine(o1.phase) * 0.9 * Decay(t, 0.001, 0.22) + (t < 0.004 ? noise.Next() * 0.3 : 0.0);
        break;
      }
      case Instrument::kSnare: {
        o1.Step(185 * (1 + 0.3 * std::exp(-t / 0.02)));
        svf.Process(noise.Next(), 2200, 0.2);
        v = (Sine(o1.phase) * 0.4 * Decay(t, 0.001, 0.05) + svf.band * 0.9 * Decay(t, 0.001, 0.12)) * 0.8;
        break;
      }
      case Instrument::kClap: {
        svf.Process(noise.Next(), 1400, 0.3);
        // In the first 30 ms, each 10 ms slot is full for 4 ms and 0.3 after, giving three claps.
        const double bursts = (t < 0.03) ? (std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.3) : 1.0;
        v = svf.band * 1.2 * bursts * Decay(t, 0.001, 0.1);
        break;
      }
      case Instrument::kHat: {
        v = hp.HighPass(noise.Next(), 7000) * 0.45 * Decay(t, 0.001, 0.035);
        break;
      }
      case Instrument::kOpenHat: {
        v = hp.HighPass(noise.Next(), 6500) * 0.35 * Decay(t, 0.001, 0.18);
        break;
      }
      case Instrument::kTom: {
        o1.Step(hz * (1 + 0.5 * std::exp(-t / 0.03)));
        v = Sine(o1.phase) * 0.7 * Decay(t, 0.001, 0.25);
        break;
      }
      case Instrument::kCrash: {
        v = hp.HighPass(noise.Next(), 3500) * 0.35 * Decay(t, 0.002, 0.7);
        break;
      }
    }
    // Velocity scales the whole note linearly.
    out[i] = static_cast<float>(v * velocity);
  }
  return out;
}

}  // namespace assetgen
