/*
 * Shows the text in a message box captioned "error", then prints it as one "error: " line on the
 * debug log, cut to fit 256 bytes.
 */
#include "world/file_errors.h"

#include <cstdio>

#include "platform/platform.h"
#include "world/world.h"

void ShowFileError(World& world, const char* text) {
  world.platform->ShowMessageBox(text, "error", MessageBoxKind::kOk);
  char line[256];
  std::snprintf(line, sizeof line, "error: %s\n", text);
  world.platform->DebugPrint(line);
}
