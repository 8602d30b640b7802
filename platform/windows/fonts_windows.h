// Font lookup on Windows: the face among the installed fonts named in the
// registry (the machine's and the user's), then a Japanese gothic face that
// Windows ships, then the IPA Gothic file shipped beside the game.
#pragma once

#include <string>

struct WindowsFont {
  std::string path;  // UTF-8; empty when nothing was found
  long index = 0;    // the face inside a font collection
};

WindowsFont FindWindowsFont(const char* face);

// A message box naming the face and the bundled file, when neither was found.
void ReportMissingFont(const char* face);
