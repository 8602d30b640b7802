// A data file the game cannot use. The player is told in a message box, and the
// line stays on the on-screen debug log, where a level designer looks for the
// complaints of every reader.
#pragma once

struct World;

// A message box captioned "error" with text, and the same text on the debug log
// with the file's path, so that the log says which file it was.
void ShowFileError(World& world, const char* text, const char* path);

// A reader's own debug line (kept as it is), then one naming the file it could
// not open: "PATH: cannot be opened".
void ReportUnopened(World& world, const char* line, const char* path);
