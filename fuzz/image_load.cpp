// Image loads: any bytes as an image file, through both of the game's loaders:
// the headless backend's (the size from a PNG header, or a decode) whole and cut
// into cells, and the SDL canvas's keyed surface that becomes a texture. A
// loader either fails cleanly or gives a picture of the size it reports.
#include <SDL.h>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "platform/media/image_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/img"});
  return 0;
}

namespace {

void LoadThroughHeadless() {
  HeadlessPlatform& platform = RecycledHeadlessPlatform();
  int32_t whole = platform.LoadImage("dat/img/f.img");
  int w = -1;
  int h = -1;
  if (whole > 0 && !platform.ImageSize(whole, &w, &h)) Fail("a loaded image without a size");
  // The enemy sheets' cut: 8 cells of 32 x 32, four a row.
  int32_t cells[8];
  if (platform.LoadDivImage("dat/img/f.img", 8, 4, 2, 32, 32, cells) == 0) {
    for (int32_t cell : cells) {
      if (cell <= 0) Fail("a cut image with a cell missing");
    }
  }
}

void LoadThroughCanvas() {
  SDL_Surface* surface = LoadKeyedSurface("dat/img/f.img");
  if (surface == nullptr) return;
  if (surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4) {
    Fail("a keyed surface that is not a picture");
  }
  SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("dat/img/f.img", data, size);
  LoadThroughHeadless();
  LoadThroughCanvas();
  return 0;
}
