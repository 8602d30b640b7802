// The SDL2 backend: a window (or desktop full screen, letterboxed), SDL_mixer
// sound, keyboard and game controllers.
#pragma once

#include <memory>

#include "platform/platform.h"

// The start-up question, asked before the window exists. Without a display the
// answer is No (a window).
MessageBoxAnswer AskStartupQuestion(const char* text, const char* caption);

// Opens the window; null (with a line on standard error) when there is no display.
std::unique_ptr<Platform> CreateSdlPlatform(bool fullscreen, const char* title);

// The same backend drawing with SDL's software renderer into an off-screen
// 640 x 480 picture, with no window and no sound: for benchmarks and tools.
std::unique_ptr<Platform> CreateOffscreenSdlPlatform();
