// The headless backend: records instead of showing, a virtual clock instead of
// sleeping, and input set by whoever drives it.
#include "platform/headless/headless_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/cpu/argb_image.h"
#include "platform/cpu/canvas.h"
#include "platform/file_open.h"
#include "platform/media/image_file.h"
#include "platform/text.h"

namespace {

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The size of an image file: read from a PNG header, or by decoding anything else.
bool ReadImageSize(const char* path, int* w, int* h) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return false;
  unsigned char header[24];
  size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  // Bytes 0-7 are the PNG signature, bytes 12-15 the first chunk's type, and bytes 16-23 its
  // big-endian width and height, so 24 bytes are enough. Any other file is decoded whole just to
  // learn its size.
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got == sizeof header && std::memcmp(header, kPng, 8) == 0 &&
      std::memcmp(header + 12, "IHDR", 4) == 0) {
    *w = static_cast<int>(BigEndian32(header + 16));
    *h = static_cast<int>(BigEndian32(header + 20));
    return true;
  }
  SDL_Surface* surface = DecodeImageFile(path);
  if (surface == nullptr) return false;
  *w = surface->w;
  *h = surface->h;
  SDL_FreeSurface(surface);
  return true;
}

// The playing time of a WAV file in milliseconds; -1 for other formats.
int32_t WavLengthMs(const char* path) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return -1;
  unsigned char header[12];
  int32_t length = -1;
  // Walks the RIFF chunks, each an 8-byte id and little-endian size, until it reaches the data
  // chunk.
  if (std::fread(header, 1, 12, file) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
      std::memcmp(header + 8, "WAVE", 4) == 0) {
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (std::fread(chunk, 1, 8, file) == 8) {
      uint32_t size = LittleEndian32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        unsigned char format[16];
        if (size < 16 || std::fread(format, 1, 16, file) != 16) break;
        // The byte rate sits 8 bytes into the fmt chunk; the rest of that chunk is skipped.
        byteRate = LittleEndian32(format + 8);
        std::fseek(file, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        // For example, 176400 data bytes at a byte rate of 176400 give 1000 ms. If no fmt chunk
        // came first, the length stays -1.
        if (byteRate > 0) length = static_cast<int32_t>(uint64_t{size} * 1000 / byteRate);
        break;
      } else {
        // Chunks are padded to an even size.
        std::fseek(file, static_cast<long>(size + (size & 1)), SEEK_CUR);
      }
    }
  }
  std::fclose(file);
  return length;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options()) {}

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : options_(options), clock_(options.clockStart) {
  // Without raster there is no canvas and no frame. Images are then only numbered and sized, fonts
  // come from the platform's own table, and screenshots fail.
  if (!options_.raster) return;
  raster_ = std::make_unique<CpuCanvas>();
  frame_.assign(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xff000000u);
}

HeadlessPlatform::~HeadlessPlatform() {
  // Reports any run of repeats still pending at the end.
  if (debugRepeats_ > 0) std::fprintf(stderr, "velmora: (repeated %d times)\n", debugRepeats_);
}

void HeadlessPlatform::ClearRecords() {
  recorder_.Clear();
  soundCalls_.clear();
}

bool HeadlessPlatform::ClearScreen() {
  // Each frame starts with no recorded draws or sound calls. clearFails_ lets a test make the
  // clear report failure.
  ClearRecords();
  return !clearFails_;
}

MessageBoxAnswer HeadlessPlatform::ShowMessageBox(const char* text, const char* caption,
                                                  MessageBoxKind kind) {
  messageBoxes_.push_back(std::string(caption) + ": " + text);
  if (options_.echoDebug) std::fprintf(stderr, "velmora: [%s] %s\n", caption, text);
  // An OK box always answers OK. Any other kind answers yes only when answer_ is kYes, and no
  // otherwise.
  if (kind == MessageBoxKind::kOk) return MessageBoxAnswer::kOk;
  return answer_ == MessageBoxAnswer::kYes ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

// The echo says a line once however often it comes in a row, as the window's
// log does: a bad button map asks every frame.
void HeadlessPlatform::DebugPrint(const char* text) {
  // debugLines_ keeps every line, repeats included; only the echo folds them. For example, A, A,
  // A, B prints A, then "(repeated 2 times)", then B.
  debugLines_.emplace_back(text);
  if (!options_.echoDebug) return;
  if (debugLines_.size() > 1 && debugLines_[debugLines_.size() - 2] == debugLines_.back()) {
    ++debugRepeats_;
    return;
  }
  if (debugRepeats_ > 0) std::fprintf(stderr, "velmora: (repeated %d times)\n", debugRepeats_);
  debugRepeats_ = 0;
  std::fprintf(stderr, "velmora: %s", text);
}

// ---- Images ----

void HeadlessPlatform::NoteImages(const char* path, int32_t first, int count, int w, int h) {
  // Handles are dense from 1, the same numbering the rasteriser uses.
  images_.resize(static_cast<size_t>(first - 1 + count));
  // Every handle in the run gets the same path and cell size.
  for (int i = 0; i < count; ++i) images_[static_cast<size_t>(first - 1 + i)] = {path, w, h};
}

const HeadlessPlatform::ImageEntry* HeadlessPlatform::FindImage(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(handle - 1)];
}

std::string HeadlessPlatform::PathOf(int32_t handle) const {
  const ImageEntry* image = FindImage(handle);
  return image != nullptr ? image->path : std::string();
}

int32_t HeadlessPlatform::LoadImage(const char* path) {
  int w = 0;
  int h = 0;
  int32_t handle = -1;
  if (raster_) {
    // With a canvas, the handle and size come from it. Without one, the size is read from the file
    // and the handle is the next slot in images_, keeping the same dense numbering.
    handle = raster_->LoadImage(path);
    if (handle > 0) raster_->ImageSize(handle, &w, &h);
  } else if (ReadImageSize(path, &w, &h)) {
    handle = static_cast<int32_t>(images_.size()) + 1;
  }
  if (handle < 0) {
    if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
    return -1;
  }
  NoteImages(path, handle, 1, w, h);
  return handle;
}

int32_t HeadlessPlatform::LoadDivImage(const char* path, int count, int columns, int rows,
                                       int w, int h, int32_t* out) {
  // out is cleared first, so a failure leaves no handle from an earlier call.
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (count <= 0 || columns <= 0 || rows <= 0 || count > columns * rows) return -1;
  if (raster_) {
    if (raster_->LoadDivImage(path, count, columns, rows, w, h, out) < 0) {
      if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
      return -1;
    }
    // The canvas's handles are noted as count consecutive ones starting at out[0].
    NoteImages(path, out[0], count, w, h);
    return 0;
  }
  int fullW = 0;
  int fullH = 0;
  // Without a canvas, the file only has to be big enough for the columns by rows grid of cells.
  if (!ReadImageSize(path, &fullW, &fullH) || fullW < columns * w || fullH < rows * h) {
    if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
    return -1;
  }
  int32_t first = static_cast<int32_t>(images_.size()) + 1;
  NoteImages(path, first, count, w, h);
  for (int i = 0; i < count; ++i) out[i] = first + i;
  return 0;
}

bool HeadlessPlatform::ImageSize(int32_t handle, int* w, int* h) {
  const ImageEntry* image = FindImage(handle);
  if (image == nullptr) return false;
  *w = image->w;
  *h = image->h;
  return true;
}

void HeadlessPlatform::SetDrawBright(int r, int g, int b) { recorder_.SetDrawBright(r, g, b); }

void HeadlessPlatform::SetDrawBlendMode(int mode, int amount) {
  recorder_.SetDrawBlendMode(mode, amount);
}

void HeadlessPlatform::SetDrawMode(int mode) { recorder_.SetDrawMode(mode); }

void HeadlessPlatform::DrawImage(float x, float y, int32_t handle, bool trans) {
  recorder_.Image(x, y, handle, trans);
}

void HeadlessPlatform::DrawRotated(float x, float y, double scale, double angle, int32_t handle,
                                   bool trans, bool turn) {
  recorder_.Rotated(x, y, scale, angle, handle, trans, turn);
}

void HeadlessPlatform::DrawQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4, int32_t handle, bool trans) {
  const float corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  recorder_.Quad(corners, handle, trans);
}

void HeadlessPlatform::DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) {
  recorder_.Box(x1, y1, x2, y2, color, fill);
}

int32_t HeadlessPlatform::CaptureScreen(int32_t reuse) {
  int32_t handle = reuse;
  if (raster_) {
    handle = raster_->CaptureImage(reuse);
  } else if (FindImage(reuse) == nullptr) {
    handle = static_cast<int32_t>(images_.size()) + 1;
  }
  // A new handle is noted as a full 640 x 480 frame, so that ImageSize answers for it.
  if (handle > 0 && FindImage(handle) == nullptr) {
    NoteImages("(screen capture)", handle, 1, kFrameWidth, kFrameHeight);
  }
  recorder_.Capture(handle);
  // A capture is shown in later frames: paint this one now, whether saved or not.
  if (raster_) raster_->Paint(recorder_.calls(), frame_.data());
  return handle;
}

// ---- Fonts ----

int32_t HeadlessPlatform::CreateFont(const char* face, int size, int thickness, int type) {
  // The canvas keeps its own font table, and TextWidth asks that same table.
  if (raster_) return raster_->CreateFont(face, size, thickness, type);
  return fonts_.Create(face, size, thickness, type);
}

void HeadlessPlatform::DrawString(float x, float y, const char* text, TextEncoding encoding,
                                  uint32_t color, int32_t font) {
  // Text is converted to UTF-8 when the call is recorded, not when it is painted.
  recorder_.String(x, y, ToUtf8(text, encoding), color, font);
}

int HeadlessPlatform::TextWidth(const char* text, TextEncoding encoding, int32_t font) {
  std::string utf8 = ToUtf8(text, encoding);
  if (raster_) return raster_->TextWidth(utf8, font);
  return fonts_.Width(font, utf8);
}

// ---- Sound ----

HeadlessPlatform::SoundEntry* HeadlessPlatform::FindSound(int32_t handle) {
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return nullptr;
  SoundEntry* sound = &sounds_[static_cast<size_t>(handle - 1)];
  // Deleted sounds stay in sounds_ with loaded set to false, so their handles are never reused.
  // SoundPathOf and SoundVolume still answer for them.
  return sound->loaded ? sound : nullptr;
}

std::string HeadlessPlatform::SoundPathOf(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return {};
  return sounds_[static_cast<size_t>(handle - 1)].path;
}

int HeadlessPlatform::SoundVolume(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return -1;
  return sounds_[static_cast<size_t>(handle - 1)].volume;
}

int32_t HeadlessPlatform::LoadSound(const char* path) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
    return -1;
  }
  std::fclose(file);
  // Only that the file opens is checked. The length comes from WavLengthMs, which gives -1 for
  // anything but a WAV.
  sounds_.push_back({path, true, false, false, 255, 0, WavLengthMs(path)});
  int32_t handle = static_cast<int32_t>(sounds_.size());
  soundCalls_.push_back({SoundOp::kLoad, handle, 0, path});
  return handle;
}

void HeadlessPlatform::PlaySound(int32_t handle, int playType, bool fromStart) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  // Playing a sound that is still playing is ignored, and not recorded, unless fromStart is set. A
  // sound that has already finished is noticed first.
  if (IsSoundPlaying(handle) && !fromStart) return;
  soundCalls_.push_back({SoundOp::kPlay, handle, playType, {}});
  sound->playing = true;
  sound->looping = playType == kPlayLoop;
  // The start time is taken on the virtual clock, for IsSoundPlaying.
  sound->startedAt = clock_;
}

void HeadlessPlatform::StopSound(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  soundCalls_.push_back({SoundOp::kStop, handle, 0, {}});
  sound->playing = false;
}

bool HeadlessPlatform::IsSoundPlaying(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr || !sound->playing) return false;
  // A one-shot sound ends once the virtual clock has run its length. For example, a 1000 ms sound
  // started at 5000 stops when the clock reaches 6000. Looping sounds and sounds of unknown length
  // play until stopped.
  if (!sound->looping && sound->lengthMs >= 0 && clock_ - sound->startedAt >= sound->lengthMs) {
    sound->playing = false;
  }
  return sound->playing;
}

void HeadlessPlatform::DeleteSound(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  soundCalls_.push_back({SoundOp::kDelete, handle, 0, {}});
  sound->loaded = false;
  sound->playing = false;
}

void HeadlessPlatform::SetSoundVolume(int volume, int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  // The call is recorded with the volume as given, while the entry stores it clamped. For example,
  // 300 is recorded as 300 and kept as 255.
  soundCalls_.push_back({SoundOp::kVolume, handle, volume, {}});
  sound->volume = std::clamp(volume, 0, 255);
}

void HeadlessPlatform::SetSoundLoopPos(int32_t ms, int32_t handle) {
  if (FindSound(handle) == nullptr) return;
  // The loop position is only recorded; nothing here uses it.
  soundCalls_.push_back({SoundOp::kLoopPos, handle, ms, {}});
}

void HeadlessPlatform::FinishAllSounds() {
  // Ends every sound at once without recording any stop calls.
  for (SoundEntry& sound : sounds_) sound.playing = false;
}

// ---- Input ----

void HeadlessPlatform::ReleaseAllKeys() {
  std::fill(keys_, keys_ + 256, uint8_t{0});
  padMasks_[0] = padMasks_[1] = 0;
}

void HeadlessPlatform::SetJoypad(int pad, int32_t mask) {
  // Only pads 1 and 2 exist; any other pad number is ignored.
  if (pad >= 1 && pad <= 2) padMasks_[pad - 1] = mask;
}

void HeadlessPlatform::ReadKeyboard(uint8_t keys[256]) { std::copy(keys_, keys_ + 256, keys); }

int32_t HeadlessPlatform::ReadJoypad(int pad) {
  // A pad beyond padCount_ reads 0 even when a mask was set for it.
  if (pad < 1 || pad > 2 || pad > padCount_) return 0;
  return padMasks_[pad - 1];
}

bool HeadlessPlatform::SaveScreenshot(const char* path) {
  if (!raster_) return false;
  // The recorded calls are painted first, so the file shows the frame as recorded so far.
  raster_->Paint(recorder_.calls(), frame_.data());
  return SaveArgbPng(frame_.data(), kFrameWidth, kFrameHeight, path);
}
