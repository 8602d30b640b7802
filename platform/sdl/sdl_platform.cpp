// The SDL2 backend. The game draws into a 640 x 480 frame texture; Flip scales it
// into the window with letterboxing, so full screen never changes the video mode.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/cpu_frame_canvas.h"
#include "platform/sdl/input_latch.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sound_table.h"
#include "platform/sdl/window.h"
#include "platform/text.h"

namespace {

// Mixing channels allocated when audio opens; this many chunks can sound at once.
constexpr int kMixChannels = 64;
// Only the latest 16 distinct debug lines are drawn on the frame; older ones drop off the front.
constexpr size_t kDebugLines = 16;

// The window's own keys (full screen, screenshots) are not the game's.
bool IsWindowKey(SDL_Scancode scancode) {
  // F11 and F12 are kept out of both the key latch and the keyboard sample.
  return scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12;
}

// Platform on SDL: drawing goes to a FrameCanvas (GPU or CPU), sound through SoundTable, pads
// through SdlPads and keys through an InputLatch. Members are destroyed in reverse order:
// gameWindow_ goes first, then canvas_ and its textures, and only then owner_ destroys the
// renderer and the SDL window.
class SdlPlatform final : public Platform {
 public:
  // Initialisers run in declaration order and gameWindow_ is declared last, so window->window() is
  // read before window is moved from.
  SdlPlatform(std::unique_ptr<GameWindow> window, SDL_Renderer* renderer, bool cpu, bool audio)
      : window_(window->window()), renderer_(renderer), owner_{window_, nullptr, renderer},
        canvas_(MakeCanvas(renderer, cpu)), audio_(audio), gameWindow_(std::move(window)) {}

  // Off screen: the renderer paints surface, which the platform owns.
  SdlPlatform(SDL_Surface* surface, SDL_Renderer* renderer, bool cpu)
      : window_(nullptr), renderer_(renderer), owner_{nullptr, surface, renderer},
        canvas_(MakeCanvas(renderer, cpu)), audio_(false) {}

  ~SdlPlatform() override {
    // Sounds are freed before the mixer closes; the mixer is closed only when the constructor was
    // told audio opened.
    sounds_.Clear();
    if (audio_) Mix_CloseAudio();
  }

  // CreateSdlPlatform and CreateOffscreenSdlPlatform both drop a platform whose canvas cannot set
  // up its frame.
  bool ok() const { return canvas_->ok(); }

  void OpenConnectedPads() { pads_.OpenConnected(); }
  void SetVerbose(bool verbose) { verbose_ = verbose; }

  // ---- Window and frame ----
  bool ProcessMessages() override {
    SDL_Event event;
    // Each event goes to the first handler that claims it: the game window, then the pads, then
    // quit and key presses. Key presses are latched, so a key pressed and released between two
    // ReadKeyboard samples still shows.
    while (SDL_PollEvent(&event)) {
      if (gameWindow_ != nullptr && gameWindow_->HandleEvent(event)) continue;
      if (pads_.HandleEvent(event)) continue;
      if (event.type == SDL_QUIT) closed_ = true;
      if (event.type == SDL_KEYDOWN && !IsWindowKey(event.key.keysym.scancode)) {
        latch_.KeyDown(KeyCodeFromScancode(event.key.keysym.scancode));
      }
    }
    // Checked after every poll; PauseSoundWhileMinimised acts only when the minimised state
    // changes.
    if (gameWindow_ != nullptr) PauseSoundWhileMinimised(gameWindow_->minimised());
    // closed_ is never cleared, so once quit has arrived every later call returns false.
    return !closed_;
  }

  bool TakeFocusLost() override {
    return gameWindow_ != nullptr && gameWindow_->TakeFocusLost();
  }

  // Off screen there is no game window: the queries answer false or 0 and the setters do nothing.
  bool Fullscreen() override { return gameWindow_ != nullptr && gameWindow_->fullscreen(); }
  void SetFullscreen(bool on) override {
    // Only a toggle exists, so it is called only when the state differs from the one asked for.
    if (gameWindow_ != nullptr && gameWindow_->fullscreen() != on) gameWindow_->ToggleFullscreen();
  }
  int WindowScale() override { return gameWindow_ != nullptr ? gameWindow_->scale() : 0; }
  void SetWindowScale(int scale) override {
    if (gameWindow_ != nullptr) gameWindow_->SetScale(scale);
  }

  bool ClearScreen() override {
    canvas_->Clear();
    return true;
  }

  // The next ClearScreen points the renderer back at the frame.
  void Flip() override {
    // Drawn into the frame before it is finished, so the log sits over the game's picture.
    DrawDebugLog();
    SDL_Texture* frame = canvas_->FinishFrame();
    // Off screen the frame is finished but never presented.
    if (gameWindow_ == nullptr || frame == nullptr) return;
    // The frame's pixels are handed over as a callback, read only if Present calls it.
    gameWindow_->Present(renderer_, frame, [this] { return canvas_->ReadFrame(); });
  }

  int32_t NowMs() override { return static_cast<int32_t>(SDL_GetTicks()); }
  void SleepMs(int32_t ms) override {
    // Zero or negative waits return at once.
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }

  MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                  MessageBoxKind kind) override {
    return ShowSystemMessageBox(window_, text, caption, kind);
  }

  void DebugPrint(const char* text) override {
    std::string line(text);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // For "a", "a", "a", "b" it prints a, then "(repeated 2 times)", then b; repeated copies never
    // reach the on-screen log.
    if (line == lastDebugLine_) {
      ++debugRepeats_;
      return;
    }
    if (debugRepeats_ > 0) std::fprintf(stderr, "velmora: (repeated %d times)\n", debugRepeats_);
    debugRepeats_ = 0;
    lastDebugLine_ = line;
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
    debugLog_.push_back(line);
    if (debugLog_.size() > kDebugLines) debugLog_.pop_front();
  }

  // ---- Images ----
  int32_t LoadImage(const char* path) override {
    int32_t handle = canvas_->LoadImage(path);
    // A negative handle means the load failed; the path goes to standard error and the handle is
    // passed back as is.
    if (handle < 0) ReportMissing(path);
    return handle;
  }
  int32_t LoadDivImage(const char* path, int count, int columns, int rows, int w, int h,
                       int32_t* out) override {
    int32_t result = canvas_->LoadDivImage(path, count, columns, rows, w, h, out);
    if (result < 0) ReportMissing(path);
    return result;
  }
  bool ImageSize(int32_t handle, int* w, int* h) override { return canvas_->ImageSize(handle, w, h); }
  void SetDrawBright(int r, int g, int b) override { canvas_->SetDrawBright(r, g, b); }
  void SetDrawBlendMode(int mode, int amount) override { canvas_->SetDrawBlendMode(mode, amount); }
  void SetDrawMode(int mode) override { canvas_->SetDrawMode(mode); }
  void DrawImage(float x, float y, int32_t handle, bool trans) override {
    canvas_->DrawImage(x, y, handle, trans);
  }
  void DrawRotated(float x, float y, double scale, double angle, int32_t handle, bool trans,
                   bool turn) override {
    canvas_->DrawRotated(x, y, scale, angle, handle, trans, turn);
  }
  void DrawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                int32_t handle, bool trans) override {
    const SDL_FPoint corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    canvas_->DrawQuad(corners, handle, trans);
  }
  void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) override {
    canvas_->DrawBox(x1, y1, x2, y2, color, fill);
  }
  int32_t CaptureScreen(int32_t reuse) override { return canvas_->CaptureScreen(reuse); }

  // ---- Fonts ----
  int32_t CreateFont(const char* face, int size, int thickness, int type) override {
    return canvas_->CreateFont(face, size, thickness, type);
  }
  void DrawString(float x, float y, const char* text, TextEncoding encoding, uint32_t color,
                  int32_t font) override {
    // Text is converted to UTF-8 from its stated encoding before the canvas measures or draws it.
    canvas_->DrawString(x, y, ToUtf8(text, encoding), color, font);
  }
  int TextWidth(const char* text, TextEncoding encoding, int32_t font) override {
    return canvas_->TextWidth(ToUtf8(text, encoding), font);
  }

  // ---- Sound ----
  int32_t LoadSound(const char* path) override {
    // Without audio every load fails with -1, and nothing is logged.
    if (!audio_) return -1;
    int32_t handle = sounds_.Load(path);
    if (handle < 0) ReportMissing(path);
    return handle;
  }
  void PlaySound(int32_t handle, int playType, bool fromStart) override {
    // Only kPlayLoop loops; any other play type plays once.
    sounds_.Play(handle, playType == kPlayLoop, fromStart);
  }
  void StopSound(int32_t handle) override { sounds_.Stop(handle); }
  bool IsSoundPlaying(int32_t handle) override { return sounds_.Playing(handle); }
  void DeleteSound(int32_t handle) override { sounds_.Delete(handle); }
  void SetSoundVolume(int volume, int32_t handle) override { sounds_.SetVolume(handle, volume); }

  // Every piece loops from its start, which is what a chunk played with loops does.
  void SetSoundLoopPos(int32_t, int32_t) override {}

  // ---- Input ----
  // The state at the sample, plus every key that went down since the last one.
  void ReadKeyboard(uint8_t keys[256]) override {
    // Cleared first; only scancodes held now and mapping to codes 0 to 255 are set.
    std::fill(keys, keys + 256, uint8_t{0});
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
      if (!state[scancode] || IsWindowKey(static_cast<SDL_Scancode>(scancode))) continue;
      int code = KeyCodeFromScancode(scancode);
      if (code >= 0 && code < 256) keys[code] = 1;
    }
    // latch_ adds the keys that went down, through ProcessMessages' KeyDown calls, since the
    // previous sample.
    latch_.TakeKeys(keys);
  }

  int32_t ReadJoypad(int pad) override { return pads_.Read(pad); }

  int JoypadCount() override { return pads_.Count(); }
  const char* PadButtonName(int pad, int index) override { return pads_.ButtonName(pad, index); }

  bool SaveScreenshot(const char* path) override {
    // Written at once on this thread by the canvas from its current frame.
    return canvas_->SaveFramePng(path);
  }

 private:
  void ReportMissing(const char* path) {
    std::fprintf(stderr, "velmora: cannot load %s\n", path);
  }

  // Every channel and the music wait while the window is minimised; a sound
  // started meanwhile starts paused, and IsSoundPlaying still sees it, so no
  // piece starts twice.
  void PauseSoundWhileMinimised(bool minimised) {
    // soundHeld_ mirrors the last state applied, so SetPaused runs once per minimise and once per
    // restore.
    if (!audio_ || minimised == soundHeld_) return;
    soundHeld_ = minimised;
    sounds_.SetPaused(minimised);
    if (verbose_) {
      // What the mixer itself says, so that a check can see the sound wait.
      std::fprintf(stderr, "velmora: window %s: %d sound channels paused, music %s\n",
                   minimised ? "minimised" : "restored", Mix_Paused(-1),
                   Mix_PausedMusic() ? "paused" : "not paused");
    }
  }

  void DrawDebugLog() {
    if (debugLog_.empty()) return;
    // Made on the first frame that has a log line; 0 means no font has been made yet.
    if (debugFont_ == 0) debugFont_ = canvas_->CreateFont("IPAGothic", 12, 1, kFontAntialiasEdge);
    // Reset so the game's last blend mode or brightness does not tint the log.
    canvas_->SetDrawBlendMode(kBlendNone, 0);
    canvas_->SetDrawBright(255, 255, 255);
    // Rows start 2 px from the top and are 14 px apart; 16 lines end at y = 2 + 15 x 14 = 212.
    float y = 2;
    for (const std::string& line : debugLog_) {
      canvas_->DrawString(2, y, line, MakeColor(255, 255, 255), debugFont_);
      y += 14;
    }
  }

  // Destroys the renderer and its window or surface after the canvas's textures.
  struct RendererOwner {
    // Borrowed from gameWindow_ for message boxes; null off screen.
    SDL_Window* window;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    ~RendererOwner() {
      // The renderer goes first, then the surface or the window it drew into.
      SDL_DestroyRenderer(renderer);
      if (surface != nullptr) SDL_FreeSurface(surface);
      if (window != nullptr) SDL_DestroyWindow(window);
    }
  };

  static std::unique_ptr<FrameCanvas> MakeCanvas(SDL_Renderer* renderer, bool cpu) {
    // The CPU canvas paints the frame itself and uses the renderer only to show it.
    if (cpu) return std::make_unique<CpuFrameCanvas>(renderer);
    return std::make_unique<SdlCanvas>(renderer);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  RendererOwner owner_;
  std::unique_ptr<FrameCanvas> canvas_;
  bool audio_;
  bool closed_ = false;
  SoundTable sounds_;
  SdlPads pads_;
  InputLatch latch_;   // key presses between two samples
  std::deque<std::string> debugLog_;
  std::string lastDebugLine_;
  int debugRepeats_ = 0;
  int32_t debugFont_ = 0;
  // Declared after owner_, so it is gone (and has remembered its place) before
  // the renderer and the window are destroyed.
  bool soundHeld_ = false;   // held while the window is minimised
  bool verbose_ = false;
  // Null off screen; every window call checks it.
  std::unique_ptr<GameWindow> gameWindow_;
};

// One line on standard error: who paints the frame, who shows it, and why.
void SayDrawingPath(SDL_Renderer* renderer, bool cpu, const std::string& why) {
  // Zeroed so a failed query leaves the name null, and "?" is printed.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const char* shows = info.name != nullptr ? info.name : "?";
  if (cpu) {
    std::fprintf(stderr, "velmora: drawing on the CPU, shown by SDL's %s renderer (%s)\n",
                 shows, why.c_str());
  } else {
    std::fprintf(stderr, "velmora: drawing with SDL's %s renderer (%s)\n", shows, why.c_str());
  }
}

}  // namespace

MessageBoxAnswer AskStartupQuestion(const char* text, const char* caption, bool yesByDefault,
                                    const AnswerWords& words) {
  // Asked before any window exists, so the box has no parent.
  return ShowSystemMessageBox(nullptr, text, caption, MessageBoxKind::kYesNo, !yesByDefault,
                              words);
}

std::unique_ptr<Platform> CreateSdlPlatform(const WindowRequest& request, const char* title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "velmora: cannot open a window (no display?): %s\n", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; a player would see nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  // A driver named through SDL_VIDEODRIVER is accepted even when it is offscreen or dummy; only
  // SDL's own fallback is refused.
  bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen && driver != nullptr &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    std::fprintf(stderr, "velmora: no display to open a window on (try --headless)\n");
    SDL_Quit();
    return nullptr;
  }
  // Pads are optional: the failure is printed and start-up goes on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "velmora: joypads unavailable: %s\n", SDL_GetError());
  }
  // Mappings for pads SDL does not know, beside dat/ (SDL has already read
  // SDL_GAMECONTROLLERCONFIG by itself).
  std::string padError;
  // A missing file is normal and stays silent; any other error is printed.
  if (LoadPadMappings("gamecontrollerdb.txt", &padError) < 0 && padError != "no such file") {
    std::fprintf(stderr, "velmora: gamecontrollerdb.txt: %s\n", padError.c_str());
  }
  // Mix_OpenAudio runs only when the audio subsystem started: 44100 Hz, stereo, 1024-sample
  // buffer.
  bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  if (audio) {
    // OGG decoding and the 64 channels are set up only when a device opened.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixChannels);
  } else {
    std::fprintf(stderr, "velmora: no audio device, playing without sound: %s\n",
                 SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();

  auto window = std::make_unique<GameWindow>(title, request);
  // A window that could not be made ends start-up here.
  if (window->window() == nullptr) return nullptr;
  bool cpu = false;
  std::string why;
  SDL_Renderer* renderer = CreateWindowRenderer(window->window(), request.renderer, &cpu, &why);
  if (renderer == nullptr) {
    std::fprintf(stderr, "velmora: cannot create a renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  if (request.verbose) SayDrawingPath(renderer, cpu, why);
  // Full screen keeps the 640 x 480 picture, scaled to fit with black bars; Flip
  // places it itself, from the window's size at that moment.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  auto platform = std::make_unique<SdlPlatform>(std::move(window), renderer, cpu, audio);
  if (!platform->ok()) {
    std::fprintf(stderr, "velmora: the renderer cannot draw the frame: %s\n", SDL_GetError());
    // Returning destroys the platform, and with it the renderer and the window it took over.
    return nullptr;
  }
  platform->SetVerbose(request.verbose);
  // Pads are opened last, once the platform is known to work.
  platform->OpenConnectedPads();
  return platform;
}

// No window, no video subsystem and no audio: a software renderer paints a kScreenWidth x
// kScreenHeight RGBA surface that the platform frees.
std::unique_ptr<Platform> CreateOffscreenSdlPlatform(bool cpu) {
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    // No platform owns the surface yet, so it is freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto platform = std::make_unique<SdlPlatform>(surface, renderer, cpu);
  // On failure the platform's destructor frees the renderer and the surface.
  if (!platform->ok()) return nullptr;
  return platform;
}
