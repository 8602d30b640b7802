/*
 * Runs the game window. The constructor places it from remembered settings or from PlanWindow.
 * HandleEvent tracks focus, minimising and moves, and turns F11, Alt+Enter and F12 into a
 * full-screen switch or a pending screenshot. Present draws each frame letterboxed with
 * PlacePicture. placed_ holds the last normal windowed size and place: Remember updates it, and
 * the destructor writes it back with the full-screen flag. shot_ is set by HandleEvent and
 * consumed by the next Present, and the writer's outcomes feed the notice drawn on top.
 */
#include "platform/sdl/window.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "platform/sdl/window_fit.h"

namespace {

// Counted in presented frames, one per Present call.
constexpr int kNoticeFrames = 120;   // two seconds

// The settings read back, or the plan for this desktop when there are none.
WindowSettings StartingPlace(const WindowRequest& request) {
  WindowSettings remembered;
  std::string error;
  bool known = !request.settingsPath.empty() &&
               ReadWindowSettings(request.settingsPath.c_str(), &remembered, &error);
  // A missing file means a first run and stays quiet; any other failure is reported, and the
  // planned size is used.
  if (!known && !request.settingsPath.empty() && error != "no such file") {
    std::fprintf(stderr, "velmora: %s: %s; the window opens at its usual size\n",
                 request.settingsPath.c_str(), error.c_str());
  }
  // If neither bounds query works, the plan is made for a 640 x 480 area, which gives scale 1.
  SDL_Rect usable = {0, 0, kPictureWidth, kPictureHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // An explicit scale request outranks the remembered size.
  if (known && request.scale < 1) {
    // A remembered place off every display (a monitor since unplugged) is dropped.
    SDL_Point corner = {remembered.x, remembered.y};
    SDL_Rect bounds;
    // Only the first display's bounds are tested.
    bool shown = SDL_GetDisplayBounds(0, &bounds) == 0 && SDL_PointInRect(&corner, &bounds);
    if (!shown) remembered.x = remembered.y = SDL_WINDOWPOS_CENTERED;
    return remembered;
  }
  // For example, a usable area of 1920 x 1040 gives scale 2: a 1280 x 960 window, centred.
  WindowPlan plan = PlanWindow(usable.w, usable.h, request.scale);
  return {plan.width, plan.height, static_cast<int>(SDL_WINDOWPOS_CENTERED),
          static_cast<int>(SDL_WINDOWPOS_CENTERED), false};
}

}  // namespace

bool RememberedFullscreen(const std::string& settingsPath) {
  WindowSettings remembered;
  std::string error;
  return !settingsPath.empty() &&
         ReadWindowSettings(settingsPath.c_str(), &remembered, &error) &&
         remembered.fullscreen;
}

GameWindow::GameWindow(const char* title, const WindowRequest& request)
    : settingsPath_(request.settingsPath),
      writer_(std::make_unique<ScreenshotWriter>(request.screenshotFolder)) {
  placed_ = StartingPlace(request);
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                 (request.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(title, placed_.x, placed_.y, placed_.width, placed_.height, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot open a window: %s\n", SDL_GetError());
    return;
  }
  // The window can shrink to a quarter of the picture, 160 x 120.
  SDL_SetWindowMinimumSize(window_, kPictureWidth / 4, kPictureHeight / 4);
  // Reads back where the window manager actually put it, so that placed_ holds real coordinates
  // rather than the centring value.
  if (!request.fullscreen) SDL_GetWindowPosition(window_, &placed_.x, &placed_.y);
}

GameWindow::~GameWindow() {
  if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
  // Nothing is written when the window never opened or no settings path was given.
  if (window_ == nullptr || settingsPath_.empty()) return;
  placed_.fullscreen = fullscreen();
  if (!WriteWindowSettings(settingsPath_.c_str(), placed_)) {
    std::fprintf(stderr, "velmora: cannot write %s\n", settingsPath_.c_str());
  }
}

bool GameWindow::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int GameWindow::scale() const {
  const int w = placed_.width, h = placed_.height;
  // For example, 1280 x 960 gives 2, while 1280 x 900 or 1280 x 1440 gives 0.
  if (w % kPictureWidth != 0 || h % kPictureHeight != 0) return 0;
  return w / kPictureWidth == h / kPictureHeight ? w / kPictureWidth : 0;
}

void GameWindow::SetScale(int scale) {
  SDL_Rect usable = {0, 0, kPictureWidth, kPictureHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // Scale 0 yields the largest multiple that fits. A request above it, or of 0 or less, ends at
  // that largest, so with a largest of 2, asking for 3 gives 1280 x 960.
  const int largest = PlanWindow(usable.w, usable.h, 0).scale;
  const WindowPlan plan = PlanWindow(usable.w, usable.h, scale < largest ? scale : largest);
  placed_.width = plan.width;
  placed_.height = plan.height;
  // In full screen SDL keeps the size for the way back.
  SDL_SetWindowSize(window_, plan.width, plan.height);
  if (fullscreen()) return;
  // In a window, the resized window is recentred and its new place recorded.
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_GetWindowPosition(window_, &placed_.x, &placed_.y);
}

bool GameWindow::TakeFocusLost() {
  // Reads and clears the flag, so each loss is reported once.
  bool lost = focusLost_;
  focusLost_ = false;
  return lost;
}

// Only the windowed size and place are remembered: full screen keeps them for
// the way back.
void GameWindow::Remember() {
  // Maximised and minimised sizes are not the windowed size to return to, so placed_ keeps the
  // last normal one.
  if (fullscreen() || minimised_) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) return;
  SDL_GetWindowSize(window_, &placed_.width, &placed_.height);
  SDL_GetWindowPosition(window_, &placed_.x, &placed_.y);
}

bool GameWindow::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
      case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MOVED: Remember(); break;
      default: break;
    }
    // Window events are noted but never consumed, so callers may act on them too.
    return false;
  }
  // Key repeat is ignored so that a held F11 does not flip back and forth between modes.
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  SDL_Keycode key = event.key.keysym.sym;
  Uint16 mod = event.key.keysym.mod;
  bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0;
  if (key == SDLK_F11 || altEnter) {
    ToggleFullscreen();
    return true;
  }
  if (key == SDLK_F12) {
    // The shot is only requested here; Present takes it on the next frame.
    shot_ = (mod & KMOD_SHIFT) != 0 ? Shot::kWindow : Shot::kFrame;
    return true;
  }
  return false;
}

void GameWindow::Present(SDL_Renderer* renderer, SDL_Texture* frame,
                         const std::function<SDL_Surface*()>& readFrame) {
  // The frame shot is taken before anything is drawn.
  if (shot_ == Shot::kFrame) TakeScreenshot(renderer, readFrame);
  // Drawing goes back to the window itself in case the frame texture was still the target, and
  // clearing to black makes the bars.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  PicturePlacement at = PlacePicture(w, h);
  // Nearest scaling at whole multiples keeps pixels sharp. The blend, colour and alpha settings
  // make the copy overwrite with the frame unchanged.
  SDL_SetTextureScaleMode(frame, at.filter == PictureFilter::kNearest ? SDL_ScaleModeNearest
                                                                       : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(frame, 255, 255, 255);
  SDL_SetTextureAlphaMod(frame, 255);
  SDL_Rect picture = {at.x, at.y, at.width, at.height};
  SDL_RenderCopy(renderer, frame, nullptr, &picture);
  // The window shot is read after the frame is copied and before the notice is drawn.
  if (shot_ == Shot::kWindow) TakeScreenshot(renderer, readFrame);
  ShowNotice(renderer);
  SDL_RenderPresent(renderer);
}

void GameWindow::TakeScreenshot(SDL_Renderer* renderer,
                                const std::function<SDL_Surface*()>& readFrame) {
  SDL_Surface* picture = nullptr;
  if (shot_ == Shot::kFrame) {
    picture = readFrame();
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   picture->pixels, picture->pitch) != 0) {
      SDL_FreeSurface(picture);
      picture = nullptr;
    }
  }
  // Cleared before the failure check, so a failed read is not retried every frame.
  shot_ = Shot::kNone;
  if (picture == nullptr) {
    std::fprintf(stderr, "velmora: cannot read the picture for a screenshot: %s\n",
                 SDL_GetError());
    return;
  }
  writer_->Save(picture);
}

SDL_Surface* RenderNoticeText(TTF_Font* face, const char* text) {
  // IPA Gothic's underscore is thinner than a pixel at the notice's size: full
  // hinting rounds it away and a file name reads with spaces; light keeps it.
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  return TTF_RenderUTF8_Blended(face, text, {255, 255, 255, 255});
}

// The outcome of the last screenshot, for two seconds over the window's top
// left corner: drawn on the window, never into the frame.
void GameWindow::ShowNotice(SDL_Renderer* renderer) {
  std::string outcome;
  bool saved = false;
  // Every waiting outcome is logged, but only the last is shown; its texture is rebuilt below.
  while (writer_->TakeOutcome(&outcome, &saved)) {
    notice_ = saved ? "saved " + outcome : outcome;
    std::fprintf(stderr, "velmora: %s\n", notice_.c_str());
    noticeFrames_ = kNoticeFrames;
    if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
    noticeTexture_ = nullptr;
  }
  if (noticeFrames_ <= 0) return;
  --noticeFrames_;
  // The text is rendered once per notice and reused for its remaining frames.
  if (noticeTexture_ == nullptr) {
    // noticeFont_ at 0 means the font has not been created yet.
    if (noticeFont_ == 0) noticeFont_ = noticeFonts_.Create("IPAGothic", 16, 1, 0);
    const FontEntry* entry = noticeFonts_.Get(noticeFont_);
    if (entry == nullptr) return;
    SDL_Surface* text = RenderNoticeText(entry->face, notice_.c_str());
    if (text == nullptr) return;
    noticeTexture_ = SDL_CreateTextureFromSurface(renderer, text);
    noticeW_ = text->w;
    noticeH_ = text->h;
    SDL_FreeSurface(text);
  }
  // A translucent black box with 6 pixels of margin at the sides and 4 above and below the text,
  // which is drawn at (10, 8).
  SDL_Rect box = {4, 4, noticeW_ + 12, noticeH_ + 8};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 180);
  SDL_RenderFillRect(renderer, &box);
  SDL_Rect at = {10, 8, noticeW_, noticeH_};
  SDL_RenderCopy(renderer, noticeTexture_, nullptr, &at);
}
