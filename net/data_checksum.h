// The content hash of the game data two games of a session must share: the
// waves, maps, stage control files and dialogue scripts. The player's own files
// (configuration, records) and the generated media are not part of it.
#pragma once

#include <cstdint>

// Over every file of the data folders under root (normally "dat"): each file's
// path inside root, its size and its bytes, in path order.
uint64_t GameDataChecksum(const char* root = "dat");
