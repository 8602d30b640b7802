// Where the game is on Windows. The game reads dat\ from its working folder; a
// player who starts it through a shortcut or from another folder still plays
// from the folder the game was unpacked to.
#pragma once

#include <string>

// The folder of the running executable, with a trailing backslash.
std::wstring ExecutableFolder();

// Makes the executable's folder the working folder when the current one has no
// dat\ folder. False when neither has one.
bool EnterGameFolder();
