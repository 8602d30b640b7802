// The sound side of the generator: the sound effects of dat/se and the music
// pieces of dat/bgm, with the writers of their file formats.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct EffectJob {
  std::string path;                       // relative to dat/, e.g. "se/cursor.wav"
  std::function<std::vector<float>()> render;  // mono samples at kSampleRate
  double peakDb;                          // the effect's own loudness, at most -1 dBFS
};

struct StereoBuffer {
  std::vector<float> left, right;
};

struct MusicJob {
  std::string path;  // "bgm/ttl_0.dat" and so on
  std::function<StereoBuffer()> render;  // exactly one loop, already wrapped
};

std::vector<EffectJob> EffectJobs();
std::vector<MusicJob> MusicJobs();

// Scales to the peak, shapes the first and last milliseconds so they start and end
// without a click, and drops leading silence.
void FinishEffect(std::vector<float>& samples, double peakDb);
// Brings a piece to the common loudness (RMS) with its peaks at most -1 dBFS.
void FinishMusic(StereoBuffer& music);

bool WriteWav16(const std::string& file, const std::vector<float>& mono, std::string* error);
bool WriteOggVorbis(const std::string& file, const StereoBuffer& music, std::string* error);

}  // namespace assetgen
