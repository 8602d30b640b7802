// The SDL2 backend: a window (or desktop full screen, letterboxed), SDL_mixer
// sound, keyboard and game controllers.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/sdl/window.h"

// The start-up question, asked before the window exists, with Enter answering
// yes or no as yesByDefault says. Without a display the answer is No (a window).
MessageBoxAnswer AskStartupQuestion(const char* text, const char* caption, bool yesByDefault,
                                    const AnswerWords& words = {});

// Opens the window; null (with a line on standard error) when there is no display.
std::unique_ptr<Platform> CreateSdlPlatform(const WindowRequest& request, const char* title);

// The same backend drawing into an off-screen 640 x 480 picture, with no window
// and no sound, for benchmarks and tools: with SDL's software renderer, or with
// the CPU drawing path when cpu is set.
std::unique_ptr<Platform> CreateOffscreenSdlPlatform(bool cpu = false);
