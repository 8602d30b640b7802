// The CPU drawing path: paints a frame's list of draws into one 640 x 480
// buffer of ARGB pixels, in horizontal bands on every core, the way SDL's
// software renderer would paint them. It holds the images (whole files and
// their cells), the fonts, pictures of text, and the ring of pictures it makes
// (images stretched to a drawn size, or stretched and turned). An image file is
// checked and sized when it is loaded but decoded when it is first drawn: the
// game loads every image at start, and many are never drawn in a session.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cpu/band_paint.h"
#include "platform/cpu/band_workers.h"
#include "platform/cpu/draw_list.h"
#include "platform/cpu/picture_ring.h"
#include "platform/media/fonts.h"

class CpuCanvas {
 public:
  // threads as for BandWorkers: 0 takes one per core.
  explicit CpuCanvas(int threads = 0);
  ~CpuCanvas();
  CpuCanvas(const CpuCanvas&) = delete;
  CpuCanvas& operator=(const CpuCanvas&) = delete;

  // ---- Images (handles 1, 2, ... as the platform gives them) ----
  // With the colour key (234, 122, 98) made transparent; -1 when the file is
  // no whole PNG. One that fails to decode when first drawn draws nothing.
  int32_t LoadImage(const char* path);
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out);
  // An image from ARGB pixels, for tests and benchmarks.
  int32_t AddImage(int w, int h, const uint32_t* argb);
  bool ImageSize(int32_t handle, int* w, int* h) const;
  // The image a capture fills when the list is painted: reuse when it is one.
  int32_t CaptureImage(int32_t reuse);

  // ---- Fonts ----
  int32_t CreateFont(const char* face, int size, int thickness, int type);
  int TextWidth(const std::string& utf8, int32_t font) const { return fonts_.Width(font, utf8); }

  // Paints calls onto frame (640 x 480 ARGB), which starts black.
  void Paint(const std::vector<DrawCall>& calls, uint32_t* frame);

  int threads() const { return workers_.threads(); }

 private:
  struct Sheet {
    int w, h;
    std::vector<uint32_t> pixels;   // empty until decoded
    std::string path;               // the file, for a sheet decoded when first drawn
    bool failed = false;            // its decoding failed: it draws nothing
  };
  struct Cell {
    int sheet;
    int x, y, w, h;
  };
  struct TextEntry;
  // Rows of a picture to make before the jobs that show it are painted.
  struct Build {
    PaintJob source;     // a kStretch or kTurn job, painted into pixels instead
    uint32_t* pixels;
    int row;
  };

  const Cell* Find(int32_t handle) const;
  const Cell* FindDecoded(int32_t handle);
  int32_t AddFile(const char* path, int* w, int* h);
  int32_t AddSheet(Sheet sheet);
  PictureView View(const Cell& cell) const;
  bool WholeSheet(const Cell& cell) const;
  bool CapturePicture(const Cell* cell) const;

  void Resolve(const DrawCall& call);
  void ResolveImage(const DrawCall& call);
  void ResolveRotated(const DrawCall& call);
  void ResolveTurned(const DrawCall& call, const Cell& cell, PaintJob job, int w, int h,
                     double degrees, float cx, float cy);
  void StretchedSource(const DrawCall& call, const Cell& cell, int w, int h, PictureView* out);
  void ResolveQuad(const DrawCall& call);
  static bool UprightRectangle(const float xy[4][2], int* a, int* b);
  void ResolveRectangle(const DrawCall& call, const Cell& cell, SpanBlend blend, SDL_Rect s,
                        const float* a, const float* b);
  void ResolveBox(const DrawCall& call);
  void ResolveString(const DrawCall& call);
  void Capture(const DrawCall& call);
  void MakeRoom(uint64_t size);
  void ScheduleBuild(const PaintJob& source, uint32_t* pixels, int rows, std::vector<Build>* into);
  const TextEntry* Text(int32_t font, uint32_t color, const std::string& utf8);
  void Flush();
  static void PaintBand(void* self, int band);
  static void BuildStretched(void* self, int index);
  static void BuildTurned(void* self, int index);

  std::vector<Sheet> sheets_;
  std::vector<Cell> cells_;
  FontTable fonts_;

  std::vector<PaintJob> jobs_;
  std::vector<Build> stretchBuilds_;
  std::vector<Build> turnBuilds_;
  std::vector<TexturedTriangle> triangles_;   // quads' triangles, two a job
  uint32_t* frame_ = nullptr;
  uint64_t paints_ = 0;
  uint64_t placed_ = 0;   // pixels of turned pictures placed in the ring by this paint
  PictureRing ring_;

  std::unordered_map<std::string, TextEntry> texts_;
  std::string textKey_;

  BandWorkers workers_;
};
