// The headless backend: records instead of showing, a virtual clock instead of
// sleeping, and input set by whoever drives it.
#include "platform/headless_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/file_open.h"
#include "platform/image_file.h"
#include "platform/sdl_canvas.h"
#include "platform/text.h"

// Owns the software painting chain: an SDL surface of screen size, a software renderer that draws
// into it, and the canvas built on that renderer.
struct HeadlessPlatform::Raster {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;

  // The canvas goes first because it was built on the renderer, and the renderer draws into the
  // surface, so the surface is freed last.
  ~Raster() {
    canvas.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

namespace {

// Reads four bytes most significant first, as PNG stores them: bytes 00 00 01 40 give 320.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Reads four bytes least significant first, as WAV stores them: bytes 40 01 00 00 give 320.
uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The size of an image file: read from a PNG header, or by decoding anything else.
bool ReadImageSize(const char* path, int* w, int* h) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return false;
  // 24 bytes cover the 8-byte PNG signature, the first chunk's 4-byte length and 4-byte type, then
  // the IHDR width at offset 16 and height at offset 20.
  unsigned char header[24];
  size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The header shortcut is taken only when all 24 bytes were read, the signature matches and the
  // first chunk is IHDR; any other file is fully decoded below just to learn its size.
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
  // The decoded surface is wanted only for its size, so it is freed at once.
  SDL_FreeSurface(surface);
  return true;
}

// The playing time of a WAV file in milliseconds; -1 for other formats.
int32_t WavLengthMs(const char* path) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return -1;
  unsigned char header[12];
  int32_t length = -1;
  // A WAV file opens with "RIFF", a 4-byte size, then "WAVE"; anything else leaves the length at
  // -1.
  if (std::fread(header, 1, 12, file) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
      std::memcmp(header + 8, "WAVE", 4) == 0) {
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    // Walks the chunks, each with an 8-byte header of a 4-byte id and a little-endian size; a
    // short read ends the walk with the length still -1.
    while (std::fread(chunk, 1, 8, file) == 8) {
      uint32_t size = LittleEndian32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        unsigned char format[16];
        // The fmt chunk must hold at least 16 bytes; its byte rate sits at offset 8.
        if (size < 16 || std::fread(format, 1, 16, file) != 16) break;
        byteRate = LittleEndian32(format + 8);
        // Skips the rest of the fmt chunk and the pad byte an odd size carries: size 18 skips 2,
        // size 17 skips 1 plus 1.
        std::fseek(file, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        // Length is the data size over the byte rate, worked in 64 bits so size times 1000 cannot
        // overflow: 176400 bytes at 176400 bytes a second give 1000 ms. A data chunk met before
        // any fmt chunk leaves -1.
        if (byteRate > 0) length = static_cast<int32_t>(uint64_t{size} * 1000 / byteRate);
        break;
      } else {
        // Unknown chunks are skipped along with their pad byte.
        std::fseek(file, static_cast<long>(size + (size & 1)), SEEK_CUR);
      }
    }
  }
  std::fclose(file);
  return length;
}

// Gives "?" for a value outside the listed ops.
const char* OpName(DrawOp op) {
  switch (op) {
    case DrawOp::kImage: return "image";
    case DrawOp::kRotated: return "rotated";
    case DrawOp::kQuad: return "quad";
    case DrawOp::kBox: return "box";
    case DrawOp::kString: return "string";
    case DrawOp::kCapture: return "capture";
  }
  return "?";
}

}  // namespace

// Builds one text line per draw call; n is the count of characters written so far.
std::string FormatDrawCall(const DrawCall& call) {
  char line[512];
  int n = std::snprintf(line, sizeof line, "%s h=%d", OpName(call.op), call.handle);
  // snprintf returns the length it would have written, so once a line is truncated n reaches the
  // buffer size and later appends are skipped.
  auto append = [&](const char* format, auto... values) {
    if (n < static_cast<int>(sizeof line)) {
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), format, values...);
    }
  };
  switch (call.op) {
    case DrawOp::kImage: append(" at=(%g,%g) trans=%d", call.x, call.y, call.trans); break;
    case DrawOp::kRotated:
      append(" at=(%g,%g) scale=%g angle=%g trans=%d turn=%d", call.x, call.y, call.scale,
             call.angle, call.trans, call.turn);
      break;
    case DrawOp::kQuad:
      append(" quad=(%g,%g)(%g,%g)(%g,%g)(%g,%g) trans=%d", call.quad[0], call.quad[1],
             call.quad[2], call.quad[3], call.quad[4], call.quad[5], call.quad[6], call.quad[7],
             call.trans);
      break;
    case DrawOp::kBox:
      // Colours print as six hex digits.
      append(" box=(%d,%d)-(%d,%d) color=%06x fill=%d", call.box[0], call.box[1], call.box[2],
             call.box[3], call.color, call.fill);
      break;
    case DrawOp::kString:
      append(" at=(%g,%g) color=%06x text=\"%s\"", call.x, call.y, call.color, call.text.c_str());
      break;
    case DrawOp::kCapture: break;
  }
  // Every op, captures included, ends with the draw state it was recorded under.
  append(" blend=%d/%d bright=%d,%d,%d mode=%d", call.blendMode, call.blendAmount, call.brightR,
         call.brightG, call.brightB, call.drawMode);
  return line;
}

// Delegates with default options.
HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options()) {}

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : options_(options), clock_(options.clockStart) {
  draws_.reserve(16384);
  // Without raster no SDL objects are made and the platform only records.
  if (!options_.raster) return;
  raster_ = std::make_unique<Raster>();
  // A 32-bit RGBA surface the size of the screen is the target the software renderer paints.
  raster_->surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
  // Each step runs only when the one before succeeded; any failure reports SDL's error and drops
  // raster_, so every later "if (raster_)" skips painting and the platform falls back to recording
  // only.
  if (raster_->surface != nullptr) {
    raster_->renderer = SDL_CreateSoftwareRenderer(raster_->surface);
  }
  if (raster_->renderer != nullptr) {
    raster_->canvas = std::make_unique<SdlCanvas>(raster_->renderer);
  }
  if (raster_->canvas == nullptr || !raster_->canvas->ok()) {
    std::fprintf(stderr, "velmora: software rasteriser unavailable: %s\n", SDL_GetError());
    raster_.reset();
  }
}

HeadlessPlatform::~HeadlessPlatform() = default;

// Drops draw and sound records only; debug lines and message boxes are kept.
void HeadlessPlatform::ClearRecords() {
  draws_.clear();
  soundCalls_.clear();
}

// Records restart at each clear, so they hold one frame. Records and canvas are cleared even when
// the driver asked the clear to fail.
bool HeadlessPlatform::ClearScreen() {
  ClearRecords();
  if (raster_) raster_->canvas->Clear();
  return !clearFails_;
}

MessageBoxAnswer HeadlessPlatform::ShowMessageBox(const char* text, const char* caption,
                                                  MessageBoxKind kind) {
  // Recorded as "caption: text".
  messageBoxes_.push_back(std::string(caption) + ": " + text);
  if (options_.echoDebug) std::fprintf(stderr, "velmora: [%s] %s\n", caption, text);
  // An OK box answers kOk; any other kind answers kYes only when the driver set kYes, and kNo
  // otherwise.
  if (kind == MessageBoxKind::kOk) return MessageBoxAnswer::kOk;
  return answer_ == MessageBoxAnswer::kYes ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

void HeadlessPlatform::DebugPrint(const char* text) {
  debugLines_.emplace_back(text);
  // The text is echoed as given, with no newline added.
  if (options_.echoDebug) std::fprintf(stderr, "velmora: %s", text);
}

// ---- Images ----

void HeadlessPlatform::NoteImages(const char* path, int32_t first, int count, int w, int h) {
  // Handles are dense from 1, the same numbering the rasteriser uses.
  images_.resize(static_cast<size_t>(first - 1 + count));
  // Each of the count handles from first on gets the same path and cell size: first 5 and count 3
  // fill slots 4, 5 and 6.
  for (int i = 0; i < count; ++i) images_[static_cast<size_t>(first - 1 + i)] = {path, w, h};
}

const HeadlessPlatform::ImageEntry* HeadlessPlatform::FindImage(int32_t handle) const {
  // Handles of zero or less, or past the table, find nothing; handle 1 is slot 0.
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
  // With raster the canvas chooses the handle and reports the size; without it the size comes from
  // the file and the handle is the next one after the table's end.
  if (raster_) {
    handle = raster_->canvas->LoadImage(path);
    if (handle > 0) raster_->canvas->ImageSize(handle, &w, &h);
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
  // Every slot is set to -1 first, so a caller sees -1 in out on any failure.
  for (int i = 0; i < count; ++i) out[i] = -1;
  // The cell count may not exceed the grid: 4 columns by 2 rows allow up to 8.
  if (count <= 0 || columns <= 0 || rows <= 0 || count > columns * rows) return -1;
  if (raster_) {
    if (raster_->canvas->LoadDivImage(path, count, columns, rows, w, h, out) < 0) {
      if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
      return -1;
    }
    NoteImages(path, out[0], count, w, h);
    return 0;
  }
  int fullW = 0;
  int fullH = 0;
  // Without raster the file must be at least columns times w wide and rows times h high: 4 columns
  // of 32 need a width of 128 or more.
  if (!ReadImageSize(path, &fullW, &fullH) || fullW < columns * w || fullH < rows * h) {
    if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
    return -1;
  }
  int32_t first = static_cast<int32_t>(images_.size()) + 1;
  NoteImages(path, first, count, w, h);
  // The cells get consecutive handles after the last known one.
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

void HeadlessPlatform::SetDrawBright(int r, int g, int b) {
  // The record keeps clamped values while the canvas gets the values as passed.
  brightR_ = std::clamp(r, 0, 255);
  brightG_ = std::clamp(g, 0, 255);
  brightB_ = std::clamp(b, 0, 255);
  if (raster_) raster_->canvas->SetDrawBright(r, g, b);
}

void HeadlessPlatform::SetDrawBlendMode(int mode, int amount) {
  blendMode_ = mode;
  // Only the amount is clamped for the record; the mode is kept as given.
  blendAmount_ = std::clamp(amount, 0, 255);
  if (raster_) raster_->canvas->SetDrawBlendMode(mode, amount);
}

void HeadlessPlatform::SetDrawMode(int mode) {
  drawMode_ = mode;
  if (raster_) raster_->canvas->SetDrawMode(mode);
}

DrawCall HeadlessPlatform::NewCall(DrawOp op, int32_t handle) const {
  // Stamps the current draw state onto each call, so every record shows the state it was drawn
  // with.
  DrawCall call{};
  call.op = op;
  call.handle = handle;
  call.blendMode = blendMode_;
  call.blendAmount = blendAmount_;
  call.brightR = brightR_;
  call.brightG = brightG_;
  call.brightB = brightB_;
  call.drawMode = drawMode_;
  return call;
}

void HeadlessPlatform::DrawImage(float x, float y, int32_t handle, bool trans) {
  DrawCall call = NewCall(DrawOp::kImage, handle);
  call.x = x;
  call.y = y;
  call.trans = trans;
  // Calls are recorded whether or not the handle names a known image.
  draws_.push_back(call);
  if (raster_) raster_->canvas->DrawImage(x, y, handle, trans);
}

void HeadlessPlatform::DrawRotated(float x, float y, double scale, double angle, int32_t handle,
                                   bool trans, bool turn) {
  DrawCall call = NewCall(DrawOp::kRotated, handle);
  call.x = x;
  call.y = y;
  call.scale = scale;
  call.angle = angle;
  call.trans = trans;
  call.turn = turn;
  draws_.push_back(call);
  if (raster_) raster_->canvas->DrawRotated(x, y, scale, angle, handle, trans, turn);
}

void HeadlessPlatform::DrawQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4, int32_t handle, bool trans) {
  DrawCall call = NewCall(DrawOp::kQuad, handle);
  const float quad[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  std::copy(quad, quad + 8, call.quad);
  call.trans = trans;
  draws_.push_back(call);
  if (raster_) {
    // The canvas takes the corners as four points in the order given.
    const SDL_FPoint corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    raster_->canvas->DrawQuad(corners, handle, trans);
  }
}

void HeadlessPlatform::DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) {
  // Boxes use no image, so their record carries handle 0.
  DrawCall call = NewCall(DrawOp::kBox, 0);
  call.box[0] = x1;
  call.box[1] = y1;
  call.box[2] = x2;
  call.box[3] = y2;
  call.color = color;
  call.fill = fill;
  draws_.push_back(call);
  if (raster_) raster_->canvas->DrawBox(x1, y1, x2, y2, color, fill);
}

int32_t HeadlessPlatform::CaptureScreen(int32_t reuse) {
  int32_t handle = reuse;
  if (raster_) {
    // With raster the canvas picks the handle; otherwise reuse is kept when it names a known
    // image, else the next handle after the table's end is used.
    handle = raster_->canvas->CaptureScreen(reuse);
  } else if (FindImage(reuse) == nullptr) {
    handle = static_cast<int32_t>(images_.size()) + 1;
  }
  // A new handle is noted at screen size so ImageSize answers for it; a reused one keeps its
  // entry.
  if (handle > 0 && FindImage(handle) == nullptr) {
    NoteImages("(screen capture)", handle, 1, kScreenWidth, kScreenHeight);
  }
  // The capture is recorded among the draw calls with the handle it produced.
  draws_.push_back(NewCall(DrawOp::kCapture, handle));
  return handle;
}

// ---- Fonts ----

int32_t HeadlessPlatform::CreateFont(const char* face, int size, int thickness, int type) {
  // With raster the canvas makes the font; otherwise the font table does.
  if (raster_) return raster_->canvas->CreateFont(face, size, thickness, type);
  return fonts_.Create(face, size, thickness, type);
}

void HeadlessPlatform::DrawString(float x, float y, const char* text, TextEncoding encoding,
                                  uint32_t color, int32_t font) {
  DrawCall call = NewCall(DrawOp::kString, font);
  call.x = x;
  call.y = y;
  call.color = color;
  // The text is converted to UTF-8 once and used both for painting and the record; the call is
  // moved into the records only after the canvas has read its text.
  call.text = ToUtf8(text, encoding);
  if (raster_) raster_->canvas->DrawString(x, y, call.text, color, font);
  draws_.push_back(std::move(call));
}

int HeadlessPlatform::TextWidth(const char* text, TextEncoding encoding, int32_t font) {
  // Width is measured on the UTF-8 form, the same text DrawString records.
  std::string utf8 = ToUtf8(text, encoding);
  if (raster_) return raster_->canvas->TextWidth(utf8, font);
  return fonts_.Width(font, utf8);
}

// ---- Sound ----

HeadlessPlatform::SoundEntry* HeadlessPlatform::FindSound(int32_t handle) {
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return nullptr;
  SoundEntry* sound = &sounds_[static_cast<size_t>(handle - 1)];
  // Deleted sounds stay in the table but are not found, so calls on them do nothing.
  return sound->loaded ? sound : nullptr;
}

std::string HeadlessPlatform::SoundPathOf(int32_t handle) const {
  // Unlike FindSound this reads deleted entries too, so a path stays readable after DeleteSound.
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return {};
  return sounds_[static_cast<size_t>(handle - 1)].path;
}

int HeadlessPlatform::SoundVolume(int32_t handle) const {
  // Returns -1 for a handle outside the table; deleted entries still report their last volume.
  if (handle <= 0 || handle > static_cast<int32_t>(sounds_.size())) return -1;
  return sounds_[static_cast<size_t>(handle - 1)].volume;
}

int32_t HeadlessPlatform::LoadSound(const char* path) {
  // The file is opened only to check it can be read; the playing time comes from its WAV header,
  // and -1 for other formats means it plays until stopped.
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    if (options_.echoDebug) std::fprintf(stderr, "velmora: cannot load %s\n", path);
    return -1;
  }
  std::fclose(file);
  // Starts loaded, silent, not looping, at volume 255.
  sounds_.push_back({path, true, false, false, 255, 0, WavLengthMs(path)});
  // The handle is the table size after the push, so handle n is slot n-1; deleted entries stay, so
  // handles are never reused.
  int32_t handle = static_cast<int32_t>(sounds_.size());
  soundCalls_.push_back({SoundOp::kLoad, handle, 0, path});
  return handle;
}

void HeadlessPlatform::PlaySound(int32_t handle, int playType, bool fromStart) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  // A sound already playing is left alone unless fromStart is set, and nothing is recorded.
  // IsSoundPlaying first ends a one-shot sound whose time has passed, so such a sound can start
  // again.
  if (IsSoundPlaying(handle) && !fromStart) return;
  soundCalls_.push_back({SoundOp::kPlay, handle, playType, {}});
  sound->playing = true;
  sound->looping = playType == kPlayLoop;
  // Restarting resets the start time to the current virtual clock.
  sound->startedAt = clock_;
}

void HeadlessPlatform::StopSound(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  // A stop is recorded even when the sound was not playing.
  soundCalls_.push_back({SoundOp::kStop, handle, 0, {}});
  sound->playing = false;
}

bool HeadlessPlatform::IsSoundPlaying(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr || !sound->playing) return false;
  // A one-shot sound of known length ends once the clock has moved past its length: started at
  // 1000 with 500 ms, it stops counting as playing at 1500. The state is updated only when
  // queried.
  if (!sound->looping && sound->lengthMs >= 0 && clock_ - sound->startedAt >= sound->lengthMs) {
    sound->playing = false;
  }
  return sound->playing;
}

void HeadlessPlatform::DeleteSound(int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  soundCalls_.push_back({SoundOp::kDelete, handle, 0, {}});
  // The entry stays, keeping its handle taken; FindSound rejects it from now on.
  sound->loaded = false;
  sound->playing = false;
}

void HeadlessPlatform::SetSoundVolume(int volume, int32_t handle) {
  SoundEntry* sound = FindSound(handle);
  if (sound == nullptr) return;
  // The record keeps the volume as given while the entry keeps it clamped: 300 is recorded, 255 is
  // stored.
  soundCalls_.push_back({SoundOp::kVolume, handle, volume, {}});
  sound->volume = std::clamp(volume, 0, 255);
}

void HeadlessPlatform::SetSoundLoopPos(int32_t ms, int32_t handle) {
  if (FindSound(handle) == nullptr) return;
  // The loop position is only recorded; it does not change the virtual playback.
  soundCalls_.push_back({SoundOp::kLoopPos, handle, ms, {}});
}

void HeadlessPlatform::FinishAllSounds() {
  // Marks every entry stopped, looping and deleted ones included, and records no sound call.
  for (SoundEntry& sound : sounds_) sound.playing = false;
}

// ---- Input ----

void HeadlessPlatform::ReleaseAllKeys() {
  // Clears all keys and both pad masks; the pad count is kept.
  std::fill(keys_, keys_ + 256, uint8_t{0});
  padMasks_[0] = padMasks_[1] = 0;
}

void HeadlessPlatform::SetJoypad(int pad, int32_t mask) {
  // Only pads 1 and 2 exist; other numbers are ignored.
  if (pad >= 1 && pad <= 2) padMasks_[pad - 1] = mask;
}

void HeadlessPlatform::ReadKeyboard(uint8_t keys[256]) { std::copy(keys_, keys_ + 256, keys); }

int32_t HeadlessPlatform::ReadJoypad(int pad) {
  // A pad past the count set by SetJoypadCount reads 0 even when a mask was set for it.
  if (pad < 1 || pad > 2 || pad > padCount_) return 0;
  return padMasks_[pad - 1];
}

bool HeadlessPlatform::SaveScreenshot(const char* path) {
  // Without raster no frame is painted, so there is nothing to save.
  if (!raster_) return false;
  return raster_->canvas->SaveFramePng(path);
}
