// Painting is two passes. The first, on the calling thread, turns each call
// into a job: it finds the pixels (the image, a cached turned copy, a picture
// of the text) and the screen rectangle. The second paints the jobs band by
// band on every core; a job only reads its pixels and writes its band.
#include "platform/cpu_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/cpu_image_file.h"
#include "platform/platform.h"
#include "platform/text_picture.h"

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
constexpr int kBands = 16;                 // 30 rows each: shared out among the threads
constexpr int kBandRows = kFrameHeight / kBands;
constexpr size_t kRingPixels = 6u << 20;   // 24 MB of turned pictures
constexpr int kTurnedSlots = 1 << 14;
constexpr int kCachedTurnSide = 1024;      // larger pictures are turned as they are painted
constexpr int kAngleSteps = 16384;         // a turn in cached steps: 0.022 degrees each
constexpr int kBuildRows = 16;
constexpr uint64_t kSeenOnce = ~uint64_t{0};   // a cache slot whose picture was not made             // rows of a turned picture one thread makes at once
constexpr size_t kTextCacheSize = 512;
constexpr float kFarAway = 1.0e7f;         // positions beyond this draw nothing

// A position as a whole pixel, cut towards zero as SDL cuts it; false for NaN
// and for positions so far away that nothing could show.
bool ToPixel(float v, int* out) {
  if (!(std::fabs(v) < kFarAway)) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

struct CpuCanvas::Job {
  enum class Kind : uint8_t { kClear, kPicture, kTurn, kQuad, kBox };
  Kind kind;
  SpanBlend blend;
  int x, y, w, h;            // on screen; a box's right and bottom are x + w, y + h
  const uint32_t* pixels;    // picture
  int stride;
  ScaledView view;           // turn, quad
  TurnedBounds bounds;       // turn
  bool smooth, flip, fill;
  float quad[8];
  uint32_t color;            // box
};

struct CpuCanvas::Turned {
  int64_t key = -1;
  uint64_t position = 0;     // in the ring
  int x = 0, y = 0, w = 0, h = 0;
};

struct CpuCanvas::TextEntry {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  uint64_t lastPaint = 0;
};

CpuCanvas::CpuCanvas(int threads)
    : ring_(kRingPixels), turned_(kTurnedSlots), workers_(threads) {
  jobs_.reserve(16384);
  builds_.reserve(4096);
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
  Sheet sheet{w, h, std::vector<uint32_t>(argb, argb + static_cast<size_t>(w) * h)};
  return AddSheet(std::move(sheet));
}

int32_t CpuCanvas::LoadImage(const char* path) {
  Sheet sheet{};
  if (!ReadKeyedImage(path, &sheet.w, &sheet.h, &sheet.pixels)) return -1;
  return AddSheet(std::move(sheet));
}

int32_t CpuCanvas::LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                                int32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (count <= 0 || columns <= 0 || rows <= 0 || count > columns * rows || w <= 0 || h <= 0) {
    return -1;
  }
  Sheet sheet{};
  if (!ReadKeyedImage(path, &sheet.w, &sheet.h, &sheet.pixels)) return -1;
  if (sheet.w < columns * w || sheet.h < rows * h) {
    std::fprintf(stderr, "velmora: %s is %dx%d, too small for %dx%d cells of %dx%d\n", path,
                 sheet.w, sheet.h, columns, rows, w, h);
    return -1;
  }
  sheets_.push_back(std::move(sheet));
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

bool CpuCanvas::ImageSize(int32_t handle, int* w, int* h) const {
  const Cell* cell = Find(handle);
  if (cell == nullptr) return false;
  *w = cell->w;
  *h = cell->h;
  return true;
}

const uint32_t* CpuCanvas::CellPixels(const Cell& cell) const {
  const Sheet& sheet = sheets_[static_cast<size_t>(cell.sheet)];
  return sheet.pixels.data() + static_cast<size_t>(cell.y) * sheet.w + cell.x;
}

int CpuCanvas::CellStride(const Cell& cell) const {
  return sheets_[static_cast<size_t>(cell.sheet)].w;
}

int32_t CpuCanvas::CaptureImage(int32_t reuse) {
  const Cell* cell = Find(reuse);
  if (cell != nullptr && cell->w == kFrameWidth && cell->h == kFrameHeight) return reuse;
  Sheet sheet{kFrameWidth, kFrameHeight,
              std::vector<uint32_t>(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xff000000u)};
  return AddSheet(std::move(sheet));
}

int32_t CpuCanvas::CreateFont(const char* face, int size, int thickness, int type) {
  return fonts_.Create(face, size, thickness, type);
}

// ---- The first pass: calls into jobs ----

void CpuCanvas::Paint(const std::vector<DrawCall>& calls, uint32_t* frame) {
  frame_ = frame;
  ++paints_;
  jobs_.clear();
  ringOldestInUse_ = ringHead_;
  ringSegmentStart_ = ringHead_;
  Job clear{};
  clear.kind = Job::Kind::kClear;
  jobs_.push_back(clear);
  for (const DrawCall& call : calls) {
    if (call.op != DrawOp::kCapture) {
      Resolve(call);
      continue;
    }
    const Cell* cell = Find(call.handle);
    if (cell == nullptr || cell->w != kFrameWidth || cell->h != kFrameHeight) continue;
    Flush();
    std::vector<uint32_t>& copy = sheets_[static_cast<size_t>(cell->sheet)].pixels;
    std::memcpy(copy.data(), frame_, copy.size() * 4);
  }
  Flush();
}

void CpuCanvas::Resolve(const DrawCall& call) {
  switch (call.op) {
    case DrawOp::kImage: ResolveImage(call); break;
    case DrawOp::kRotated: ResolveRotated(call); break;
    case DrawOp::kQuad: ResolveQuad(call); break;
    case DrawOp::kBox: ResolveBox(call); break;
    case DrawOp::kString: ResolveString(call); break;
    case DrawOp::kCapture: break;
  }
}

void CpuCanvas::ResolveImage(const DrawCall& call) {
  const Cell* cell = Find(call.handle);
  Job job{};
  if (cell == nullptr || !ToPixel(call.x, &job.x) || !ToPixel(call.y, &job.y)) return;
  job.kind = Job::Kind::kPicture;
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                            call.brightG, call.brightB);
  job.w = cell->w;
  job.h = cell->h;
  job.pixels = CellPixels(*cell);
  job.stride = CellStride(*cell);
  jobs_.push_back(job);
}

// Scaled to whole pixels, then turned about the centre: small pictures come
// from the cache at the nearest of kAngleSteps angles, larger ones are turned
// row by row as their bands are painted.
void CpuCanvas::ResolveRotated(const DrawCall& call) {
  const Cell* cell = Find(call.handle);
  if (cell == nullptr) return;
  float w = static_cast<float>(cell->w * call.scale);
  float h = static_cast<float>(cell->h * call.scale);
  double degrees = call.angle * kRadiansToDegrees;
  if (!(w >= 1 && h >= 1 && w < 1.0e5f && h < 1.0e5f) || !std::isfinite(degrees)) return;
  Job job{};
  if (!ToPixel(call.x - w / 2, &job.x) || !ToPixel(call.y - h / 2, &job.y)) return;
  int W = static_cast<int>(w);
  int H = static_cast<int>(h);
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                            call.brightG, call.brightB);
  job.smooth = call.drawMode == 1;
  job.flip = call.turn;
  ScaledView view = MakeScaledView(CellPixels(*cell), CellStride(*cell), cell->w, cell->h, W, H);
  if (W < kCachedTurnSide && H < kCachedTurnSide && call.handle < (1 << 20)) {
    double turns = degrees / 360.0;
    int64_t step = std::llround((turns - std::floor(turns)) * kAngleSteps) % kAngleSteps;
    job.bounds = TurnBounds(W, H, static_cast<double>(step) * 360.0 / kAngleSteps, w / 2, h / 2);
    if (UnturnedCopy(job, *cell, W, H)) return;
    int64_t key = (int64_t{call.handle} << 36) | (int64_t{W} << 26) | (int64_t{H} << 16) |
                  (step << 2) | (job.smooth ? 2 : 0) | (job.flip ? 1 : 0);
    Job picture = job;
    if (CachedTurn(job, view, key, &picture)) {
      jobs_.push_back(picture);
      return;
    }
  } else {
    job.bounds = TurnBounds(W, H, degrees, w / 2, h / 2);
  }
  job.kind = Job::Kind::kTurn;
  job.view = view;
  job.x += job.bounds.x;
  job.y += job.bounds.y;
  job.w = job.bounds.w;
  job.h = job.bounds.h;
  jobs_.push_back(job);
}

// A picture neither scaled, turned nor mirrored is the image itself.
bool CpuCanvas::UnturnedCopy(Job& job, const Cell& cell, int w, int h) {
  if (!job.bounds.quarter || job.bounds.quarters != 0 || job.flip || w != cell.w || h != cell.h) {
    return false;
  }
  job.kind = Job::Kind::kPicture;
  job.x += job.bounds.x;
  job.y += job.bounds.y;
  job.w = w;
  job.h = h;
  job.pixels = CellPixels(cell);
  job.stride = CellStride(cell);
  jobs_.push_back(job);
  return true;
}

uint32_t* CpuCanvas::RingAllocate(uint64_t size, uint64_t* position) {
  *position = ringHead_;
  uint64_t offset = *position % ring_.size();
  if (offset + size > ring_.size()) *position += ring_.size() - offset;
  // The ring must not come round over pictures that jobs not yet painted show.
  if (*position + size - ringOldestInUse_ > ring_.size()) Flush();
  ringHead_ = *position + size;
  return ring_.data() + *position % ring_.size();
}

// A picture is cached the second time it is asked for. A hit far back in the
// ring is copied to its head, so that pictures shown every frame stay while the
// ring comes round; one about to be overwritten is made again.
bool CpuCanvas::CachedTurn(const Job& job, const ScaledView& view, int64_t key, Job* out) {
  const TurnedBounds& b = job.bounds;
  uint64_t size = static_cast<uint64_t>(b.w) * static_cast<uint64_t>(b.h);
  uint64_t ring = ring_.size();
  if (size == 0 || size > ring / 8) return false;
  Turned& slot = turned_[(static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 50];
  if (slot.key != key) {
    // Seen once: turned as it is painted. Spinning pictures never come again.
    slot = {key, kSeenOnce, 0, 0, 0, 0};
    return false;
  }
  uint64_t age = ringHead_ - slot.position;
  bool built = slot.position < ringSegmentStart_;   // not waiting in builds_
  if (slot.position == kSeenOnce || (built && age > ring - ring / 4)) {
    uint64_t position = 0;
    uint32_t* pixels = RingAllocate(size, &position);
    for (int y = 0; y < b.h; y += kBuildRows) builds_.push_back({view, b, job.smooth, job.flip, pixels, y});
    slot = {key, position, b.x, b.y, b.w, b.h};
  } else if (built && age > ring / 2) {
    // Small pictures and a short age keep the copy clear of its own source.
    const uint32_t* old = ring_.data() + slot.position % ring;
    uint64_t position = 0;
    uint32_t* pixels = RingAllocate(size, &position);
    std::memcpy(pixels, old, size * 4);
    slot.position = position;
  }
  ringOldestInUse_ = std::min(ringOldestInUse_, slot.position);
  out->kind = Job::Kind::kPicture;
  out->pixels = ring_.data() + slot.position % ring;
  out->stride = slot.w;
  out->x = job.x + slot.x;
  out->y = job.y + slot.y;
  out->w = slot.w;
  out->h = slot.h;
  return true;
}

void CpuCanvas::ResolveQuad(const DrawCall& call) {
  const Cell* cell = Find(call.handle);
  if (cell == nullptr) return;
  Job job{};
  float top = kFarAway, bottom = -kFarAway;
  for (int i = 0; i < 8; ++i) {
    if (!(std::fabs(call.quad[i]) < kFarAway)) return;
    job.quad[i] = call.quad[i];
    if (i % 2 == 1) top = std::min(top, call.quad[i]), bottom = std::max(bottom, call.quad[i]);
  }
  job.kind = Job::Kind::kQuad;
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, call.trans, call.brightR,
                            call.brightG, call.brightB);
  job.view = MakeScaledView(CellPixels(*cell), CellStride(*cell), cell->w, cell->h, cell->w,
                            cell->h);
  job.y = static_cast<int>(std::floor(top));
  job.h = static_cast<int>(std::ceil(bottom)) + 1 - job.y;
  jobs_.push_back(job);
}

void CpuCanvas::ResolveBox(const DrawCall& call) {
  Job job{};
  job.kind = Job::Kind::kBox;
  // Boxes take the blend mode alone; there is no image whose transparency counts.
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, false, call.brightR, call.brightG,
                            call.brightB);
  job.x = call.box[0];
  job.y = call.box[1];
  job.w = call.box[2] - call.box[0];
  job.h = call.box[3] - call.box[1];
  job.color = 0xff000000u | (call.color & 0xffffffu);
  job.fill = call.fill;
  if (job.w > 0 && job.h > 0) jobs_.push_back(job);
}

void CpuCanvas::ResolveString(const DrawCall& call) {
  const FontEntry* font = fonts_.Get(call.handle);
  if (font == nullptr || call.text.empty()) return;
  const TextEntry* text = Text(call.handle, call.color, call.text);
  Job job{};
  float offset = static_cast<float>(TextPictureOffset(*font));
  if (text == nullptr || !ToPixel(call.x - offset, &job.x) || !ToPixel(call.y - offset, &job.y)) {
    return;
  }
  job.kind = Job::Kind::kPicture;
  // Text always honours its transparency; additive text stays additive.
  job.blend = MakeSpanBlend(call.blendMode, call.blendAmount, true, call.brightR, call.brightG,
                            call.brightB);
  job.w = text->w;
  job.h = text->h;
  job.pixels = text->pixels.data();
  job.stride = text->w;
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

// ---- The second pass: jobs into bands ----

namespace {

struct Band {
  uint32_t* frame;
  int y0, y1;
};

// The rows and columns of a rectangle that fall in the band; false when none do.
bool Clip(const Band& band, int x, int y, int w, int h, int* x0, int* x1, int* y0, int* y1) {
  *x0 = std::max(x, 0);
  *x1 = std::min(x + w, kFrameWidth);
  *y0 = std::max(y, band.y0);
  *y1 = std::min(y + h, band.y1);
  return *x0 < *x1 && *y0 < *y1;
}

void PaintPicture(const Band& band, const CpuCanvas::Job& job);
void PaintTurn(const Band& band, const CpuCanvas::Job& job);
void PaintQuad(const Band& band, const CpuCanvas::Job& job);
void PaintBox(const Band& band, const CpuCanvas::Job& job);

}  // namespace

void CpuCanvas::Flush() {
  if (!builds_.empty()) workers_.Run(&CpuCanvas::BuildTurned, this, static_cast<int>(builds_.size()));
  builds_.clear();
  if (!jobs_.empty()) workers_.Run(&CpuCanvas::PaintBand, this, kBands);
  jobs_.clear();
  ringOldestInUse_ = ringHead_;
  ringSegmentStart_ = ringHead_;
}

void CpuCanvas::BuildTurned(void* self, int index) {
  const Build& build = static_cast<CpuCanvas*>(self)->builds_[static_cast<size_t>(index)];
  const TurnedBounds& b = build.bounds;
  int end = std::min(build.row + kBuildRows, b.h);
  for (int y = build.row; y < end; ++y) {
    TurnRow(build.view, b, build.smooth, build.flip, y, 0, b.w, build.pixels + y * b.w);
  }
}

void CpuCanvas::PaintBand(void* self, int index) {
  const CpuCanvas& canvas = *static_cast<CpuCanvas*>(self);
  Band band{canvas.frame_, index * kBandRows, (index + 1) * kBandRows};
  for (const Job& job : canvas.jobs_) {
    switch (job.kind) {
      case Job::Kind::kClear:
        std::fill(band.frame + band.y0 * kFrameWidth, band.frame + band.y1 * kFrameWidth,
                  0xff000000u);
        break;
      case Job::Kind::kPicture: PaintPicture(band, job); break;
      case Job::Kind::kTurn: PaintTurn(band, job); break;
      case Job::Kind::kQuad: PaintQuad(band, job); break;
      case Job::Kind::kBox: PaintBox(band, job); break;
    }
  }
}

namespace {

void PaintPicture(const Band& band, const CpuCanvas::Job& job) {
  int x0, x1, y0, y1;
  if (!Clip(band, job.x, job.y, job.w, job.h, &x0, &x1, &y0, &y1)) return;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* src = job.pixels + static_cast<ptrdiff_t>(y - job.y) * job.stride + (x0 - job.x);
    BlendSpan(band.frame + y * kFrameWidth + x0, src, x1 - x0, job.blend);
  }
}

void PaintTurn(const Band& band, const CpuCanvas::Job& job) {
  int x0, x1, y0, y1;
  if (!Clip(band, job.x, job.y, job.w, job.h, &x0, &x1, &y0, &y1)) return;
  uint32_t row[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    TurnRow(job.view, job.bounds, job.smooth, job.flip, y - job.y, x0 - job.x, x1 - job.x, row);
    BlendSpan(band.frame + y * kFrameWidth + x0, row, x1 - x0, job.blend);
  }
}

void PaintBox(const Band& band, const CpuCanvas::Job& job) {
  auto fill = [&](int x, int y, int w, int h) {
    int x0, x1, y0, y1;
    if (!Clip(band, x, y, w, h, &x0, &x1, &y0, &y1)) return;
    for (int r = y0; r < y1; ++r) FillSpan(band.frame + r * kFrameWidth + x0, x1 - x0, job.color, job.blend);
  };
  if (job.fill) {
    fill(job.x, job.y, job.w, job.h);
    return;
  }
  // The outline, each pixel once.
  fill(job.x, job.y, job.w, 1);
  if (job.h > 1) fill(job.x, job.y + job.h - 1, job.w, 1);
  if (job.h > 2) {
    fill(job.x, job.y + 1, 1, job.h - 2);
    if (job.w > 1) fill(job.x + job.w - 1, job.y + 1, 1, job.h - 2);
  }
}

// A triangle with texture coordinates: screen to texel is one affine map.
struct Triangle {
  float x[3], y[3];
  double u0, ux, uy, v0, vx, vy;   // u = u0 + ux * x + uy * y, likewise v
  bool ok;
};

Triangle MakeTriangle(const float* q, const int corner[3], const float uv[4][2]) {
  Triangle t{};
  for (int i = 0; i < 3; ++i) {
    t.x[i] = q[corner[i] * 2];
    t.y[i] = q[corner[i] * 2 + 1];
  }
  double x10 = t.x[1] - t.x[0], y10 = t.y[1] - t.y[0];
  double x20 = t.x[2] - t.x[0], y20 = t.y[2] - t.y[0];
  double det = x10 * y20 - x20 * y10;
  t.ok = std::fabs(det) > 1e-9;
  if (!t.ok) return t;
  auto solve = [&](double a0, double a1, double a2, double* base, double* dx, double* dy) {
    *dx = ((a1 - a0) * y20 - (a2 - a0) * y10) / det;
    *dy = ((a2 - a0) * x10 - (a1 - a0) * x20) / det;
    *base = a0 - *dx * t.x[0] - *dy * t.y[0];
  };
  solve(uv[corner[0]][0], uv[corner[1]][0], uv[corner[2]][0], &t.u0, &t.ux, &t.uy);
  solve(uv[corner[0]][1], uv[corner[1]][1], uv[corner[2]][1], &t.v0, &t.vx, &t.vy);
  return t;
}

// The pixels whose centres lie on row py inside the triangle: [*left, *right).
bool TriangleSpan(const Triangle& t, float py, int* left, int* right) {
  float lo = 1e30f, hi = -1e30f;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    // Each edge from its upper end, so that both triangles see a shared edge alike.
    int a = t.y[i] <= t.y[j] ? i : j;
    int b = a == i ? j : i;
    if (!(py >= t.y[a] && py < t.y[b])) continue;
    float x = t.x[a] + (py - t.y[a]) * (t.x[b] - t.x[a]) / (t.y[b] - t.y[a]);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  if (!(lo < hi)) return false;
  *left = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
  *right = std::min(kFrameWidth, static_cast<int>(std::ceil(hi - 0.5f)));
  return *left < *right;
}

void PaintTriangleRow(const Triangle& t, const CpuCanvas::Job& job, uint32_t* line, int y) {
  int left, right;
  float py = static_cast<float>(y) + 0.5f;
  if (!TriangleSpan(t, py, &left, &right)) return;
  uint32_t row[kFrameWidth];
  const ScaledView& src = job.view;
  for (int x = left; x < right; ++x) {
    double px = x + 0.5;
    int u = static_cast<int>(std::floor(t.u0 + t.ux * px + t.uy * py));
    int v = static_cast<int>(std::floor(t.v0 + t.vx * px + t.vy * py));
    row[x - left] = src.At(std::clamp(u, 0, src.w - 1), std::clamp(v, 0, src.h - 1));
  }
  BlendSpan(line + left, row, right - left, job.blend);
}

void PaintQuad(const Band& band, const CpuCanvas::Job& job) {
  int y0 = std::max(job.y, band.y0);
  int y1 = std::min(job.y + job.h, band.y1);
  if (y0 >= y1) return;
  float w = static_cast<float>(job.view.w);
  float h = static_cast<float>(job.view.h);
  const float uv[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  static constexpr int kFirst[3] = {0, 1, 2};
  static constexpr int kSecond[3] = {0, 2, 3};
  Triangle first = MakeTriangle(job.quad, kFirst, uv);
  Triangle second = MakeTriangle(job.quad, kSecond, uv);
  for (int y = y0; y < y1; ++y) {
    uint32_t* line = band.frame + y * kFrameWidth;
    if (first.ok) PaintTriangleRow(first, job, line, y);
    if (second.ok) PaintTriangleRow(second, job, line, y);
  }
}

}  // namespace
