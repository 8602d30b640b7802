// Levels and file formats of the sounds: 16-bit PCM WAV for effects, Ogg Vorbis
// for music (fixed stream serial, so the bytes are the same on every run).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sounds.h"

namespace assetgen {

namespace {

// The music targets -17 dBFS RMS, a gain of about 0.141, and its ceiling of -1.5 dBFS is about
// 0.841.
constexpr double kMusicRmsDb = -17.0;
constexpr double kMusicPeakDb = -1.5;

// For example, -6 dB gives about 0.501.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Least significant byte first: 0x12345678 over 4 bytes gives 78 56 34 12.
void PutLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 255));
}

// error must be non-null. fclose is checked too, since a buffered write can fail only when the
// file is closed.
bool WriteAll(const std::string& file, const unsigned char* data, size_t size, std::string* error) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    *error = "cannot write " + file + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !ok) {
    *error = "cannot write " + file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// The order matters. After trimming, an all-quiet buffer is empty, so peak stays 0 and the early
// return leaves it empty. The gain is taken from the trimmed samples, and the fades come last so
// they are not rescaled.
void FinishEffect(std::vector<float>& s, double peakDb) {
  // Leading silence: a request must sound on the frame it is made.
  size_t first = 0;
  while (first < s.size() && std::fabs(s[first]) < 1e-4f) ++first;
  s.erase(s.begin(), s.begin() + static_cast<long>(first));
  // Trailing near-silence is trimmed too, keeping a short tail for the fade.
  size_t last = s.size();
  while (last > 0 && std::fabs(s[last - 1]) < 2e-4f) --last;
  // kSampleRate / 200 keeps 220 samples (5 ms) past the last audible one, but never more than the
  // buffer had.
  s.resize(std::min(s.size(), last + kSampleRate / 200));
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  // -1 dBFS is the ceiling after 16-bit rounding too, so no effect goes above -1.1.
  const float gain = static_cast<float>(DbToGain(std::min(peakDb, -1.1)) / peak);
  for (float& v : s) v *= gain;
  // 1.5 ms in and 6 ms out: short enough to keep the attack, long enough for no click.
  const size_t in = kSampleRate * 15 / 10000, out = kSampleRate * 6 / 1000;
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
  // The last sample is multiplied by 0, the one 263 back by 263/264.
  for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// right must be as long as left, and the RMS is taken over both channels. For example, an RMS of
// 0.05 gets a gain of about 2.83.
void FinishMusic(StereoBuffer& m) {
  double sum = 0;
  for (size_t i = 0; i < m.left.size(); ++i) sum += m.left[i] * m.left[i] + m.right[i] * m.right[i];
  // The max with 1 keeps an empty piece from dividing by zero, and the max with 1e-9 below does
  // the same for silence.
  const double rms = std::sqrt(sum / (2.0 * std::max<size_t>(1, m.left.size())));
  const double gain = DbToGain(kMusicRmsDb) / std::max(1e-9, rms);
  // A soft knee above 0.7 keeps the rare transient under the peak ceiling without
  // lowering the whole piece.
  const double ceiling = DbToGain(kMusicPeakDb), knee = 0.7 * ceiling;
  auto shape = [&](float v) {
    double x = v * gain;
    const double a = std::fabs(x);
    if (a > knee) {
      // tanh stays below 1, so the output nears the ceiling but never reaches it, and it joins the
      // straight part at the knee. For example, a = 0.841 (over = 1) comes out as about 0.781.
      const double over = (a - knee) / (ceiling - knee);
      x = std::copysign(knee + (ceiling - knee) * std::tanh(over), x);
    }
    return static_cast<float>(x);
  };
  for (float& v : m.left) v = shape(v);
  for (float& v : m.right) v = shape(v);
}

// The header is 44 bytes: the RIFF size is 36 plus the data, then 1 channel, a byte rate of 88200,
// a 2-byte block and 16 bits per sample.
bool WriteWav16(const std::string& file, const std::vector<float>& mono, std::string* error) {
  std::vector<unsigned char> out;
  const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, dataBytes, 4);
  for (float v : mono) {
    // Clamping first keeps the product within int16, so -1 maps to -32767.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  return WriteAll(file, out.data(), out.size(), error);
}

// right must be as long as left. Samples go in 4096 frames at a time, and once all are in, a
// zero-length write marks the end. The loop ends on the page that carries the end-of-stream flag.
bool WriteOggVorbis(const std::string& file, const StereoBuffer& music, std::string* error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.4f) != 0) {
    *error = "libvorbis refused the encoder settings for " + file;
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Velmora");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x56454C4D);  // fixed serial: byte-identical output
  std::vector<unsigned char> out;
  auto take = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  // The three header packets are flushed onto pages of their own before any audio, which Vorbis
  // streams require.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) take(page);

  const size_t total = music.left.size();
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t chunk = std::min<size_t>(4096, total - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      std::memcpy(buffer[0], music.left.data() + pos, chunk * sizeof(float));
      std::memcpy(buffer[1], music.right.data() + pos, chunk * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          take(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // The encoder state is torn down in the reverse order of its setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return WriteAll(file, out.data(), out.size(), error);
}

}  // namespace assetgen
