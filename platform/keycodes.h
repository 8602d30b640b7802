// Keyboard codes of the game's key table (the classic PC scan-code numbering),
// and the mapping from names used by input scripts.
#pragma once

#include <cstdint>

constexpr int kKeyEscape = 1;
constexpr int kKeyTab = 15;
constexpr int kKeyQ = 16;
constexpr int kKeyW = 17;
constexpr int kKeyI = 23;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyD = 32;
constexpr int kKeyJ = 36;
constexpr int kKeyK = 37;
constexpr int kKeyL = 38;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyZ = 44;
constexpr int kKeyX = 45;
constexpr int kKeySpace = 57;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

// The keyboard code of a key named as SDL names it ("Z", "Left", "Left Shift");
// -1 for a name that is unknown or has no code in the table.
int KeyCodeFromName(const char* name);

// The keyboard code of an SDL scancode, -1 when it has none.
int KeyCodeFromScancode(int scancode);
