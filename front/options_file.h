// The player's own choices that config.cfg has no field for, in a small text
// file of the game's own, one "name=value" a line:
//   # velmora options
//   language=en        (ja, en, or unset: follow the system's language)
//   speed=75           (100, 75 or 50: the frame rate, never the simulation)
//   bossbar=1          (0 or 1)
//   drawing=cpu        (auto, cpu or gpu; read at start-up)
// A missing file or a missing line gives the default. The file comes from
// outside: it is read up to a fixed size, every value is checked, and a bad file
// is refused whole with its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "world/presentation.h"

constexpr size_t kOptionsFileMaxBytes = 1024;
constexpr const char kOptionsFilePath[] = "dat/config/options.cfg";

// How the window's frame is drawn: the platform's own choice, or forced.
enum class DrawingChoice : uint8_t { kAuto, kCpu, kGpu };

struct SavedOptions {
  std::optional<Language> language;  // none: follow the system's
  int32_t speedPercent = 100;
  bool bossBar = false;
  DrawingChoice drawing = DrawingChoice::kAuto;
  bool operator==(const SavedOptions&) const = default;
};

// The game speeds a player may choose, fastest first.
constexpr int32_t kGameSpeeds[] = {100, 75, 50};
bool IsGameSpeed(int32_t percent);

// Reads text of size bytes; false with a reason naming the line when a line is
// not name=value or a known name has a value it does not take. Names the game
// does not know are passed over, so a later version's file reads.
bool ParseOptionsFile(const char* text, size_t size, SavedOptions* options, std::string* error);
// False with a reason when the file is missing ("no such file"), longer than the
// limit, cannot be read or is bad; the options are then left as they were.
bool ReadOptionsFile(const char* path, SavedOptions* options, std::string* error);

std::string FormatOptionsFile(const SavedOptions& options);
// Replaces the file atomically (a temporary file renamed over it).
bool WriteOptionsFile(const char* path, const SavedOptions& options);

// The language the player chose on the options screen, or none when none was
// saved (no file, "unset", or a file that cannot be read).
std::optional<Language> SavedLanguage(const char* path = kOptionsFilePath);

// The saved options, or the defaults with a line on standard error naming the
// file when it cannot be read (a missing file is no error).
SavedOptions LoadSavedOptions(const char* path);
// What the world shows by: the saved language (when there is one), speed and bar.
void ApplySavedOptions(Presentation& presentation, const SavedOptions& options);
