// The music: a step sequencer that plays chord progressions through patterns (pad,
// bass, arpeggio, drums) and motif-built melodies, and six pieces written for it.
// A piece is rendered as one exact loop: every note's tail and the reverb wrap
// round to the start, so the end joins the beginning without a seam.
#include <cmath>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr int kStepsPerBar = 16;

struct Scale {
  int tonic;             // MIDI note of degree 0
  std::vector<int> steps;  // semitones of the seven degrees
  // Splits a degree into an octave and an index 0..6, rounding the octave down so negative degrees
  // still index steps. In D major (tonic 62), degree 9 gives octave 1 and index 2, so 62 + 12 + 4
  // = 78. Degree -1 gives octave -1 and index 6, so 62 - 12 + 11 = 61.
  int Midi(int degree) const {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return tonic + 12 * octave + steps[index];
  }
};
// Semitone offsets of the seven degrees; Scale::Midi reads a degree's index from whichever of
// these the Scale holds.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// A melodic cell: start step, length in steps, scale degree above the chord root, accent.
struct MotifNote {
  // degree is added to the bar's chord root, so the same motif follows every chord it is played
  // over.
  int step, length, degree;
  double velocity;
};
using Motif = std::vector<MotifNote>;

// Everything a section plays; empty strings and motifs leave a part silent.
struct Section {
  std::string kick, snare, hat, openHat;  // 16 characters, 'x' strong, 'o' soft
  std::string bass;                       // 16: r root, o octave, f fifth, '.' hold, '-' rest
  std::string arp;                        // 16: 0-3 chord tone, '-' rest
  bool pad = false, strings = false, choir = false;
  std::vector<Motif> melody;  // one motif per bar, cycling
  int melodyOctave = 1;       // scale octaves above the tonic
  bool crashOnEntry = false;
};

// One bar of the piece: which section's patterns it plays and the chord they are built on. seventh
// adds a fourth tone to pad, strings and choir only.
struct Bar {
  int chord;  // scale degree of the chord root
  int section;
  bool seventh = false;
};

// tempo, key, the instruments Sequence uses for melody, arpeggio and bass, the section table that
// Bar::section indexes, and the bar list, whose length sets the loop length; reverbSend scales the
// wet signal in RenderPiece.
struct Piece {
  double bpm;
  Scale scale;
  Instrument lead, arpVoice, bassVoice;
  std::vector<Section> sections;
  std::vector<Bar> bars;
  double reverbSend;
};

// One note to render. Sequence fills start and length in steps and converts both to seconds before
// returning; pan runs from -1 left to +1 right, and send is the share of the note fed to the
// reverb.
struct Voice {
  Instrument instrument;
  double midi, velocity, start, length, pan, send;
};

// Expands the bar list into notes bar by bar: drums, an optional crash, bass, arpeggio, sustained
// chords, then melody. Times stay in steps until the final loop, so every pattern position is a
// whole-number offset from barStart.
std::vector<Voice> Sequence(const Piece& p) {
  std::vector<Voice> voices;
  // One step is a sixteenth note: at 150 bpm that is 60 / 150 / 4 = 0.1 s, so a bar lasts 1.6 s.
  const double stepSeconds = 60.0 / p.bpm / 4.0;
  // -1 matches no section, so a section with crashOnEntry also crashes on the very first bar.
  int previousSection = -1;
  for (size_t b = 0; b < p.bars.size(); ++b) {
    const Bar& bar = p.bars[b];
    const Section& s = p.sections[bar.section];
    const double barStart = static_cast<double>(b) * kStepsPerBar;
    // Offsets 0, 2, 4, 7 pick root, third, fifth and the octave above in scale degrees, so the
    // arpeggio digits 0-3 follow the bar's chord within the key.
    auto chordTone = [&](int index, int octave) {
      static const int kOffsets[4] = {0, 2, 4, 7};
      return p.scale.Midi(bar.chord + kOffsets[index] + 7 * octave);
    };
    // Only 'x' (velocity 1.0) and 'o' (0.55) play; any other character is a silent step, and
    // characters past the sixteenth are ignored. Every drum note is one step long.
    auto hit = [&](const std::string& pattern, Instrument inst, double midi, double pan, double send) {
      for (int i = 0; i < static_cast<int>(pattern.size()) && i < kStepsPerBar; ++i) {
        if (pattern[i] == 'x' || pattern[i] == 'o')
          voices.push_back({inst, midi, pattern[i] == 'x' ? 1.0 : 0.55, barStart + i, 1, pan, send});
      }
    };
    hit(s.kick, Instrument::kKick, 36, 0, 0.05);
    hit(s.snare, Instrument::kSnare, 38, 0.05, 0.25);
    hit(s.hat, Instrument::kHat, 42, -0.3, 0.05);
    hit(s.openHat, Instrument::kOpenHat, 46, 0.3, 0.1);
    // Crashes only where the section changes, so a run of bars in one section gets a single crash
    // on its first bar.
    if (s.crashOnEntry && bar.section != previousSection)
      voices.push_back({Instrument::kCrash, 49, 0.8, barStart, 4, 0.4, 0.3});
    // Updated every bar, even for sections without crashOnEntry, so returning to a crashing
    // section from any other section crashes again.
    previousSection = bar.section;
    // Bass: each letter starts a note that lasts until the next letter or rest.
    for (int i = 0; i < static_cast<int>(s.bass.size()); ++i) {
      const char c = s.bass[i];
      if (c == '.' || c == '-') continue;
      // Extends over the following '.' characters: in "r.......f......." the root lasts 8 steps
      // and the fifth starts at step 8 for the remaining 8.
      int length = 1;
      while (i + length < static_cast<int>(s.bass.size()) && s.bass[i + length] == '.') ++length;
      // The bass sits two octaves below the chord root; 'f' takes degree +4 at the same depth, 'o'
      // lifts the root an octave, and any other letter plays the root.
      const int root = p.scale.Midi(bar.chord) - 24;
      const int midi = c == 'o' ? root + 12 : c == 'f' ? p.scale.Midi(bar.chord + 4) - 24 : root;
      // Shortened by 0.2 step so repeated notes, as in "rrro", are separated by a short gap.
      voices.push_back({p.bassVoice, static_cast<double>(midi), 0.9, barStart + i, static_cast<double>(length) - 0.2, 0, 0.03});
    }
    for (int i = 0; i < static_cast<int>(s.arp.size()); ++i) {
      // Digits 0-3 index chordTone; anything else, including '-' and '.', is a rest. Each note
      // lasts 1.5 steps, overlapping the next, and the pan alternates by step parity: even steps
      // left, odd steps right.
      if (s.arp[i] < '0' || s.arp[i] > '3') continue;
      voices.push_back({p.arpVoice, static_cast<double>(chordTone(s.arp[i] - '0', 0)), 0.6, barStart + i, 1.5,
                        (i % 2 ? 0.35 : -0.35), 0.3});
    }
    auto chordVoices = [&](Instrument inst, int octave, double velocity, double send) {
      // A seventh chord adds degree +6 to root, third and fifth.
      const int tones = bar.seventh ? 4 : 3;
      static const int kSeventh[4] = {0, 2, 4, 6};
      for (int t = 0; t < tones; ++t) {
        const int midi = p.scale.Midi(bar.chord + kSeventh[t] + 7 * octave);
        // Pans spread evenly from -0.4 to +0.4: three tones at -0.4, 0, 0.4; four at -0.4, about
        // -0.13, about 0.13 and 0.4. Chords are held for the bar less half a step, so consecutive
        // chords do not smear.
        voices.push_back({inst, static_cast<double>(midi), velocity, barStart, kStepsPerBar - 0.5,
                          -0.4 + 0.8 * t / (tones - 1), send});
      }
    };
    if (s.pad) chordVoices(Instrument::kPad, 0, 0.55, 0.5);
    if (s.strings) chordVoices(Instrument::kStrings, 0, 0.5, 0.45);
    // The choir sounds a scale octave higher than pad and strings.
    if (s.choir) chordVoices(Instrument::kChoir, 1, 0.5, 0.6);
    if (!s.melody.empty()) {
      // Motifs cycle by the bar's absolute index, not its place in the section: a section starting
      // at bar 4 with four motifs begins on motif 0, but one starting at bar 2 begins on motif 2.
      const Motif& motif = s.melody[b % s.melody.size()];
      for (const MotifNote& n : motif) {
        // Degrees are relative to the chord root, so one motif transposes along with the
        // progression.
        const int midi = p.scale.Midi(bar.chord + n.degree + 7 * s.melodyOctave);
        voices.push_back({p.lead, static_cast<double>(midi), n.velocity, barStart + n.step,
                          static_cast<double>(n.length) - 0.25, 0.1, 0.35});
      }
    }
  }
  // Converts step times to seconds; RenderPiece divides back by stepSeconds to put each start on
  // its sample grid.
  for (Voice& v : voices) {
    v.start *= stepSeconds;
    v.length *= stepSeconds;
  }
  return voices;
}

// Mixes every note into a loop of bars × 16 × samplesPerStep samples, with a dry pair and a
// reverb-send pair, then runs the send through the reverb and adds it, scaled by reverbSend. The
// same piece and seed give the same samples.
StereoBuffer RenderPiece(const Piece& p, uint32_t seed) {
  const double stepSeconds = 60.0 / p.bpm / 4.0;
  // Rounding once per step and multiplying keeps every step start on a whole sample and makes the
  // loop an exact multiple of the step, so bar boundaries never drift.
  const size_t samplesPerStep = static_cast<size_t>(std::lround(stepSeconds * kSampleRate));
  const size_t total = samplesPerStep * kStepsPerBar * p.bars.size();
  std::vector<double> left(total, 0.0), right(total, 0.0), sendL(total, 0.0), sendR(total, 0.0);
  // Each note takes the next seed in Sequence's order, so reordering the voices changes which seed
  // each note gets.
  uint32_t noteSeed = seed;
  for (const Voice& v : Sequence(p)) {
    const std::vector<float> note = RenderNote(v.instrument, v.midi, v.velocity, v.length, ++noteSeed);
    // The start is rounded to a whole step and scaled by samplesPerStep rather than multiplied by
    // kSampleRate, so it lands on the same grid that total is built from.
    const size_t start = static_cast<size_t>(std::lround(v.start / stepSeconds)) * samplesPerStep;
    // Constant-power pan, gl² + gr² = 1: pan 0 gives 0.707 on both sides, and pan 0.35 gives about
    // 0.57 left and 0.82 right.
    const double gl = std::sqrt(0.5 * (1 - v.pan)), gr = std::sqrt(0.5 * (1 + v.pan));
    for (size_t i = 0; i < note.size(); ++i) {
      const size_t at = (start + i) % total;  // tails wrap into the beginning of the loop
      left[at] += note[i] * gl;
      right[at] += note[i] * gr;
      sendL[at] += note[i] * gl * v.send;
      sendR[at] += note[i] * gr * v.send;
    }
  }
  // Two passes over the loop: the second starts with the reverb's own tail.
  Reverb reverb(0.8, 0.35);
  StereoBuffer out;
  out.left.resize(total);
  out.right.resize(total);
  // Pass 0 only runs the loop through the reverb and discards the result. Pass 1 writes the output
  // while the reverb already holds the sound of the loop's end, so the wet tail at sample 0
  // matches what follows the last sample.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < total; ++i) {
      double wl, wr;
      reverb.Process(sendL[i], sendR[i], &wl, &wr);
      if (pass == 1) {
        out.left[i] = static_cast<float>(left[i] + wl * p.reverbSend);
        out.right[i] = static_cast<float>(right[i] + wr * p.reverbSend);
      }
    }
  }
  return out;
}

// Bars from a list of chord degrees, all in one section.
void AddBars(Piece& p, int section, std::initializer_list<int> chords, bool seventh = false) {
  // Every chord in the list gets the same section and seventh flag.
  for (int c : chords) p.bars.push_back({c, section, seventh});
}

// Title: calm, dreamy, D major; piano arpeggios under a bell melody, no drums.
Piece Title() {
  // At 76 bpm a step is about 0.197 s and a bar about 3.16 s; the 20 bars below make a loop of
  // about 63 s.
  Piece p{76, {62, kMajor}, Instrument::kBell, Instrument::kPiano, Instrument::kSubBass, {}, {}, 1.0};
  Section intro;
  intro.pad = true;
  intro.arp = "0-1-2-3-2-1-0-1-";
  intro.bass = "r...............";
  // Copies intro, so a keeps the pad, arpeggio and bass and only adds the melody.
  Section a = intro;
  a.melody = {{{0, 6, 4, 0.8}, {6, 2, 2, 0.6}, {8, 8, 1, 0.7}},
              {{0, 4, 2, 0.7}, {4, 4, 4, 0.7}, {8, 4, 7, 0.8}, {12, 4, 6, 0.6}},
              {{0, 8, 4, 0.8}, {8, 4, 5, 0.6}, {12, 4, 4, 0.6}},
              {{0, 12, 2, 0.7}, {12, 4, 1, 0.5}}};
  Section b = a;
  b.strings = true;
  b.pad = false;
  b.melodyOctave = 1;
  b.melody = {{{0, 4, 7, 0.8}, {4, 4, 6, 0.7}, {8, 4, 4, 0.7}, {12, 4, 2, 0.6}},
              {{0, 8, 4, 0.8}, {8, 8, 2, 0.7}}};
  p.sections = {intro, a, b};
  // Section numbers index p.sections: 0 is intro, 1 is a, 2 is b.
  AddBars(p, 0, {0, 5}, true);
  AddBars(p, 1, {0, 5, 3, 4, 0, 2, 3, 4}, true);
  AddBars(p, 2, {5, 3, 0, 4, 1, 3, 4, 4}, true);
  AddBars(p, 1, {3, 4}, true);
  return p;
}

// Story: gentle, F major, flute over plucked strings with a light beat.
Piece Story() {
  // At 90 bpm a bar lasts 16 × 60 / 90 / 4 ≈ 2.67 s, and the 24 bars below give a 64 s loop.
  Piece p{90, {65, kMajor}, Instrument::kSoftLead, Instrument::kPluck, Instrument::kSubBass, {}, {}, 0.9};
  Section a;
  a.kick = "x.......x.......";
  a.hat = "..o...o...o...o.";
  a.bass = "r.......f.......";
  a.arp = "0.1.2.1.0.1.2.1.";
  a.strings = true;
  a.melody = {{{0, 3, 4, 0.8}, {3, 1, 3, 0.6}, {4, 4, 2, 0.7}, {8, 8, 4, 0.8}},
              {{0, 4, 5, 0.7}, {4, 4, 4, 0.7}, {8, 6, 2, 0.8}, {14, 2, 1, 0.5}},
              {{0, 2, 2, 0.7}, {2, 2, 4, 0.7}, {4, 4, 7, 0.8}, {8, 4, 5, 0.7}, {12, 4, 4, 0.6}},
              {{0, 16, 2, 0.8}}};
  Section b = a;
  b.snare = "........o.......";
  b.arp = "0123210123210121";
  b.melody = {{{0, 6, 7, 0.8}, {6, 2, 6, 0.6}, {8, 8, 4, 0.7}},
              {{0, 4, 4, 0.7}, {4, 4, 5, 0.7}, {8, 8, 2, 0.7}}};
  // c keeps a's drums, bass, arpeggio and strings, drops the melody and adds a pad.
  Section c = a;
  c.melody.clear();
  c.pad = true;
  p.sections = {a, b, c};
  AddBars(p, 2, {0, 3});
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 1, 4});
  AddBars(p, 1, {3, 4, 2, 5, 3, 4, 0, 0});
  AddBars(p, 0, {0, 5, 3, 4, 1, 4});
  return p;
}

// Stage: driving, A minor, rock beat, running bass, lead over sixteenth arpeggios.
Piece Stage() {
  // 44 bars at 150 bpm, 1.6 s each, make a loop of 70.4 s.
  Piece p{150, {57, kMinor}, Instrument::kLead, Instrument::kArp, Instrument::kBass, {}, {}, 0.6};
  Section intro;
  intro.kick = "x.......x.......";
  intro.hat = "x.x.x.x.x.x.x.x.";
  intro.bass = "r.r.r.r.r.r.r.r.";
  intro.arp = "0120120120120120";
  Section a = intro;
  a.kick = "x.....x.x.......";
  a.snare = "....x.......x...";
  a.bass = "r.ro.r.or.ro.rf.";
  a.pad = true;
  // Section b inherits this flag by copying a; bridge copies intro, so it never crashes.
  a.crashOnEntry = true;
  a.melody = {{{0, 3, 4, 0.9}, {3, 3, 2, 0.8}, {6, 2, 4, 0.8}, {8, 6, 7, 0.9}, {14, 2, 6, 0.7}},
              {{0, 2, 4, 0.8}, {2, 2, 5, 0.8}, {4, 4, 4, 0.8}, {8, 4, 2, 0.8}, {12, 4, 0, 0.7}},
              {{0, 3, 7, 0.9}, {3, 3, 6, 0.8}, {6, 2, 4, 0.8}, {8, 4, 5, 0.8}, {12, 4, 4, 0.8}},
              {{0, 8, 2, 0.9}, {8, 2, 1, 0.7}, {10, 2, 2, 0.7}, {12, 4, 4, 0.8}}};
  Section b = a;
  b.hat = "xxxxxxxxxxxxxxxx";
  b.openHat = "..x...x...x...x.";
  b.strings = true;
  b.pad = false;
  b.melody = {{{0, 4, 9, 0.9}, {4, 4, 7, 0.8}, {8, 2, 6, 0.8}, {10, 2, 7, 0.8}, {12, 4, 9, 0.9}},
              {{0, 6, 7, 0.9}, {6, 2, 6, 0.7}, {8, 8, 4, 0.8}}};
  Section bridge = intro;
  bridge.snare = "........x.......";
  bridge.choir = true;
  p.sections = {intro, a, b, bridge};
  // Bars 0-3 are intro; bar 4 is the first bar of section 1, so its melody starts on motif 4 % 4 =
  // 0.
  AddBars(p, 0, {0, 0, 5, 6});
  AddBars(p, 1, {0, 5, 6, 4, 0, 5, 2, 6});
  AddBars(p, 1, {0, 5, 6, 4, 3, 5, 6, 6});
  AddBars(p, 2, {5, 6, 0, 0, 5, 6, 4, 4});
  AddBars(p, 3, {3, 4, 5, 6});
  AddBars(p, 1, {0, 5, 6, 4, 0, 5, 2, 6});
  AddBars(p, 2, {5, 6, 0, 4});
  return p;
}

// Boss: intense, E harmonic minor, double-time kicks, sixteenth bass, choir.
Piece Boss() {
  Piece p{170, {52, kHarmonicMinor}, Instrument::kLead, Instrument::kPluck, Instrument::kBass, {}, {}, 0.5};
  Section a;
  a.kick = "x.x...x.x.x...x.";
  a.snare = "....x.......x...";
  a.hat = "xxxxxxxxxxxxxxxx";
  a.bass = "rrrorrrorrrorrfo";
  a.arp = "0123012301230123";
  a.strings = true;
  a.crashOnEntry = true;
  // Two scale octaves up: degree 0 over the chord on degree 0 is 52 + 24 = 76.
  a.melodyOctave = 2;
  a.melody = {{{0, 2, 0, 0.9}, {2, 2, 2, 0.8}, {4, 2, 4, 0.8}, {6, 2, 6, 0.9}, {8, 6, 7, 1.0}, {14, 2, 6, 0.8}},
              {{0, 4, 4, 0.9}, {4, 2, 3, 0.8}, {6, 2, 2, 0.8}, {8, 8, 1, 0.9}}};
  Section b = a;
  b.choir = true;
  b.strings = false;
  b.openHat = "..x...x...x...x.";
  b.melody = {{{0, 6, 7, 1.0}, {6, 2, 8, 0.9}, {8, 4, 7, 0.9}, {12, 4, 4, 0.8}},
              {{0, 3, 6, 0.9}, {3, 3, 4, 0.9}, {6, 2, 3, 0.8}, {8, 8, 4, 0.9}}};
  // Built from a default Section, so it has no snare, hat, strings, melody or crash.
  Section breakdown;
  breakdown.kick = "x...x...x...x...";
  breakdown.bass = "r...............";
  breakdown.choir = true;
  breakdown.arp = "0-2-1-3-0-2-1-3-";
  p.sections = {a, b, breakdown};
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 1, 4});
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 4, 4});
  AddBars(p, 1, {5, 3, 0, 4, 5, 3, 1, 4});
  // Breakdown bars never crash, so the return to section 1 after them crashes again.
  AddBars(p, 2, {0, 5, 3, 4});
  AddBars(p, 1, {5, 3, 0, 4, 5, 3, 1, 4});
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 4, 4});
  return p;
}

// Extra stage: D minor, bell lead over square arpeggios, half-time beat.
Piece ExtraStage() {
  // At 160 bpm a step is 0.09375 s and a bar 1.5 s; the 42 bars below make a 63 s loop.
  Piece p{160, {62, kMinor}, Instrument::kBell, Instrument::kArp, Instrument::kBass, {}, {}, 0.7};
  Section a;
  a.kick = "x.........x.....";
  a.snare = "........x.......";
  a.hat = "x.xxx.xxx.xxx.xx";
  a.bass = "r..r..r.o..o..f.";
  a.arp = "0213021302130213";
  a.pad = true;
  a.melodyOctave = 1;
  a.melody = {{{0, 4, 7, 0.9}, {4, 4, 4, 0.8}, {8, 4, 5, 0.8}, {12, 4, 2, 0.8}},
              {{0, 8, 4, 0.9}, {8, 4, 3, 0.8}, {12, 4, 2, 0.8}},
              {{0, 2, 4, 0.8}, {2, 2, 5, 0.8}, {4, 4, 7, 0.9}, {8, 8, 9, 0.9}},
              {{0, 12, 7, 0.9}, {12, 4, 4, 0.7}}};
  Section b = a;
  b.kick = "x.....x...x.....";
  b.openHat = "......x.......x.";
  b.choir = true;
  b.pad = false;
  b.crashOnEntry = true;
  // c starts from a, so it keeps the pad alongside the added strings.
  Section c = a;
  c.melody.clear();
  c.strings = true;
  p.sections = {a, b, c};
  AddBars(p, 2, {0, 5});
  AddBars(p, 0, {0, 5, 6, 4, 0, 5, 6, 4});
  AddBars(p, 1, {5, 6, 2, 4, 5, 6, 4, 4});
  AddBars(p, 2, {3, 4, 0, 0});
  AddBars(p, 0, {0, 5, 6, 4, 0, 5, 6, 4});
  AddBars(p, 1, {5, 6, 2, 4, 5, 6, 4, 4});
  AddBars(p, 2, {3, 4, 6, 4});
  return p;
}

// Extra boss: B harmonic minor at a gallop, choir and strings, the fastest piece.
Piece ExtraBoss() {
  // At 180 bpm a bar lasts about 1.33 s; the 48 bars below make a 64 s loop.
  Piece p{180, {59, kHarmonicMinor}, Instrument::kLead, Instrument::kArp, Instrument::kBass, {}, {}, 0.5};
  Section a;
  a.kick = "x.xx..x.x.xx..x.";
  a.snare = "....x.......x..o";
  a.hat = "x.xxx.xxx.xxx.xx";
  a.bass = "rrorrrorrrorrfro";
  a.arp = "0123321001233210";
  a.choir = true;
  a.crashOnEntry = true;
  a.melodyOctave = 1;
  a.melody = {{{0, 3, 7, 1.0}, {3, 3, 6, 0.9}, {6, 2, 4, 0.9}, {8, 4, 6, 0.9}, {12, 4, 7, 1.0}},
              {{0, 2, 9, 1.0}, {2, 2, 8, 0.9}, {4, 4, 7, 0.9}, {8, 8, 4, 0.9}},
              {{0, 4, 4, 0.9}, {4, 4, 6, 0.9}, {8, 4, 8, 0.9}, {12, 4, 9, 1.0}},
              {{0, 16, 7, 1.0}}};
  Section b = a;
  b.strings = true;
  b.choir = false;
  b.hat = "xxxxxxxxxxxxxxxx";
  b.melody = {{{0, 2, 4, 0.9}, {2, 2, 6, 0.9}, {4, 2, 7, 0.9}, {6, 2, 9, 0.9}, {8, 8, 11, 1.0}},
              {{0, 4, 9, 0.9}, {4, 4, 8, 0.9}, {8, 4, 6, 0.9}, {12, 4, 4, 0.9}}};
  Section breakdown;
  breakdown.kick = "x...x...x...x...";
  breakdown.arp = "0123012301230123";
  breakdown.bass = "r.......r.......";
  breakdown.pad = true;
  p.sections = {a, b, breakdown};
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 3, 4});
  AddBars(p, 0, {0, 5, 1, 4, 0, 5, 4, 4});
  AddBars(p, 1, {5, 3, 0, 4, 5, 3, 1, 4});
  AddBars(p, 2, {0, 5, 3, 4, 0, 5, 3, 4});
  AddBars(p, 1, {5, 3, 0, 4, 5, 3, 1, 4});
  AddBars(p, 0, {0, 5, 3, 4, 0, 5, 4, 4});
  return p;
}

}  // namespace

// Each job pairs an output path with a lambda that builds and renders its piece only when called;
// each piece has its own starting seed.
std::vector<MusicJob> MusicJobs() {
  return {
      {"bgm/ttl_0.dat", [] { return RenderPiece(Title(), 100); }},
      {"bgm/adv_0.dat", [] { return RenderPiece(Story(), 200); }},
      {"bgm/stg_0.dat", [] { return RenderPiece(Stage(), 300); }},
      {"bgm/boss_0.dat", [] { return RenderPiece(Boss(), 400); }},
      {"bgm/stg_6.dat", [] { return RenderPiece(ExtraStage(), 500); }},
      {"bgm/boss_6.dat", [] { return RenderPiece(ExtraBoss(), 600); }},
  };
}

}  // namespace assetgen
