// The CPU drawing path: paints a frame's list of draws into one 640 x 480
// buffer of ARGB pixels, in horizontal bands on every core. It holds the
// images (whole files and their cells), the fonts and three caches: pictures
// of text, small turned images at a fine angle step, and nothing else that
// grows during play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/band_workers.h"
#include "platform/cpu_blend.h"
#include "platform/cpu_sprite.h"
#include "platform/draw_list.h"
#include "platform/fonts.h"

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

class CpuCanvas {
 public:
  // threads as for BandWorkers: 0 takes one per core.
  explicit CpuCanvas(int threads = 0);
  ~CpuCanvas();
  CpuCanvas(const CpuCanvas&) = delete;
  CpuCanvas& operator=(const CpuCanvas&) = delete;

  // ---- Images (handles 1, 2, ... as the platform gives them) ----
  // With the colour key (234, 122, 98) made transparent; -1 when unreadable.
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

  struct Job;

 private:
  struct Sheet {
    int w, h;
    std::vector<uint32_t> pixels;
  };
  struct Cell {
    int sheet;
    int x, y, w, h;
  };
  struct Turned;     // a cached turned picture
  struct TextEntry;

  const Cell* Find(int32_t handle) const;
  int32_t AddSheet(Sheet sheet);
  const uint32_t* CellPixels(const Cell& cell) const;
  int CellStride(const Cell& cell) const;

  void Resolve(const DrawCall& call);
  void ResolveImage(const DrawCall& call);
  void ResolveRotated(const DrawCall& call);
  void ResolveQuad(const DrawCall& call);
  void ResolveBox(const DrawCall& call);
  void ResolveString(const DrawCall& call);
  bool UnturnedCopy(Job& job, const Cell& cell, int w, int h);
  uint32_t* RingAllocate(uint64_t size, uint64_t* position);
  bool CachedTurn(const Job& job, const ScaledView& view, int64_t key, Job* out);
  const TextEntry* Text(int32_t font, uint32_t color, const std::string& utf8);
  void Flush();
  static void PaintBand(void* self, int band);
  static void BuildTurned(void* self, int index);

  std::vector<Sheet> sheets_;
  std::vector<Cell> cells_;
  FontTable fonts_;

  // Rows of turned pictures to make before the jobs that show them are painted.
  struct Build {
    ScaledView view;
    TurnedBounds bounds;
    bool smooth, flip;
    uint32_t* pixels;
    int row;
  };

  std::vector<Job> jobs_;
  std::vector<Build> builds_;
  uint32_t* frame_ = nullptr;
  uint64_t paints_ = 0;

  // Turned pictures live in a ring of pixels; an entry is good while the ring
  // has not come round over it. The table is direct-mapped by key.
  std::vector<uint32_t> ring_;
  uint64_t ringHead_ = 0;       // total pixels ever handed out
  uint64_t ringOldestInUse_ = 0;  // the oldest picture jobs not yet painted show
  uint64_t ringSegmentStart_ = 0; // pictures from here on may still be waiting to be made
  std::vector<Turned> turned_;

  std::unordered_map<std::string, TextEntry> texts_;
  std::string textKey_;

  BandWorkers workers_;
};
