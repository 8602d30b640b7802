// The keyboard keys the players chose, kept apart from config.cfg (whose
// format holds only joypad buttons and levels). A small text file of the
// game's own, one "name=value" a line, keys by the names the players see:
//   # velmora keys
//   1p_shot=Z
//   1p_skip=Left Shift
//   2p_shot=S
//   2p_skip=A
// The file comes from outside: it is read up to a fixed size, every key must
// be one a player could choose on the screen, no key may serve twice, and a bad
// file is refused whole with its line. A missing file means the usual keys.
#pragma once

#include <cstddef>
#include <string>

#include "world/key_bindings.h"

constexpr size_t kKeysFileMaxBytes = 1024;
constexpr const char kKeysFilePath[] = "dat/config/keys.cfg";

// Reads text of size bytes; false with a reason naming the line when a line is
// not name=value, names no key that may be chosen, or two keys are the same.
// Names the game does not know are passed over.
bool ParseKeysFile(const char* text, size_t size, KeyBindings* bindings, std::string* error);
// False with a reason when the file is missing ("no such file"), longer than
// the limit, cannot be read or is bad; the keys are then left as they were.
bool ReadKeysFile(const char* path, KeyBindings* bindings, std::string* error);

std::string FormatKeysFile(const KeyBindings& bindings);
// Replaces the file atomically (a temporary file renamed over it).
bool WriteKeysFile(const char* path, const KeyBindings& bindings);

// At start-up: the file's keys, or the usual ones; a file that exists but
// cannot be used is named on standard error.
KeyBindings LoadKeysFile(const char* path);
