// The message box of the window backend: the system's own where it has one the
// players know (message_box_windows.cpp), SDL's elsewhere (message_box_posix.cpp).
// Modal to owner when it is not null; a yes/no box answers yes to Enter unless
// noByDefault. The system's own box words its buttons itself.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

MessageBoxAnswer ShowSystemMessageBox(SDL_Window* owner, const char* text, const char* caption,
                                      MessageBoxKind kind, bool noByDefault = false,
                                      const AnswerWords& words = {});
