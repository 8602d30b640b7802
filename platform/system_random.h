// Unpredictable bytes from the operating system, for what a stranger must not
// guess (a session's join code). Never for the game's own random numbers, which
// come from the world's seeded generator.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills out with size bytes; false when the system gives none (then out is
// not to be used).
bool FillSystemRandom(uint8_t* out, size_t size);
