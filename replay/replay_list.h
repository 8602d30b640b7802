// The replays a player keeps in the replay folder, as the replays screen lists
// them: each file's summary read from its first few hundred bytes (a folder of
// long runs lists at once), newest first, and the player's renaming and
// deleting, which never reach outside the folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_file.h"

struct ListedReplay {
  std::string name;       // the file's name in the folder
  int64_t modified = 0;   // the file system's clock; only its order means anything
  bool readable = false;
  Replay summary;         // build, recordedAt, stage, players, ending, frames
  std::string error;      // why it cannot be read, when it cannot
};

// The summary of the replay at path, reading no more than its summary takes;
// false with a one-line reason.
bool ReadReplaySummary(const std::string& path, Replay* out, std::string* error);

// Every ".vrp" file of the folder, newest first (by the time written, then by
// name); a file that cannot be read is listed with its reason.
std::vector<ListedReplay> ListReplays(const std::string& folder);

// The longest name a player gives a replay, without the extension.
constexpr size_t kReplayNameLimit = 40;

enum class ReplayNameFault {
  kNone,
  kEmpty,
  kTooLong,
  kSeparator,   // '/' or '\\': another folder
  kDots,        // "..", or a leading '.' (hidden, or the folder above)
  kCharacter,   // a character other than letters, digits, '-', '_' and '.'
};

// The file name a typed name gives (the extension added unless typed), or the
// fault that refuses it.
ReplayNameFault ReplayFileName(const std::string& typed, std::string* fileName);

enum class ReplayChange {
  kDone,
  kRefused,   // the new name is not one a replay may have
  kTaken,     // another file has that name
  kFailed,    // the system refused (named on standard error)
};

// Renames the folder's file name to what typed gives; never over another file.
ReplayChange RenameReplay(const std::string& folder, const std::string& name,
                          const std::string& typed);
// Deletes the folder's file name, a replay by its extension.
ReplayChange DeleteReplay(const std::string& folder, const std::string& name);
