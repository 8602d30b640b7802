// Checks that a 640 x 480 screenshot is the picture a window shows: reads the
// window's pixels from the X server and compares each screenshot pixel with the
// window pixel at the same place scaled by the window's whole multiple (the
// window must show the picture at a whole multiple, drawn with nearest filtering).
// Usage: window_matches_shot WINDOW_ID SHOT.png; prints the differing pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

Uint32 ShotPixel(SDL_Surface* shot, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
  return (static_cast<Uint32>(p[0]) << 16) | (static_cast<Uint32>(p[1]) << 8) | p[2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_matches_shot WINDOW_ID SHOT.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[2]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "window_matches_shot: cannot read %s\n", argv[2]);
    return 1;
  }
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || shot == nullptr) return 1;
  Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  int scale = attributes.width / shot->w;
  if (scale < 1 || attributes.width != shot->w * scale || attributes.height != shot->h * scale) {
    std::printf("window %dx%d is not a whole multiple of the %dx%d screenshot\n",
                attributes.width, attributes.height, shot->w, shot->h);
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return 1;
  long differing = 0;
  for (int y = 0; y < shot->h; ++y) {
    for (int x = 0; x < shot->w; ++x) {
      Uint32 seen = static_cast<Uint32>(XGetPixel(image, x * scale, y * scale)) & 0xFFFFFF;
      differing += seen != ShotPixel(shot, x, y);
    }
  }
  std::printf("%ld of %d pixels differ (window at %dx)\n", differing, shot->w * shot->h, scale);
  XDestroyImage(image);
  XCloseDisplay(display);
  SDL_FreeSurface(shot);
  return differing == 0 ? 0 : 1;
}
