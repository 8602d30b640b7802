// The generated media against the catalogue as the game loads it: every file is
// there with the size its load form needs, images keep their transparency clean,
// the stage layers tile, effects decode without clicks or silence, and the music
// decodes, lasts a minute and loops without a seam.
#include <gtest/gtest.h>

#ifdef VELMORA_MEDIA_TEST

#include <cairo.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/catalogue.h"

namespace {

namespace fs = std::filesystem;

// The build's dat/ folder, as the build names it.
fs::path DatParent() { return fs::path(VELMORA_DAT_DIR).parent_path(); }

// Copies out, in catalogue order, the entries loaded in the given form.
std::vector<CatalogueEntry> FileEntries(CatalogueForm form) {
  size_t count = 0;
  const CatalogueEntry* entries = CatalogueEntries(&count);
  std::vector<CatalogueEntry> out;
  for (size_t i = 0; i < count; ++i)
    if (entries[i].form == form) out.push_back(entries[i]);
  return out;
}

std::vector<CatalogueEntry> ImageEntries() {
  // Whole images first, then the cut sheets; every image test walks this combined list.
  std::vector<CatalogueEntry> out = FileEntries(CatalogueForm::kWhole);
  for (const CatalogueEntry& e : FileEntries(CatalogueForm::kCut)) out.push_back(e);
  return out;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing file reads as an empty string, which the callers' length checks then reject.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PNG stores integers big-endian; the IHDR width sits at byte 16 and the height at byte 20 of the
// file.
uint32_t BigEndian32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Builds the value from the highest byte down, so bytes 0x10 0x27 read as 0x2710, which is 10000.
uint32_t LittleEndian(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

// An image decoded to straight (not premultiplied) RGBA.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Cairo decodes into premultiplied ARGB32. The image is painted with SOURCE onto a fresh ARGB32
// surface so every PNG ends in that one layout, and each pixel is then divided back by its alpha.
bool LoadPixels(const fs::path& file, Pixels* out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                     cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb);
  out->width = cairo_image_surface_get_width(argb);
  out->height = cairo_image_surface_get_height(argb);
  out->rgba.resize(size_t(out->width) * out->height * 4);
  const int stride = cairo_image_surface_get_stride(argb);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  for (int y = 0; y < out->height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < out->width; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      uint8_t* d = &out->rgba[(size_t(y) * out->width + x) * 4];
      d[3] = uint8_t(a);
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (16 - 8 * c)) & 255;
        // Straight value = (premultiplied × 255 + a/2) / a, rounded and capped at 255. For
        // example, a premultiplied 64 at alpha 128 gives (16320 + 64) / 128 = 128. A fully
        // transparent pixel gets colour 0.
        d[c] = uint8_t(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
      }
    }
  }
  cairo_surface_destroy(argb);
  cairo_surface_destroy(s);
  return true;
}

std::string Name(const CatalogueEntry& e) { return e.path; }

// Reads only the PNG header, not the pixels. A cut sheet must be exactly columns × cellWidth by
// rows × cellHeight so its cells divide it evenly. A whole image only needs each side between 1
// and 1024.
TEST(AssetsMedia, EveryImageExistsWithTheSizeOfItsLoadForm) {
  for (const CatalogueEntry& e : ImageEntries()) {
    const std::string png = ReadFile(DatParent() / e.path);
    ASSERT_GE(png.size(), 24u) << Name(e) << " is missing or too short";
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << Name(e) << " is not a PNG";
    ASSERT_EQ(png.substr(12, 4), "IHDR") << Name(e);
    const uint32_t w = BigEndian32(png, 16), h = BigEndian32(png, 20);
    if (e.form == CatalogueForm::kCut) {
      EXPECT_EQ(w, uint32_t(e.columns * e.cellWidth)) << Name(e);
      EXPECT_EQ(h, uint32_t(e.rows * e.cellHeight)) << Name(e);
    } else {
      EXPECT_TRUE(w > 0 && h > 0 && w <= 1024 && h <= 1024) << Name(e) << " is " << w << "x" << h;
    }
  }
}

TEST(AssetsMedia, FullScreenImagesCoverTheWindow) {
  const char* screens[] = {"dat/img/back/zl00.img",        "dat/img/back/gameover.img",
                           "dat/img/back/tresko_end.img",  "dat/img/title/t01.img",
                           "dat/img/config/b0.img",        "dat/img/special/b0.img",
                           "dat/img/adv/black.img",        "dat/img/special/large/ed_a.img",
                           "dat/img/special/large/ed_s.img", "dat/img/special/large/ed_ex.img",
                           "dat/img/stage01/sb1.img",      "dat/img/stage01/sb2.img",
                           "dat/img/stageex/sb1.img",      "dat/img/stageex/sb2.img"};
  for (const char* path : screens) {
    const std::string png = ReadFile(DatParent() / path);
    ASSERT_GE(png.size(), 24u) << path;
    // Only the header size is checked; these files are not decoded here.
    EXPECT_EQ(BigEndian32(png, 16), 640u) << path;
    EXPECT_EQ(BigEndian32(png, 20), 480u) << path;
  }
}

// A file in the generated folders that the game never loads means the generator's
// list and the catalogue have drifted apart.
TEST(AssetsMedia, GeneratedFoldersHoldOnlyCatalogueFiles) {
  std::set<std::string> named;
  for (const CatalogueEntry& e : ImageEntries()) named.insert(e.path);
  for (const CatalogueEntry& e : FileEntries(CatalogueForm::kSound)) named.insert(e.path);
  // Paths are taken relative to the dat folder's parent, giving the "dat/..." form the catalogue
  // uses. Counting the files makes sure an empty or missing folder fails instead of passing with
  // no checks.
  for (const char* folder : {"dat/img", "dat/se"}) {
    size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(DatParent() / folder)) {
      if (!item.is_regular_file()) continue;
      ++files;
      const std::string relative = fs::relative(item.path(), DatParent()).generic_string();
      EXPECT_TRUE(named.count(relative)) << relative << " is not in the catalogue";
    }
    EXPECT_GT(files, 0u) << folder;
  }
}

TEST(AssetsMedia, NoPixelCarriesTheColourKey) {
  for (const CatalogueEntry& e : ImageEntries()) {
    Pixels px;
    ASSERT_TRUE(LoadPixels(DatParent() / e.path, &px)) << Name(e);
    size_t keyed = 0;
    for (size_t i = 0; i < px.rgba.size(); i += 4)
      if (px.rgba[i + 3] > 0 && px.rgba[i] == 234 && px.rgba[i + 1] == 122 && px.rgba[i + 2] == 98) ++keyed;
    EXPECT_EQ(keyed, 0u) << Name(e);
  }
}

// Sprites and bullets are cut into cells; a cell whose corners are not fully
// transparent would draw a box round the sprite.
TEST(AssetsMedia, SpriteCellsHaveTransparentCorners) {
  const char* sprites[] = {"dat/img/char/chmodel.img",  "dat/img/char/chmodel2.img", "dat/img/char/dorrum.img",
                           "dat/img/char/dorrum_at.img", "dat/img/char/peltra.img",  "dat/img/char/wendri.img",
                           "dat/img/char/quenna.img",   "dat/img/enemy/kedama.img",  "dat/img/enemy/yousei1.img",
                           "dat/img/enemy/yousei2.img", "dat/img/enemy/yousei3.img", "dat/img/enemy/kedama2.img",
                           "dat/img/enemy/yousei.img",  "dat/img/bullet/bullet1.img", "dat/img/bullet/bullet3.img",
                           "dat/img/bullet/bullet4.img", "dat/img/bullet/bullet5.img", "dat/img/bullet/bullet6.img",
                           "dat/img/bullet/ufo01.img",  "dat/img/item/p0.img",       "dat/img/item/p1.img",
                           "dat/img/item/p2.img",       "dat/img/eff/Circle_Hex.img", "dat/img/eff/eff1.img"};
  // Only cut sheets that also appear in the list above are checked.
  for (const CatalogueEntry& e : FileEntries(CatalogueForm::kCut)) {
    if (std::none_of(std::begin(sprites), std::end(sprites), [&](const char* p) { return Name(e) == p; }))
      continue;
    Pixels px;
    ASSERT_TRUE(LoadPixels(DatParent() / e.path, &px)) << Name(e);
    for (int cell = 0; cell < e.count; ++cell) {
      // Cells run left to right, then top to bottom. With 4 columns, cell 5 starts at column 1,
      // row 1, so x0 = cellWidth and y0 = cellHeight.
      const int x0 = (cell % e.columns) * e.cellWidth, y0 = (cell / e.columns) * e.cellHeight;
      for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner picks the right edge and bit 1 the bottom edge, so corners 0 to 3 are
        // top-left, top-right, bottom-left and bottom-right.
        const int x = x0 + (corner % 2) * (e.cellWidth - 1), y = y0 + (corner / 2) * (e.cellHeight - 1);
        EXPECT_EQ(px.At(x, y)[3], 0) << Name(e) << " cell " << cell << " corner " << corner;
      }
    }
  }
}

// Bullets are told apart by colour: the ten cells of a set must differ clearly.
TEST(AssetsMedia, BulletColoursAreDistinct) {
  Pixels px;
  ASSERT_TRUE(LoadPixels(DatParent() / "dat/img/bullet/bullet1.img", &px));
  std::vector<std::array<double, 3>> means;
  // Takes ten 21-pixel square cells side by side along the sheet's top row.
  for (int cell = 0; cell < 10; ++cell) {
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < 21; ++y) {
      for (int x = cell * 21; x < cell * 21 + 21; ++x) {
        const uint8_t* p = px.At(x, y);
        // Each colour is weighted by its alpha, so transparent margins and soft edges barely move
        // the mean.
        for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
        weight += p[3];
      }
    }
    ASSERT_GT(weight, 0) << "cell " << cell << " is empty";
    means.push_back({sum[0] / weight, sum[1] / weight, sum[2] / weight});
  }
  for (int a = 0; a < 10; ++a) {
    for (int b = a + 1; b < 10; ++b) {
      // This is the straight-line distance between mean colours on a 0–255 RGB scale. Every one of
      // the 45 pairs must be farther apart than 40.
      const double d = std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
      EXPECT_GT(d, 40.0) << "bullet colours " << a << " and " << b << " are too close";
    }
  }
}

// The background layers are drawn twice side by side and scroll: column 639 meets
// column 0, and that seam must look like any other pair of neighbouring columns.
// The far layer hides the black behind it; the near one lets it show through.
TEST(AssetsMedia, StageLayersTileAt640Pixels) {
  for (const char* folder : {"dat/img/stage01", "dat/img/stageex"}) {
    const std::string farPath = std::string(folder) + "/sb1.img", nearPath = std::string(folder) + "/sb2.img";
    Pixels far, near;
    ASSERT_TRUE(LoadPixels(DatParent() / farPath, &far)) << farPath;
    ASSERT_TRUE(LoadPixels(DatParent() / nearPath, &near)) << nearPath;
    for (const Pixels* px : {&far, &near}) {
      const std::string& path = px == &far ? farPath : nearPath;
      ASSERT_EQ(px->width, 640) << path;
      // Mean absolute difference over all four channels, per row, between two columns.
      auto columnDifference = [&](int a, int b) {
        double d = 0;
        for (int y = 0; y < px->height; ++y)
          for (int c = 0; c < 4; ++c) d += std::abs(int(px->At(a, y)[c]) - int(px->At(b, y)[c]));
        return d / px->height;
      };
      double worstInside = 0;
      for (int x = 0; x + 1 < px->width; ++x) worstInside = std::max(worstInside, columnDifference(x, x + 1));
      // The wrapped pair may be no rougher than the roughest neighbouring pair inside the image.
      EXPECT_LE(columnDifference(639, 0), worstInside) << path << " has a seam at the wrap";
    }
    size_t farClear = 0, nearClear = 0;
    // The far layer fails if any pixel is even slightly transparent. The near layer counts only
    // fully transparent pixels.
    for (size_t i = 3; i < far.rgba.size(); i += 4) farClear += far.rgba[i] < 255;
    for (size_t i = 3; i < near.rgba.size(); i += 4) nearClear += near.rgba[i] == 0;
    EXPECT_EQ(farClear, 0u) << farPath << ": the far layer must be opaque";
    // More than a third of the near layer's pixels must be fully clear. For 640 × 480 that is more
    // than 102400.
    EXPECT_GT(nearClear, near.rgba.size() / 4 / 3) << nearPath << ": the near layer must show the far one through";
  }
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks. Each chunk has a 4-byte id and a little-endian size, and odd sizes carry
// one pad byte. A data chunk counts only after a PCM fmt chunk declaring 16 bits; otherwise the
// walk goes on and ends false.
bool ParseWav(const std::string& s, Wav* wav) {
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return false;
  bool format = false;
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const uint32_t size = LittleEndian(s, at + 4, 4);
    if (at + 8 + size > s.size()) return false;
    if (id == "fmt ") {
      if (LittleEndian(s, at + 8, 2) != 1) return false;  // PCM only
      wav->channels = int(LittleEndian(s, at + 10, 2));
      wav->rate = int(LittleEndian(s, at + 12, 4));
      // Format fields sit at fixed offsets from the chunk start: format tag +8, channels +10,
      // sample rate +12, bits per sample +22.
      wav->bits = int(LittleEndian(s, at + 22, 2));
      format = true;
    } else if (id == "data" && format && wav->bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2)
        wav->samples.push_back(int16_t(LittleEndian(s, at + 8 + i, 2)));
      return !wav->samples.empty();
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

TEST(AssetsMedia, SoundEffectsDecodeShortCleanAndImmediate) {
  // 32767 × 10^(−1/20) is about 29204, the highest sample magnitude allowed.
  const double ceiling = 32767 * std::pow(10.0, -1.0 / 20);  // -1 dBFS
  for (const CatalogueEntry& e : FileEntries(CatalogueForm::kSound)) {
    Wav wav;
    ASSERT_TRUE(ParseWav(ReadFile(DatParent() / e.path), &wav)) << Name(e) << " is not 16-bit PCM WAV";
    ASSERT_GT(wav.rate, 8000) << Name(e);
    // Samples are interleaved, so dividing by the channel count gives frames and then by the rate
    // gives seconds. The rate check above keeps the divisor positive.
    const double seconds = double(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_GT(seconds, 0.02) << Name(e);
    EXPECT_LT(seconds, 3.0) << Name(e);
    int peak = 0;
    for (int16_t v : wav.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(peak, ceiling) << Name(e) << " peaks above -1 dBFS";
    // No click: the wave starts and ends near zero.
    EXPECT_LT(std::abs(int(wav.samples.front())), 330) << Name(e) << " starts with a click";
    EXPECT_LT(std::abs(int(wav.samples.back())), 330) << Name(e) << " ends with a click";
    // No leading silence: something above -30 dBFS within the first 10 ms.
    const size_t early = size_t(wav.rate / 100) * wav.channels;
    int earlyPeak = 0;
    for (size_t i = 0; i < early && i < wav.samples.size(); ++i) earlyPeak = std::max(earlyPeak, std::abs(int(wav.samples[i])));
    EXPECT_GT(earlyPeak, 1036) << Name(e) << " starts with silence";
  }
}

struct Music {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // interleaved
};

// The rate and channel count come from the current stream's info. Each read returns per-channel
// arrays, which are interleaved here to match the WAV layout. A negative return is a decode error
// and 0 is the end of the stream.
bool DecodeOgg(const fs::path& file, Music* music) {
  OggVorbis_File vf;
  if (ov_fopen(file.string().c_str(), &vf) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  music->channels = info->channels;
  music->rate = info->rate;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return false;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < music->channels; ++c) music->samples.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  return !music->samples.empty();
}

TEST(AssetsMedia, MusicDecodesLastsAMinuteAndLoopsWithoutASeam) {
  const struct {
    const char* word;
    int number;
  } pieces[] = {{"ttl", 0}, {"adv", 0}, {"stg", 0}, {"boss", 0}, {"stg", 6}, {"boss", 6}};
  std::vector<double> loudness;
  for (const auto& piece : pieces) {
    char path[64];
    // MusicPath builds the catalogue's file name from a word and a number.
    MusicPath(path, sizeof path, piece.word, piece.number);
    Music m;
    ASSERT_TRUE(DecodeOgg(DatParent() / path, &m)) << path << " does not decode as Ogg Vorbis";
    const size_t frames = m.samples.size() / m.channels;
    EXPECT_GE(double(frames) / double(m.rate), 60.0) << path;
    double sum = 0;
    for (float v : m.samples) sum += double(v) * v;
    // Mean square over all samples, in decibels; the spread across the six pieces is checked at
    // the end.
    loudness.push_back(10 * std::log10(sum / double(m.samples.size())));
    // The jump from the last frame back to the first, against the steps between
    // neighbouring frames inside the piece (99.9th percentile).
    std::vector<float> steps;
    steps.reserve(m.samples.size());
    for (size_t i = m.channels; i < m.samples.size(); ++i) steps.push_back(std::fabs(m.samples[i] - m.samples[i - m.channels]));
    // nth_element partly sorts the steps so the 99.9th-percentile step sits at that index. With
    // 1,000,000 steps that is index 999000.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const float typical = steps[steps.size() * 999 / 1000];
    for (int c = 0; c < m.channels; ++c) {
      // Compares the last frame with the first frame, one channel at a time, as heard when the
      // loop restarts.
      const float wrap = std::fabs(m.samples[c] - m.samples[(frames - 1) * m.channels + c]);
      EXPECT_LE(wrap, typical) << path << " jumps at the loop point on channel " << c;
    }
    // No gap: the last and the first tenth of a second both sound.
    auto rms = [&](size_t from, size_t count) {
      double s = 0;
      for (size_t i = from * m.channels; i < (from + count) * m.channels; ++i) s += double(m.samples[i]) * m.samples[i];
      return std::sqrt(s / double(count * m.channels));
    };
    // A tenth of a second in frames, for example 4410 at 44100 Hz. The rms lambda multiplies by
    // the channel count to reach the interleaved sample index.
    const size_t tenth = size_t(m.rate / 10);
    EXPECT_GT(rms(0, tenth), 0.003) << path << " starts with silence";
    EXPECT_GT(rms(frames - tenth, tenth), 0.003) << path << " ends with silence";
  }
  const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
  // The loudest and quietest pieces must differ by less than 2 dB in mean-square level.
  EXPECT_LT(*high - *low, 2.0) << "the pieces are not mixed to a common loudness";
}

}  // namespace

#else

// This build does not generate the media (VELMORA_ASSETS is off).
TEST(AssetsMedia, NotGeneratedInThisBuild) { GTEST_SKIP() << "media not generated in this build"; }

#endif
