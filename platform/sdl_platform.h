// The SDL2 backend: a window (or desktop full screen, letterboxed), SDL_mixer
// sound, keyboard and game controllers.
#pragma once

#include <memory>

#include "platform/platform.h"

// The start-up question, asked before the window exists. Without a display the
// answer is No (a window).
MessageBoxAnswer AskStartupQuestion(const char* text, const char* caption);

// How the frame is drawn: kAuto takes SDL's accelerated renderer only on a real
// graphics card (an OpenGL that rasterises in software counts as none) and the
// CPU drawing path otherwise; kCpu and kGpu force one.
enum class RendererChoice { kAuto, kCpu, kGpu };

// Opens the window; null (with a line on standard error) when there is no display.
// With verbose, says on standard error which way the frame is drawn and why.
std::unique_ptr<Platform> CreateSdlPlatform(bool fullscreen, const char* title,
                                            RendererChoice choice = RendererChoice::kAuto,
                                            bool verbose = false);

// The same backend drawing into an off-screen 640 x 480 picture, with no window
// and no sound, for benchmarks and tools: with SDL's software renderer, or with
// the CPU drawing path when cpu is set.
std::unique_ptr<Platform> CreateOffscreenSdlPlatform(bool cpu = false);
