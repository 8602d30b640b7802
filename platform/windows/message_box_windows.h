// The Windows message box: the system's own dialog, modal to the game's window
// when there is one. A yes/no box answers yes to Enter unless noByDefault.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

MessageBoxAnswer ShowWindowsMessageBox(SDL_Window* owner, const char* text, const char* caption,
                                       MessageBoxKind kind, bool noByDefault = false);
