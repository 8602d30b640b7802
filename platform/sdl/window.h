// The game's window on the desktop: opened at the largest whole multiple of the
// picture that fits (or where it was last left), resizable, switched between the
// window and desktop full screen by Alt+Enter or F11, F12 for screenshots, and
// the frame presented letterboxed at 4:3. Nothing here reaches the game: the
// frame is 640 x 480 whatever the window does.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/media/fonts.h"
#include "platform/sdl/screenshot_writer.h"
#include "platform/sdl/window_settings.h"

// How the frame is drawn: kAuto takes SDL's accelerated renderer only on a real
// graphics card (an OpenGL that rasterises in software counts as none) and the
// CPU drawing path otherwise; kCpu and kGpu force one.
enum class RendererChoice { kAuto, kCpu, kGpu };

struct WindowRequest {
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::kAuto;
  bool verbose = false;           // say on standard error how the frame is drawn and why
  int scale = 0;                  // whole multiple; 0 takes the largest that fits
  std::string settingsPath;       // the remembered place; empty keeps nothing
  std::string screenshotFolder = "screenshots";
};

// One line of the screenshot notice, white on transparent, every glyph kept.
SDL_Surface* RenderNoticeText(TTF_Font* face, const char* text);

// The remembered full-screen choice (false when nothing is remembered), so that
// the start-up question can offer it as its default.
bool RememberedFullscreen(const std::string& settingsPath);

class GameWindow {
 public:
  // Opens the window; window() is null (with a line on standard error) on failure.
  GameWindow(const char* title, const WindowRequest& request);
  // Remembers the window's place; the SDL window itself is destroyed by its owner.
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // The window's own keys and events; true when the event was one of them.
  bool HandleEvent(const SDL_Event& event);
  // True once after the window lost the keyboard focus.
  bool TakeFocusLost();
  bool minimised() const { return minimised_; }
  bool fullscreen() const;
  void ToggleFullscreen();
  // The whole multiple of the picture the window has (0 when it is none), and
  // a resize to one, kept below the largest that fits the desktop. In full
  // screen the new size is the one the window returns to.
  int scale() const;
  void SetScale(int scale);

  // Shows frame letterboxed. A screenshot asked for since the last frame is taken
  // here: readFrame gives the 640 x 480 picture (a new surface), or the window's
  // own pixels are read with Shift. The notice is drawn after, so no picture has it.
  void Present(SDL_Renderer* renderer, SDL_Texture* frame,
               const std::function<SDL_Surface*()>& readFrame);

 private:
  void Remember();
  void TakeScreenshot(SDL_Renderer* renderer, const std::function<SDL_Surface*()>& readFrame);
  void ShowNotice(SDL_Renderer* renderer);

  SDL_Window* window_ = nullptr;
  std::string settingsPath_;
  WindowSettings placed_;         // the last windowed size and position
  bool focusLost_ = false;
  bool minimised_ = false;
  enum class Shot { kNone, kFrame, kWindow } shot_ = Shot::kNone;
  std::unique_ptr<ScreenshotWriter> writer_;
  std::string notice_;
  int noticeFrames_ = 0;
  FontTable noticeFonts_;
  int32_t noticeFont_ = 0;
  SDL_Texture* noticeTexture_ = nullptr;
  int noticeW_ = 0, noticeH_ = 0;
};
