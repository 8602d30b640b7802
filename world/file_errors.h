// A data file the game cannot use. The player is told in a message box, and the
// line stays on the on-screen debug log, where a level designer looks for the
// complaints of every reader.
#pragma once

struct World;

// A message box captioned "error" with text, and the same text on the debug log.
void ShowFileError(World& world, const char* text);
