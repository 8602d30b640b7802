// Painting is three passes. The first, on the calling thread, turns each call
// into a job: it finds the pixels (the image, a kept picture, a picture of the
// text) and the screen rectangle, and notes the pictures to be made. The
// second makes those pictures on every core (stretched ones, then turned ones,
// which may be turned from stretched ones). The third paints the jobs band by
// band on every core.
//
// Each draw goes the way SDL's software renderer takes it, so that the pixels
// agree: an unturned, unmirrored draw is a copy, stretched when its size
// changes; any other is stretched to its drawn size first and then turned. The
// blend an unmodulated picture gets depends on which of these it was.
#include "platform/cpu/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/cpu/argb_image.h"
#include "platform/media/image_file.h"
#include "platform/media/text_picture.h"
#include "platform/platform.h"

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
constexpr int kBands = 16;                 // 30 rows each: shared out among the threads
constexpr int kBandRows = kFrameHeight / kBands;
constexpr size_t kRingPixels = 4u << 20;   // 16 MB of made pictures
constexpr int kRingSlotBits = 14;
// Of the ring, the share one paint may fill with new turned pictures. A frame
// that turns more than the ring holds would otherwise make each picture, keep
// it and lose it again before the next frame asks for it: past this it turns
// the rest as it paints them, as it does pictures seen once.
constexpr uint64_t kPlacedShare = 4;
constexpr int kBuildRows = 16;             // rows of a made picture one thread makes at once
constexpr int kLargestSide = 32767;        // drawn sizes beyond this draw nothing
constexpr size_t kTextCacheSize = 512;
constexpr float kFarAway = 1.0e7f;         // positions beyond this draw nothing

// A position as a whole pixel, cut towards zero as SDL cuts it; false for NaN
// and for positions so far away that nothing could show.
bool ToPixel(float v, int* out) {
  if (!(std::fabs(v) < kFarAway)) return false;
  *out = static_cast<int>(v);
  return true;
}

uint64_t AngleBits(double degrees) {
  uint64_t bits;
  std::memcpy(&bits, &degrees, sizeof bits);
  return bits;
}

}  // namespace

struct CpuCanvas::TextEntry {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  uint64_t lastPaint = 0;
};

CpuCanvas::CpuCanvas(int threads) : ring_(kRingPixels, kRingSlotBits), workers_(threads) {
  jobs_.reserve(16384);
  stretchBuilds_.reserve(1024);
  turnBuilds_.reserve(4096);
  triangles_.reserve(1024);
}

CpuCanvas::~CpuCanvas() = default;

// ---- Images ----

int32_t CpuCanvas::AddSheet(Sheet sheet) {
  sheets_.push_back(std::move(sheet));
  const Sheet& s = sheets_.back();
  cells_.push_back({static_cast<int>(sheets_.size()) - 1, 0, 0, s.w, s.h});
  return static_cast<int32_t>(cells_.size());
}

int32_t CpuCanvas::AddImage(int w, int h, const uint32_t* argb) {
  if (w <= 0 || h <= 0) return -1;
  Sheet sheet{w, h, std::vector<uint32_t>(argb, argb + static_cast<size_t>(w) * h), {}, false};
  return AddSheet(std::move(sheet));
}

// A sheet for the file, sized from its header and decoded when first drawn.
int32_t CpuCanvas::AddFile(const char* path, int* w, int* h) {
  Sheet sheet{};
  if (!ReadPngSize(path, &sheet.w, &sheet.h)) return -1;
  sheet.path = path;
  *w = sheet.w;
  *h = sheet.h;
  return AddSheet(std::move(sheet));
}

int32_t CpuCanvas::LoadImage(const char* path) {
  int w, h;
  return AddFile(path, &w, &h);
}

int32_t CpuCanvas::LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                                int32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (count <= 0 || columns <= 0 || rows <= 0 || count > columns * rows || w <= 0 || h <= 0) {
    return -1;
  }
  int sheetW, sheetH;
  size_t first = cells_.size();
  if (AddFile(path, &sheetW, &sheetH) < 0) return -1;
  cells_.resize(first);   // the whole sheet is no handle of its own, only its cells
  if (sheetW < columns * w || sheetH < rows * h) {
    std::fprintf(stderr, "velmora: %s is %dx%d, too small for %dx%d cells of %dx%d\n", path,
                 sheetW, sheetH, columns, rows, w, h);
    sheets_.pop_back();
    return -1;
  }
  int index = static_cast<int>(sheets_.size()) - 1;
  for (int i = 0; i < count; ++i) {
    cells_.push_back({index, (i % columns) * w, (i / columns) * h, w, h});
    out[i] = static_cast<int32_t>(cells_.size());
  }
  return 0;
}

const CpuCanvas::Cell* CpuCanvas::Find(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(cells_.size())) return nullptr;
  return &cells_[static_cast<size_t>(handle - 1)];
}

// The cell with its sheet decoded (now, on its first draw); null when there is
// no such image or it cannot be decoded, which is said once.
const CpuCanvas::Cell* CpuCanvas::FindDecoded(int32_t handle) {
  const Cell* cell = Find(handle);
  if (cell == nullptr) return nullptr;
  Sheet& sheet = sheets_[static_cast<size_t>(cell->sheet)];
  if (!sheet.pixels.empty()) return cell;
  if (sheet.failed) return nullptr;
  int w = 0, h = 0;
  if (!ReadKeyedImage(sheet.path.c_str(), &w, &h, &sheet.pixels) || w != sheet.w ||
      h != sheet.h) {
    std::fprintf(stderr, "velmora: cannot decode %s: %s\n", sheet.path.c_str(), SDL_GetError());
    sheet.pixels = {};
    sheet.failed = true;
    return nullptr;
  }
  return cell;
}

bool CpuCanvas::ImageSize(int32_t handle, int* w, int* h) const {
  const Cell* cell = Find(handle);
  if (cell == nullptr) return false;
  *w = cell->w;
  *h = cell->h;
  return true;
}

PictureView CpuCanvas::View(const Cell& cell) const {
  const Sheet& sheet = sheets_[static_cast<size_t>(cell.sheet)];
  return {sheet.pixels.data() + static_cast<size_t>(cell.y) * sheet.w + cell.x, sheet.w, cell.w,
          cell.h};
}

bool CpuCanvas::WholeSheet(const Cell& cell) const {
  const Sheet& sheet = sheets_[static_cast<size_t>(cell.sheet)];
  return cell.x == 0 && cell.y == 0 && cell.w == sheet.w && cell.h == sheet.h;
}

// A picture CaptureImage made: a whole frame-sized sheet of its own, no file's.
bool CpuCanvas::CapturePicture(const Cell* cell) const {
  return cell != nullptr && cell->w == kFrameWidth && cell->h == kFrameHeight &&
         WholeSheet(*cell) && sheets_[static_cast<size_t>(cell->sheet)].path.empty();
}

int32_t CpuCanvas::CaptureImage(int32_t reuse) {
  if (CapturePicture(Find(reuse))) return reuse;
  Sheet sheet{kFrameWidth, kFrameHeight,
              std::vector<uint32_t>(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xff000000u), {},
              false};
  return AddSheet(std::move(sheet));
}

int32_t CpuCanvas::CreateFont(const char* face, int size, int thickness, int type) {
  return fonts_.Create(face, size, thickness, type);
}

// ---- The first pass: calls into jobs ----

void CpuCanvas::Paint(const std::vector<DrawCall>& calls, uint32_t* frame) {
  frame_ = frame;
  ++paints_;
  placed_ = 0;
  jobs_.clear();
  PaintJob clear{};
  clear.kind = PaintJob::Kind::kClear;
  jobs_.push_back(clear);
  for (const DrawCall& call : calls) Resolve(call);
  Flush();
}

void CpuCanvas::Resolve(const DrawCall& call) {
  switch (call.op) {
    case DrawOp::kImage: ResolveImage(call); break;
    case DrawOp::kRotated: ResolveRotated(call); break;
    case DrawOp::kQuad: ResolveQuad(call); break;
    case DrawOp::kBox: ResolveBox(call); break;
    case DrawOp::kString: ResolveString(call); break;
    case DrawOp::kCapture: Capture(call); break;
  }
}

void CpuCanvas::Capture(const DrawCall& call) {
  const Cell* cell = Find(call.handle);
  if (!CapturePicture(cell)) return;
  Flush();
  std::vector<uint32_t>& copy = sheets_[static_cast<size_t>(cell->sheet)].pixels;
  std::memcpy(copy.data(), frame_, copy.size() * 4);
}

void CpuCanvas::ResolveImage(const DrawCall& call) {
  const Cell* cell = FindDecoded(call.handle);
  PaintJob job{};
  if (cell == nullptr || !ToPixel(call.x, &job.x) || !ToPixel(call.y, &job.y)) return;
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                            call.brightG, call.brightB);
  if (job.blend.Invisible()) return;
  job.blend = AtOwnSize(job.blend, true);
  job.kind = PaintJob::Kind::kPicture;
  job.src = View(*cell);
  job.w = cell->w;
  job.h = cell->h;
  jobs_.push_back(job);
}

// Centred on (x, y) at a whole-pixel size: unturned and unmirrored it is a
// copy, stretched when the size changes; otherwise it is turned.
void CpuCanvas::ResolveRotated(const DrawCall& call) {
  const Cell* cell = FindDecoded(call.handle);
  if (cell == nullptr) return;
  float w = static_cast<float>(cell->w * call.scale);
  float h = static_cast<float>(cell->h * call.scale);
  double degrees = call.angle * kRadiansToDegrees;
  if (!(w >= 1 && h >= 1 && w <= kLargestSide && h <= kLargestSide) || !std::isfinite(degrees)) {
    return;
  }
  PaintJob job{};
  if (!ToPixel(call.x - w / 2, &job.x) || !ToPixel(call.y - h / 2, &job.y)) return;
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                            call.brightG, call.brightB);
  if (job.blend.Invisible()) return;
  job.smooth = call.drawMode == 1;
  job.flip = call.turn;
  int W = static_cast<int>(w);
  int H = static_cast<int>(h);
  bool scaled = W != cell->w || H != cell->h;
  if (job.flip || static_cast<int>(degrees / 360) != degrees / 360) {
    ResolveTurned(call, *cell, job, W, H, degrees, w / 2, h / 2);
    return;
  }
  job.w = W;
  job.h = H;
  job.src = View(*cell);
  if (!scaled) {
    job.kind = PaintJob::Kind::kPicture;
    job.blend = AtOwnSize(job.blend, true);
  } else {
    job.kind = PaintJob::Kind::kStretch;
    job.stretch = MakeStretch(job.src, W, H, job.smooth);
    // Nearest stretching blends as it goes, unless the picture crosses an edge
    // of the screen: then it is stretched whole first and blended at its size.
    bool inside = job.x >= 0 && job.y >= 0 && job.x + W <= kFrameWidth && job.y + H <= kFrameHeight;
    if (job.smooth || !inside) job.blend = AtOwnSize(job.blend, true);
  }
  jobs_.push_back(job);
}

// Turned: from the image, or from it stretched to the drawn size. A turned
// picture asked for a second time is kept in the ring and copied from then on.
void CpuCanvas::ResolveTurned(const DrawCall& call, const Cell& cell, PaintJob job, int w, int h,
                              double degrees, float cx, float cy) {
  bool scaled = w != cell.w || h != cell.h;
  job.blend = AtOwnSize(job.blend, !scaled && WholeSheet(cell));
  job.bounds = TurnBounds(w, h, degrees, cx, cy);
  job.x += job.bounds.x;
  job.y += job.bounds.y;
  job.w = job.bounds.w;
  job.h = job.bounds.h;
  uint8_t flags = static_cast<uint8_t>(PictureKey::kTurned | (job.smooth ? PictureKey::kSmooth : 0) |
                                       (job.flip ? PictureKey::kFlip : 0));
  PictureKey key{call.handle, w, h, AngleBits(degrees), flags};
  uint64_t turned = static_cast<uint64_t>(job.w) * static_cast<uint64_t>(job.h);
  uint64_t stretched = scaled ? static_cast<uint64_t>(w) * static_cast<uint64_t>(h) : 0;
  // Pictures drawn without blending keep the frame where nothing lands: never kept.
  bool keep = job.blend.mode != SpanMode::kCopy && turned <= ring_.capacity() / 8;
  const PictureRing::Picture* kept = keep ? ring_.Find(key) : nullptr;
  bool room = placed_ + turned + stretched <= ring_.capacity() / kPlacedShare;
  if (kept == nullptr && keep && stretched <= ring_.capacity() / 8) {
    if (ring_.Seen(key) && room) {
      placed_ += turned + stretched;
      // Room for the picture and its stretched source, with a wrap of the ring.
      MakeRoom(2 * (turned + stretched));
      job.src = View(cell);
      if (scaled) StretchedSource(call, cell, w, h, &job.src);
      PictureRing::Picture* placed = ring_.Place(key, job.bounds.x, job.bounds.y, job.w, job.h);
      job.kind = PaintJob::Kind::kTurn;
      ScheduleBuild(job, placed->pixels, job.h, &turnBuilds_);
      kept = placed;
    } else if (!ring_.Seen(key)) {
      ring_.NoteSeen(key);
    }
  }
  if (kept != nullptr) {
    job.kind = PaintJob::Kind::kPicture;
    job.src = {kept->pixels, kept->w, kept->w, kept->h};
    jobs_.push_back(job);
    return;
  }
  job.kind = PaintJob::Kind::kTurn;
  job.src = View(cell);
  if (scaled && stretched > ring_.capacity() / 8) {
    // Too large to keep a stretched copy of: stretched as the turn reads it.
    job.src = {};
    job.stretch = MakeStretch(View(cell), w, h, job.smooth);
  } else if (scaled) {
    MakeRoom(2 * stretched);
    StretchedSource(call, cell, w, h, &job.src);
  }
  jobs_.push_back(job);
}

// The image stretched to w x h, kept in the ring under its own key (the caller
// has made room for it).
void CpuCanvas::StretchedSource(const DrawCall& call, const Cell& cell, int w, int h,
                                PictureView* out) {
  bool smooth = call.drawMode == 1;
  PictureKey key{call.handle, w, h, 0, static_cast<uint8_t>(smooth ? PictureKey::kSmooth : 0)};
  const PictureRing::Picture* kept = ring_.Find(key);
  if (kept == nullptr) {
    PictureRing::Picture* placed = ring_.Place(key, 0, 0, w, h);
    PaintJob stretch{};
    stretch.kind = PaintJob::Kind::kStretch;
    stretch.stretch = MakeStretch(View(cell), w, h, smooth);
    ScheduleBuild(stretch, placed->pixels, h, &stretchBuilds_);
    kept = placed;
  }
  *out = {kept->pixels, w, w, h};
}

// Paints what waits when the ring has no room for size more pixels.
void CpuCanvas::MakeRoom(uint64_t size) {
  if (size > 0 && !ring_.Fits(size)) Flush();
}

void CpuCanvas::ScheduleBuild(const PaintJob& source, uint32_t* pixels, int rows,
                              std::vector<Build>* into) {
  for (int row = 0; row < rows; row += kBuildRows) into->push_back({source, pixels, row});
}

// A quad is two triangles (corners 0 1 2, then 0 2 3) over the whole
// texture, with the draw state as the corners' colour. Two that make an
// upright rectangle, in the same direction as the texture, are drawn as a
// copy of the cell they cover instead, as the renderer does.
void CpuCanvas::ResolveQuad(const DrawCall& call) {
  const Cell* cell = FindDecoded(call.handle);
  if (cell == nullptr) return;
  for (float v : call.quad) {
    if (!(std::fabs(v) < kFarAway)) return;
  }
  SpanBlend blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                                  call.brightG, call.brightB);
  if (blend.Invisible()) return;
  const Sheet& sheet = sheets_[static_cast<size_t>(cell->sheet)];
  float texW = static_cast<float>(sheet.w), texH = static_cast<float>(sheet.h);
  float u0 = static_cast<float>(cell->x) / texW, v0 = static_cast<float>(cell->y) / texH;
  float u1 = static_cast<float>(cell->x + cell->w) / texW;
  float v1 = static_cast<float>(cell->y + cell->h) / texH;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const float(*xy)[2] = reinterpret_cast<const float(*)[2]>(call.quad);
  int a = 0, b = 0;
  if (UprightRectangle(xy, &a, &b)) {
    SDL_Rect s{static_cast<int>(uv[a][0] * texW), static_cast<int>(uv[a][1] * texH), 0, 0};
    s.w = static_cast<int>(uv[b][0] * texW - static_cast<float>(s.x));
    s.h = static_cast<int>(uv[b][1] * texH - static_cast<float>(s.y));
    if (s.w != 0 && s.h != 0) {
      ResolveRectangle(call, *cell, blend, s, xy[a], xy[b]);
      return;
    }
  }
  if (triangles_.size() + 2 > triangles_.capacity()) Flush();
  PaintJob job{};
  job.kind = PaintJob::Kind::kQuad;
  job.blend = blend;
  job.src = {sheet.pixels.data(), sheet.w, sheet.w, sheet.h};
  job.triangles = triangles_.data() + triangles_.size();
  static constexpr int kCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  job.y = kFrameHeight, job.h = 0;
  int bottom = 0;
  for (const auto& corners : kCorners) {
    float at[3][2];
    int texels[3][2];
    for (int i = 0; i < 3; ++i) {
      at[i][0] = xy[corners[i]][0], at[i][1] = xy[corners[i]][1];
      texels[i][0] = static_cast<int>(uv[corners[i]][0] * texW);
      texels[i][1] = static_cast<int>(uv[corners[i]][1] * texH);
    }
    triangles_.push_back(MakeTexturedTriangle(at, texels, kFrameWidth, kFrameHeight));
    const TexturedTriangle& t = triangles_.back();
    if (t.ok) job.y = std::min(job.y, t.y), bottom = std::max(bottom, t.y + t.h);
  }
  job.h = bottom - job.y;
  if (job.h > 0) jobs_.push_back(job);
}

// Whether the triangles 0 1 2 and 0 2 3 make an upright rectangle, found the
// renderer's way: a top-left corner *a and a bottom-right *b of the second
// triangle, and both third corners square with them.
bool CpuCanvas::UprightRectangle(const float xy[4][2], int* a, int* b) {
  const int k[3] = {0, 2, 3};
  auto x = [&](int i) { return xy[i][0]; };
  auto y = [&](int i) { return xy[i][1]; };
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) {
    *a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
  } else {
    *a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
  }
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) {
    *b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
  } else {
    *b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
  }
  auto third = [&](const int* of) {
    for (int i = 0; i < 2; ++i) {
      if (of[i] != *a && of[i] != *b) return of[i];
    }
    return of[2];
  };
  const int first[3] = {0, 1, 2};
  auto square = [&](int c) {
    return (x(*a) == x(c) && y(*b) == y(c)) || (y(*a) == y(c) && x(*b) == x(c));
  };
  return square(third(k)) && square(third(first));
}

// A rectangle quad: the part of the texture it covers, copied onto the
// rectangle from corner a to corner b, stretched when the sizes differ, and
// mirrored (by the renderer's turning, a turn of none) when it runs backwards.
void CpuCanvas::ResolveRectangle(const DrawCall& call, const Cell& cell, SpanBlend blend,
                                 SDL_Rect s, const float* a, const float* b) {
  const Sheet& sheet = sheets_[static_cast<size_t>(cell.sheet)];
  float w = b[0] - a[0], h = b[1] - a[1];
  if (!(w > 0 && h > 0) || a[0] >= kFrameWidth || a[1] >= kFrameHeight || b[0] <= 0 || b[1] <= 0) {
    return;   // no part of it on the frame
  }
  bool flipX = s.w < 0, flipY = s.h < 0;
  if (flipX) s.w = -s.w, s.x -= s.w;
  if (flipY) s.h = -s.h, s.y -= s.h;
  SDL_Rect whole{0, 0, sheet.w, sheet.h};
  if (!SDL_IntersectRect(&s, &whole, &s)) return;
  PaintJob job{};
  job.x = static_cast<int>(a[0]), job.y = static_cast<int>(a[1]);
  job.w = static_cast<int>(w), job.h = static_cast<int>(h);
  if (job.w <= 0 || job.h <= 0) return;
  job.src = {sheet.pixels.data() + static_cast<size_t>(s.y) * sheet.w + s.x, sheet.w, s.w, s.h};
  job.blend = blend;
  job.smooth = call.drawMode == 1;
  bool scaled = job.w != s.w || job.h != s.h;
  if (flipX || flipY) {
    job.kind = PaintJob::Kind::kTurn;
    job.flip = flipX;
    job.bounds = TurnBounds(job.w, job.h, 0.0, w / 2, h / 2);
    job.bounds.flipY = flipY;
    job.blend = AtOwnSize(blend, !scaled && s.w == sheet.w && s.h == sheet.h);
    uint64_t size = static_cast<uint64_t>(job.w) * static_cast<uint64_t>(job.h);
    if (scaled && size <= ring_.capacity() / 8) {
      MakeRoom(2 * size);
      uint32_t* pixels = ring_.Scratch(size);
      PaintJob stretch{};
      stretch.stretch = MakeStretch(job.src, job.w, job.h, job.smooth);
      ScheduleBuild(stretch, pixels, job.h, &stretchBuilds_);
      job.src = {pixels, job.w, job.w, job.h};
    } else if (scaled) {
      job.stretch = MakeStretch(job.src, job.w, job.h, job.smooth);
      job.src = {};
    }
  } else if (!scaled) {
    job.kind = PaintJob::Kind::kPicture;
    job.blend = AtOwnSize(blend, true);
  } else {
    job.kind = PaintJob::Kind::kStretch;
    job.stretch = MakeStretch(job.src, job.w, job.h, job.smooth);
    bool inside = job.x >= 0 && job.y >= 0 && job.x + job.w <= kFrameWidth &&
                  job.y + job.h <= kFrameHeight;
    if (job.smooth || !inside) job.blend = AtOwnSize(blend, true);
  }
  jobs_.push_back(job);
}

void CpuCanvas::ResolveBox(const DrawCall& call) {
  PaintJob job{};
  job.kind = PaintJob::Kind::kBox;
  // Boxes take the blend mode alone; there is no image whose transparency counts.
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, false, call.brightR, call.brightG,
                            call.brightB);
  job.x = call.box[0];
  job.y = call.box[1];
  job.w = call.box[2] - call.box[0];
  job.h = call.box[3] - call.box[1];
  job.color = 0xff000000u | (call.color & 0xffffffu);
  job.fill = call.fill;
  if (job.w > 0 && job.h > 0 && !job.blend.Invisible()) jobs_.push_back(job);
}

void CpuCanvas::ResolveString(const DrawCall& call) {
  const FontEntry* font = fonts_.Get(call.handle);
  if (font == nullptr || call.text.empty()) return;
  const TextEntry* text = Text(call.handle, call.color, call.text);
  PaintJob job{};
  float offset = static_cast<float>(TextPictureOffset(*font));
  if (text == nullptr || !ToPixel(call.x - offset, &job.x) || !ToPixel(call.y - offset, &job.y)) {
    return;
  }
  job.kind = PaintJob::Kind::kPicture;
  // Text always honours its transparency; additive text stays additive.
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, true, call.brightR, call.brightG,
                            call.brightB);
  if (job.blend.Invisible()) return;
  job.blend = AtOwnSize(job.blend, false);   // pictures of text come in the other byte order
  job.w = text->w;
  job.h = text->h;
  job.src = {text->pixels.data(), text->w, text->w, text->h};
  jobs_.push_back(job);
}

const CpuCanvas::TextEntry* CpuCanvas::Text(int32_t font, uint32_t color, const std::string& utf8) {
  textKey_.clear();
  textKey_ += std::to_string(font);
  textKey_ += ':';
  textKey_ += std::to_string(color);
  textKey_ += ':';
  textKey_ += utf8;
  auto found = texts_.find(textKey_);
  if (found != texts_.end()) {
    found->second.lastPaint = paints_;
    return &found->second;
  }
  SDL_Surface* picture = RenderTextPicture(*fonts_.Get(font), utf8, color);
  if (picture == nullptr) return nullptr;
  if (texts_.size() >= kTextCacheSize) {
    // The least recently painted entry that this paint does not use.
    auto oldest = texts_.end();
    for (auto it = texts_.begin(); it != texts_.end(); ++it) {
      if (it->second.lastPaint < paints_ &&
          (oldest == texts_.end() || it->second.lastPaint < oldest->second.lastPaint)) {
        oldest = it;
      }
    }
    if (oldest != texts_.end()) texts_.erase(oldest);
  }
  TextEntry& entry = texts_[textKey_];
  entry.lastPaint = paints_;
  SurfaceToArgb(picture, &entry.w, &entry.h, &entry.pixels);
  SDL_FreeSurface(picture);
  return &entry;
}

// ---- The second and third passes ----

void CpuCanvas::Flush() {
  if (!stretchBuilds_.empty()) {
    workers_.Run(&CpuCanvas::BuildStretched, this, static_cast<int>(stretchBuilds_.size()));
  }
  if (!turnBuilds_.empty()) {
    workers_.Run(&CpuCanvas::BuildTurned, this, static_cast<int>(turnBuilds_.size()));
  }
  if (!jobs_.empty()) workers_.Run(&CpuCanvas::PaintBand, this, kBands);
  stretchBuilds_.clear();
  turnBuilds_.clear();
  jobs_.clear();
  triangles_.clear();
  ring_.Settle();
}

void CpuCanvas::BuildStretched(void* self, int index) {
  const Build& build = static_cast<CpuCanvas*>(self)->stretchBuilds_[static_cast<size_t>(index)];
  const Stretch& s = build.source.stretch;
  int end = std::min(build.row + kBuildRows, s.h);
  for (int y = build.row; y < end; ++y) StretchRow(s, y, 0, s.w, build.pixels + static_cast<size_t>(y) * s.w);
}

void CpuCanvas::BuildTurned(void* self, int index) {
  const Build& build = static_cast<CpuCanvas*>(self)->turnBuilds_[static_cast<size_t>(index)];
  const PaintJob& job = build.source;
  int end = std::min(build.row + kBuildRows, job.bounds.h);
  for (int y = build.row; y < end; ++y) {
    MakeTurnedRow(job.src, job.bounds, job.smooth, job.flip, y,
                  build.pixels + static_cast<size_t>(y) * job.bounds.w);
  }
}

void CpuCanvas::PaintBand(void* self, int index) {
  const CpuCanvas& canvas = *static_cast<CpuCanvas*>(self);
  FrameBand band{canvas.frame_, index * kBandRows, (index + 1) * kBandRows};
  for (const PaintJob& job : canvas.jobs_) PaintJobInBand(band, job);
}
