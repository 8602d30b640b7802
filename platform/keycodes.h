// Keyboard codes of the game's key table (the classic PC scan-code numbering, by
// the keys' places on a US keyboard), and the mapping from names used by input
// scripts.
#pragma once

#include <cstdint>

constexpr int kKeyEscape = 1;
constexpr int kKeyDigit1 = 2;
constexpr int kKeyDigit2 = 3;
constexpr int kKeyDigit3 = 4;
constexpr int kKeyDigit4 = 5;
constexpr int kKeyDigit5 = 6;
constexpr int kKeyDigit6 = 7;
constexpr int kKeyDigit7 = 8;
constexpr int kKeyDigit8 = 9;
constexpr int kKeyDigit9 = 10;
constexpr int kKeyDigit0 = 11;
constexpr int kKeyMinus = 12;
constexpr int kKeyBackspace = 14;
constexpr int kKeyTab = 15;
constexpr int kKeyQ = 16;
constexpr int kKeyW = 17;
constexpr int kKeyE = 18;
constexpr int kKeyR = 19;
constexpr int kKeyT = 20;
constexpr int kKeyY = 21;
constexpr int kKeyU = 22;
constexpr int kKeyI = 23;
constexpr int kKeyO = 24;
constexpr int kKeyP = 25;
constexpr int kKeyLeftBracket = 26;
constexpr int kKeyRightBracket = 27;
constexpr int kKeyEnter = 28;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyD = 32;
constexpr int kKeyF = 33;
constexpr int kKeyG = 34;
constexpr int kKeyH = 35;
constexpr int kKeyJ = 36;
constexpr int kKeyK = 37;
constexpr int kKeyL = 38;
constexpr int kKeySemicolon = 39;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyZ = 44;
constexpr int kKeyX = 45;
constexpr int kKeyC = 46;
constexpr int kKeyV = 47;
constexpr int kKeyB = 48;
constexpr int kKeyN = 49;
constexpr int kKeyM = 50;
constexpr int kKeyPeriod = 52;
constexpr int kKeyRightShift = 54;
constexpr int kKeyLeftAlt = 56;
constexpr int kKeySpace = 57;
constexpr int kKeyNumpad7 = 71;
constexpr int kKeyNumpad8 = 72;
constexpr int kKeyNumpad9 = 73;
constexpr int kKeyNumpadMinus = 74;
constexpr int kKeyNumpad4 = 75;
constexpr int kKeyNumpad5 = 76;
constexpr int kKeyNumpad6 = 77;
constexpr int kKeyNumpad1 = 79;
constexpr int kKeyNumpad2 = 80;
constexpr int kKeyNumpad3 = 81;
constexpr int kKeyNumpad0 = 82;
constexpr int kKeyNumpadPeriod = 83;
constexpr int kKeyNumpadEnter = 156;
constexpr int kKeyRightAlt = 184;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

// The keyboard code of a key named as SDL names it ("Z", "Left", "Left Shift");
// -1 for a name that is unknown or has no code in the table.
int KeyCodeFromName(const char* name);

// The keyboard code of an SDL scancode, -1 when it has none.
int KeyCodeFromScancode(int scancode);

// The name a player knows a key by, as SDL names it ("Z", "Left Shift",
// "Return"); "" for a code that is no key of the table.
const char* KeyName(int code);
