// Where the game is on Windows: a player who starts it through a shortcut or
// from another folder still plays from the folder the game was unpacked to
// (see platform/play_folder.h).
#pragma once

#include <string>

// The folder of the running executable, with a trailing backslash.
std::wstring ExecutableFolder();

