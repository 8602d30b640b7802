#include "world/file_errors.h"

#include <cstdio>

#include "platform/platform.h"
#include "world/world.h"

void ShowFileError(World& world, const char* text, const char* path) {
  world.platform->ShowMessageBox(text, "error", MessageBoxKind::kOk);
  char line[320];
  std::snprintf(line, sizeof line, "error: %s (%s)\n", text, path);
  world.platform->DebugPrint(line);
}

void ReportUnopened(World& world, const char* line, const char* path) {
  world.platform->DebugPrint(line);
  char named[160];
  std::snprintf(named, sizeof named, "%s: cannot be opened\n", path);
  world.platform->DebugPrint(named);
}
