// Choosing how the window's frame is drawn: SDL's accelerated renderer on a
// real graphics card, the CPU drawing path (with SDL's software renderer only
// presenting the picture) everywhere else.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/window.h"

// True when an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(const char* glRenderer);

// The window's renderer for choice; *cpu tells whether the frame is to be drawn
// on the CPU, *why says why in words. Null when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice, bool* cpu,
                                   std::string* why);
