// The sound effects of dat/se, one recipe each, built from the synthesiser's parts:
// sweeps, noise through filters, FM bells and thumps.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sounds.h"
#include "synth.h"

namespace assetgen {

namespace {

using Samples = std::vector<float>;

// Renders seconds of sound from a per-sample function of time.
Samples Render(double seconds, const std::function<double(double t)>& f) {
  // The sample count is truncated, so 0.09 s gives 3969 samples. f is called once per sample in
  // rising order, which the stateful recipe lambdas below rely on, since their oscillators,
  // filters and noise advance on each call.
  Samples out(static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(double(i) / kSampleRate));
  return out;
}

// Mixes src into dst from sample at·kSampleRate on, growing dst with zeros when src runs past its
// end, so mixing into an empty buffer works. For example, at = 0.07 places src at sample 3087.
void MixInto(Samples& dst, const Samples& src, double at, double gain) {
  const size_t offset = static_cast<size_t>(at * kSampleRate);
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

// Exponential glide from f0 to f1 over the length.
double Glide(double f0, double f1, double t, double length) {
  // Both frequencies must be positive for the ratio's power. Past the length the clamp holds f1.
  // Halfway through a 1500 to 520 Hz glide this gives 1500·√(520/1500) ≈ 883 Hz.
  return f0 * std::pow(f1 / f0, std::clamp(t / length, 0.0, 1.0));
}

// A tone whose pitch glides, shaped by an envelope; shape 0 sine, 1 square, 2 saw, 3 triangle.
Samples Tone(double seconds, double f0, double f1, int shape, double attack, double tau) {
  Osc o;
  return Render(seconds, [=](double t) mutable {
    const double dt = o.Step(Glide(f0, f1, t, seconds));
    // Any shape other than 0, 1 or 2 falls through to the triangle.
    double v = shape == 0 ? Sine(o.phase) : shape == 1 ? Square(o.phase, dt) : shape == 2 ? Saw(o.phase, dt) : Triangle(o.phase);
    return v * Decay(t, attack, tau);
  });
}

// Noise through a band-pass whose centre glides.
Samples NoiseSweep(double seconds, double f0, double f1, double q, double attack, double tau,
                   uint32_t seed) {
  Noise n(seed);
  Svf f;
  return Render(seconds, [=](double t) mutable {
    // The band-pass output is doubled to make up for the level the filter removes.
    f.Process(n.Next(), Glide(f0, f1, t, seconds), q);
    return f.band * Decay(t, attack, tau) * 2.0;
  });
}

// A low resonance of 0.1 gives a well-damped low-pass, and 1.5 is its make-up gain.
Samples LowNoise(double seconds, double cutoff, double attack, double tau, uint32_t seed) {
  Noise n(seed);
  Svf f;
  return Render(seconds, [=](double t) mutable {
    f.Process(n.Next(), cutoff, 0.1);
    return f.low * Decay(t, attack, tau) * 1.5;
  });
}

Samples Thump(double seconds, double f0, double f1, double tau) {
  Osc o;
  return Render(seconds, [=](double t) mutable {
    // The pitch falls from f0 towards f1 with a 40 ms time constant, so for 160 to 40 Hz it is
    // about 84 Hz at t = 0.04 s. The attack is fixed at 1 ms.
    o.Step(f1 + (f0 - f1) * std::exp(-t / 0.04));
    return Sine(o.phase) * Decay(t, 0.001, tau);
  });
}

// Frequency modulation: the modulator runs at hz·ratio. Its depth index decays with tau/2, twice
// as fast as the amplitude, so the tone loses brightness before it fades.
Samples Bell(double seconds, double hz, double ratio, double index, double tau) {
  Osc c, m;
  return Render(seconds, [=](double t) mutable {
    c.Step(hz);
    m.Step(hz * ratio);
    return std::sin(kTwoPi * c.phase + index * std::exp(-t / (tau * 0.5)) * Sine(m.phase)) *
           Decay(t, 0.002, tau);
  });
}

// Notes start step seconds apart, last noteLength each and overlap when step is shorter. For it1up
// the last of five starts at 0.28 s and ends at 0.73 s. Shape 4 picks Bell, any other shape goes
// to Tone, and an empty list gives an empty buffer.
Samples Arpeggio(const std::vector<double>& midis, double step, double noteLength, int shape) {
  Samples out;
  for (size_t i = 0; i < midis.size(); ++i) {
    const double hz = MidiToHz(midis[i]);
    MixInto(out, shape == 4 ? Bell(noteLength, hz, 2.0, 1.5, noteLength * 0.4)
                            : Tone(noteLength, hz, hz, shape, 0.002, noteLength * 0.35),
            i * step, 0.6);
  }
  return out;
}

// A rising, shimmering charge-up that reaches full on `full` seconds and holds.
Samples ChargeUp(double seconds, double full, double f0, double f1, double shimmer, uint32_t seed) {
  Osc a, b, lfo;
  Noise n(seed);
  Svf f;
  return Render(seconds, [=](double t) mutable {
    // Glide clamps at `full`, so the pitch holds f1 from then on.
    const double hz = Glide(f0, f1, t, full);
    const double dta = a.Step(hz);
    // The +3 Hz keeps b just off a fifth above a, so the two beat.
    b.Step(hz * 1.5 + 3);
    // The LFO speeds up from 8 to 28 Hz as the charge builds.
    lfo.Step(8 + 20 * std::min(1.0, t / full));
    f.Process(n.Next(), hz * 4, 0.5);
    // The level starts at 0.3 and reaches 1 at 0.7·full, then falls linearly to 0 over the last
    // 0.3 s. For 1.8 s with full 1.0 it is at 1 from 0.7 to 1.5 s.
    const double level = std::min(1.0, 0.3 + t / full) * (t > seconds - 0.3 ? (seconds - t) / 0.3 : 1.0);
    return (Saw(a.phase, dta) * 0.25 + Sine(b.phase) * 0.35 + f.band * shimmer) *
           (0.75 + 0.25 * Sine(lfo.phase)) * level;
  });
}

// The render function is stored, not run, so each recipe runs only when the job is taken. The jobs
// keep the order of these calls.
void Add(std::vector<EffectJob>& jobs, const char* name, double peakDb, std::function<Samples()> render) {
  jobs.push_back({std::string("se/") + name + ".wav", std::move(render), peakDb});
}

}  // namespace

// Every recipe gets its own noise seed, so each effect is reproducible.
std::vector<EffectJob> EffectJobs() {
  std::vector<EffectJob> jobs;
  // The characters.
  Add(jobs, "bexa_shot", -3, [] {
    // A square sweeping down from 1500 to 520 Hz, with a 30 ms noise click on its onset.
    Samples s = Tone(0.09, 1500, 520, 1, 0.001, 0.035);
    MixInto(s, NoiseSweep(0.03, 6000, 3000, 0.3, 0.001, 0.01, 1), 0, 0.4);
    return s;
  });
  Add(jobs, "bexa_t_shot", -1, [] {
    Samples s = NoiseSweep(0.9, 250, 3500, 0.4, 0.03, 0.35, 2);
    MixInto(s, Tone(0.9, 110, 55, 2, 0.01, 0.35), 0, 0.5);
    // Its 160 Hz falling thump gives the low punch under the noise swell and the saw drop.
    MixInto(s, Thump(0.6, 160, 40, 0.25), 0, 0.9);
    return s;
  });
  Add(jobs, "ch_death", -1, [] {
    Samples s = Tone(0.8, 900, 70, 1, 0.001, 0.3);
    MixInto(s, LowNoise(0.7, 1800, 0.001, 0.2, 3), 0, 0.8);
    MixInto(s, Thump(0.5, 140, 45, 0.2), 0, 0.8);
    return s;
  });
  // The notes are MIDI 72 to 88, about 523 to 1319 Hz, played as bells.
  Add(jobs, "it1up", -2, [] { return Arpeggio({72, 76, 79, 84, 88}, 0.07, 0.45, 4); });
  Add(jobs, "ch_pup", -3, [] {
    Samples s = Tone(0.3, 400, 1600, 3, 0.005, 0.12);
    MixInto(s, Bell(0.3, 2093, 3.0, 1.0, 0.1), 0.12, 0.5);
    return s;
  });
  Add(jobs, "ch_pdown", -3, [] { return Tone(0.35, 1200, 220, 3, 0.005, 0.14); });
  Add(jobs, "bexa_charge", -4, [] { return ChargeUp(1.8, 1.0, 180, 620, 0.3, 4); });
  Add(jobs, "kolva_charge", -4, [] {
    // The rattles start at 0.05 s and then every 0.13 s, the last at 1.48 s ending at 1.60 s,
    // inside the 1.8 s charge. i % 5 cycles five pitches from 1800 to 2348 Hz.
    Samples s = ChargeUp(1.8, 1.0, 120, 420, 0.15, 5);
    // Chain links rattle as the charge builds.
    for (int i = 0; i < 12; ++i)
      MixInto(s, Bell(0.12, 1800 + 137.0 * (i % 5), 1.41, 2.0, 0.03), 0.05 + i * 0.13, 0.3);
    return s;
  });
  Add(jobs, "kolva_t_shot", -1, [] {
    Samples s = Bell(0.6, 420, 2.76, 4.0, 0.18);
    MixInto(s, NoiseSweep(0.5, 2500, 600, 0.3, 0.01, 0.15, 6), 0.02, 0.6);
    MixInto(s, Thump(0.3, 200, 70, 0.1), 0, 0.6);
    return s;
  });
  // Items and enemies.
  Add(jobs, "itpup", -4, [] { return Arpeggio({79, 86}, 0.06, 0.15, 1); });
  Add(jobs, "itsup", -4, [] {
    Samples s = NoiseSweep(0.35, 500, 5000, 0.5, 0.02, 0.12, 7);
    MixInto(s, Tone(0.3, 600, 1800, 3, 0.01, 0.1), 0, 0.5);
    return s;
  });
  Add(jobs, "e_death1", -2, [] {
    Samples s = LowNoise(0.45, 2500, 0.001, 0.12, 8);
    MixInto(s, Thump(0.35, 180, 50, 0.12), 0, 0.8);
    MixInto(s, Tone(0.2, 900, 300, 1, 0.001, 0.05), 0, 0.2);
    return s;
  });
  Add(jobs, "bdamage", -8, [] {
    Samples s = Tone(0.05, 1100, 700, 1, 0.0005, 0.012);
    MixInto(s, NoiseSweep(0.04, 3000, 2000, 0.3, 0.0005, 0.01, 9), 0, 0.5);
    return s;
  });
  Add(jobs, "b_death", -1, [] {
    Samples s = LowNoise(2.2, 1200, 0.005, 0.6, 10);
    for (int i = 0; i < 5; ++i) {
      // The bursts land at 0, 0.17, 0.24, 0.41 and 0.48 s, and the thumps at every 0.15 s up to
      // 0.6 s.
      MixInto(s, LowNoise(0.6, 3000, 0.001, 0.15, 11 + i), 0.12 * i + 0.05 * (i % 2), 0.7);
      MixInto(s, Thump(0.6, 160, 40, 0.2), 0.15 * i, 0.7);
    }
    return s;
  });
  // Front end.
  Add(jobs, "decide", -4, [] {
    Samples s = Bell(0.35, 1318.5, 2.0, 1.2, 0.12);
    MixInto(s, Bell(0.3, 1975.5, 2.0, 1.0, 0.1), 0.06, 0.8);
    return s;
  });
  Add(jobs, "cursor", -7, [] { return Tone(0.05, 1800, 1700, 3, 0.001, 0.015); });
  Add(jobs, "paper", -6, [] {
    Samples s = NoiseSweep(0.25, 1500, 5000, 0.2, 0.04, 0.07, 12);
    MixInto(s, NoiseSweep(0.1, 3000, 2000, 0.3, 0.005, 0.02, 13), 0.12, 0.5);
    return s;
  });
  // The field.
  Add(jobs, "kabe", -2, [] {
    Samples s = LowNoise(0.6, 1800, 0.001, 0.15, 14);
    // The generator's values lie in [-1, 1), so each grain is jittered by up to ±0.02 s.
    Noise grains(15);
    for (int i = 0; i < 9; ++i) {
      const double at = 0.03 + i * 0.045 + 0.02 * grains.Next();
      // The grains start 300 Hz apart, from 1500 to 3900 Hz, and each sweeps down to 900 Hz.
      MixInto(s, NoiseSweep(0.08, 1500 + 300 * i, 900, 0.4, 0.001, 0.02, 16 + i), std::max(0.0, at), 0.6);
    }
    MixInto(s, Thump(0.3, 140, 60, 0.1), 0, 0.7);
    return s;
  });
  Add(jobs, "k_dam", -6, [] {
    Samples s = Thump(0.09, 300, 160, 0.025);
    MixInto(s, NoiseSweep(0.05, 1200, 800, 0.3, 0.0005, 0.012, 17), 0, 0.6);
    return s;
  });
  Add(jobs, "goro", -3, [] {
    Noise n(18);
    Svf f;
    Osc wobble;
    // The filter, noise and LFO are copied into the mutable lambda and keep their state there
    // between samples.
    return Render(2.2, [=](double t) mutable {
      wobble.Step(7);
      f.Process(n.Next(), 160 + 60 * Sine(wobble.phase), 0.3);
      // The level rises from 0.4 to full by 0.06 s, and from 1.7 s falls linearly to 0 at 2.2 s.
      return f.low * 3.0 * std::min(1.0, 0.4 + t / 0.1) * (t > 1.7 ? (2.2 - t) / 0.5 : 1.0);
    });
  });
  Add(jobs, "don", -1, [] {
    Samples s = Thump(0.7, 120, 35, 0.25);
    MixInto(s, LowNoise(0.5, 600, 0.001, 0.12, 19), 0, 0.8);
    return s;
  });
  // The bosses' attacks, by the name of each.
  Add(jobs, "b1s", -4, [] {
    Samples s = Tone(0.15, 900, 400, 0, 0.001, 0.05);
    MixInto(s, NoiseSweep(0.12, 4000, 1500, 0.3, 0.001, 0.03, 20), 0, 0.4);
    return s;
  });
  Add(jobs, "b1ks", -3, [] {
    Noise n(21);
    Svf f;
    Osc lfo;
    return Render(0.55, [=](double t) mutable {
      lfo.Step(14);
      // The centre swings between 700 and 3200 Hz at 14 Hz. The swing shrinks linearly to nothing
      // at 0.55 s.
      f.Process(n.Next(), 700 + 2500 * (0.5 + 0.5 * Sine(lfo.phase)) * (1 - t / 0.55), 0.6);
      return f.band * 2.0 * Decay(t, 0.02, 0.2);
    });
  });
  Add(jobs, "b1yl", -3, [] {
    Samples s;
    // Eight bells rise from 1600 to 2860 Hz, 30 ms apart, and the buffer grows to 0.46 s.
    for (int i = 0; i < 8; ++i) MixInto(s, Bell(0.25, 1600 + 180.0 * i, 3.1, 1.5, 0.06), i * 0.03, 0.5);
    return s;
  });
  Add(jobs, "b2nss", -3, [] {
    Samples s;
    for (int i = 0; i < 3; ++i) MixInto(s, Tone(0.1, 1000 - 100.0 * i, 500, 1, 0.001, 0.03), i * 0.06, 0.7);
    MixInto(s, NoiseSweep(0.25, 3000, 1200, 0.3, 0.001, 0.06, 22), 0, 0.4);
    return s;
  });
  Add(jobs, "b2nsl", -3, [] {
    Samples s;
    // i % 3 gives MIDI 76, 81 and 86, played twice over.
    for (int i = 0; i < 6; ++i) MixInto(s, Bell(0.5, MidiToHz(76 + (i % 3) * 5), 2.0, 1.2, 0.2), i * 0.07, 0.5);
    MixInto(s, NoiseSweep(0.8, 800, 4000, 0.5, 0.1, 0.3, 23), 0, 0.4);
    return s;
  });
  Add(jobs, "b3nnl", -2, [] {
    Samples s = ChargeUp(0.6, 0.5, 200, 900, 0.4, 24);
    Osc a, b;
    Samples beam = Render(0.9, [=](double t) mutable {
      const double dt = a.Step(110);
      // At 221 Hz, b sits 1 Hz off the octave of a, so the two beat once a second.
      b.Step(221);
      return (Saw(a.phase, dt) * 0.4 + Sine(b.phase) * 0.4) * Decay(t, 0.01, 0.4);
    });
    // The beam starts at 0.5 s, over the charge's last 0.1 s, and the effect ends at 1.4 s.
    MixInto(s, beam, 0.5, 0.9);
    return s;
  });
  Add(jobs, "b3nns1", -4, [] {
    Samples s;
    for (int i = 0; i < 10; ++i) MixInto(s, Tone(0.08, 1400 + 60.0 * i, 1200 + 60.0 * i, 3, 0.001, 0.02), i * 0.033, 0.6);
    return s;
  });
  Add(jobs, "b3nns2", -3, [] {
    Samples s = NoiseSweep(0.6, 4000, 300, 0.4, 0.01, 0.2, 25);
    MixInto(s, Tone(0.5, 1200, 200, 0, 0.005, 0.2), 0, 0.5);
    return s;
  });
  Add(jobs, "b4nhu", -8, [] {
    Osc o, lfo;
    return Render(0.8, [=](double t) mutable {
      lfo.Step(9);
      // The pitch is 600 ± 180 Hz at 9 Hz and rises by 300 Hz each second.
      o.Step(600 + 180 * Sine(lfo.phase) + 300 * t);
      return Sine(o.phase) * 0.8 * std::min(1.0, t / 0.05) * (t > 0.6 ? (0.8 - t) / 0.2 : 1.0);
    });
  });
  Add(jobs, "b4nhl1", -4, [] {
    Samples s;
    for (int i = 0; i < 3; ++i) MixInto(s, Bell(0.2, 1200, 1.5, 2.0, 0.05), i * 0.07, 0.7);
    return s;
  });
  Add(jobs, "b4nhl2", -2, [] {
    Osc a, b;
    Noise n(26);
    return Render(0.7, [=](double t) mutable {
      // The square falls from 900 to 160 Hz in 0.15 s, then holds.
      const double dt = a.Step(Glide(900, 160, t, 0.15));
      b.Step(80);
      return (Square(a.phase, dt) * 0.3 + Sine(b.phase) * 0.5 + n.Next() * 0.15) * Decay(t, 0.002, 0.25);
    });
  });
  Add(jobs, "b5hsb", -3, [] {
    Samples s;
    // All four bells start together at time 0, so 0.35 each keeps their sum in range before
    // normalising.
    for (double m : {72.0, 76.0, 79.0, 83.0}) MixInto(s, Bell(0.8, MidiToHz(m), 3.5, 1.8, 0.3), 0, 0.35);
    return s;
  });
  Add(jobs, "b5hsh", -4, [] { return NoiseSweep(0.3, 900, 2800, 0.5, 0.03, 0.09, 27); });
  Add(jobs, "b5hsk", -3, [] {
    Samples s = NoiseSweep(0.7, 300, 3000, 0.7, 0.05, 0.3, 28);
    MixInto(s, Tone(0.7, 300, 1200, 3, 0.05, 0.3), 0, 0.5);
    return s;
  });
  const double drops[4] = {1568, 1760, 1976, 2349};
  const char* dropNames[4] = {"b5hss1", "b5hss2", "b5hss3", "b5hss4"};
  for (int i = 0; i < 4; ++i) {
    const double hz = drops[i];
    // hz is captured by value because the lambdas run after this loop and function have returned.
    // Each drop falls from 1.3·hz to hz.
    Add(jobs, dropNames[i], -6, [hz] { return Tone(0.15, hz * 1.3, hz, 0, 0.001, 0.04); });
  }
  Add(jobs, "b6mm", -1, [] {
    Samples s = LowNoise(1.5, 900, 0.01, 0.6, 29);
    MixInto(s, NoiseSweep(1.5, 400, 2500, 0.3, 0.01, 0.5, 30), 0, 0.6);
    MixInto(s, Tone(1.5, 70, 50, 2, 0.01, 0.6), 0, 0.6);
    MixInto(s, Thump(0.6, 150, 40, 0.25), 0, 0.8);
    return s;
  });
  Add(jobs, "b6mmc", -3, [] {
    // The 0.9 s attack makes the noise swell for most of the effect before it decays.
    Samples s = NoiseSweep(1.3, 200, 4000, 0.6, 0.9, 0.2, 31);
    MixInto(s, ChargeUp(1.3, 1.2, 100, 700, 0.2, 32), 0, 0.6);
    return s;
  });
  Add(jobs, "b6mrs", -5, [] { return Bell(0.2, 2400, 1.41, 1.5, 0.05); });
  Add(jobs, "b6rt", -4, [] {
    Samples s = Bell(0.45, 1300, 2.76, 3.0, 0.15);
    MixInto(s, Bell(0.4, 1950, 2.76, 2.0, 0.12), 0.01, 0.5);
    return s;
  });
  Add(jobs, "b7kh", -3, [] {
    Osc a, lfo;
    return Render(0.8, [=](double t) mutable {
      lfo.Step(5);
      // The saw and the sine share one phase, on a pitch of 65 ± 10 Hz.
      const double dt = a.Step(65 + 10 * Sine(lfo.phase));
      return (Saw(a.phase, dt) * 0.5 + Sine(a.phase) * 0.5) * Decay(t, 0.03, 0.3);
    });
  });
  Add(jobs, "b7ks", -3, [] {
    Samples s = Tone(0.5, 150, 900, 2, 0.01, 0.2);
    MixInto(s, NoiseSweep(0.5, 500, 3000, 0.5, 0.01, 0.2, 33), 0, 0.5);
    return s;
  });
  Add(jobs, "b6rml", -2, [] {
    Noise n(34);
    Osc a;
    return Render(0.6, [=](double t) mutable {
      const double dt = a.Step(Glide(1200, 300, t, 0.6));
      // The noise is spread over [-1, 1), so about 15% of samples get a crackle impulse.
      const double crackle = n.Next() > 0.7 ? 1.0 : 0.0;
      return (Square(a.phase, dt) * 0.4 + crackle * 0.4) * Decay(t, 0.002, 0.2);
    });
  });
  return jobs;
}

}  // namespace assetgen
