/*
 * Lists, renames and deletes the replay files of one folder. ListReplays keeps only names ending
 * in the extension, reads each one's summary through ReadReplaySummary from at most
 * kReplaySummaryMaxBytes at the file's start, and sorts the list newest first. ReplayFileName
 * turns typed text into a file name. RenameReplay checks both names and DeleteReplay checks the
 * given one, refusing any that lacks the extension, starts with a dot or holds a separator, so
 * each path they build stays directly inside the folder.
 */
#include "replay/replay_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/player_files.h"

namespace {

constexpr const char* kExtension = ".vrp";
// Must equal the length of kExtension; HasExtension and the stem cut both rely on it.
constexpr size_t kExtensionSize = 4;

bool HasExtension(const std::string& name) {
  // Strictly longer, so ".vrp" on its own is not a replay name, while "a.vrp" (5 > 4) is.
  return name.size() > kExtensionSize &&
         name.compare(name.size() - kExtensionSize, kExtensionSize, kExtension) == 0;
}

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

bool ReadReplaySummary(const std::string& path, Replay* out, std::string* error) {
  std::vector<uint8_t> start;
  uint64_t fileSize = 0;
  // The whole file's size goes to the parser along with the bytes read, so it can judge the
  // summary against the full length without reading the rest.
  if (!ReadFileStart(path, kReplaySummaryMaxBytes, &start, &fileSize, error)) return false;
  return ParseReplaySummary(start.data(), start.size(), fileSize, out, error);
}

std::vector<ListedReplay> ListReplays(const std::string& folder) {
  std::vector<ListedReplay> list;
  for (FolderEntry& entry : ListFolder(folder)) {
    if (!HasExtension(entry.name)) continue;
    ListedReplay replay;
    replay.name = std::move(entry.name);
    replay.modified = entry.modified;
    // A file that fails to read is still listed, with readable false and the reason in error.
    replay.readable = ReadReplaySummary(folder + "/" + replay.name, &replay.summary, &replay.error);
    list.push_back(std::move(replay));
  }
  std::sort(list.begin(), list.end(), [](const ListedReplay& a, const ListedReplay& b) {
    // Equal times fall back to name order, so the listing is the same on every call.
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  return list;
}

ReplayNameFault ReplayFileName(const std::string& typed, std::string* fileName) {
  // Only one trailing ".vrp" is cut, so "run" and "run.vrp" both give "run.vrp". The 40-character
  // limit counts the stem alone.
  std::string stem = HasExtension(typed) ? typed.substr(0, typed.size() - kExtensionSize) : typed;
  if (stem.empty()) return ReplayNameFault::kEmpty;
  if (stem.size() > kReplayNameLimit) return ReplayNameFault::kTooLong;
  if (stem.find_first_of("/\\") != std::string::npos) return ReplayNameFault::kSeparator;
  // A leading dot rejects "." and hidden names; ".." anywhere rejects climbing out of the folder.
  if (stem[0] == '.' || stem.find("..") != std::string::npos) return ReplayNameFault::kDots;
  for (char c : stem) {
    if (!NameCharacter(c)) return ReplayNameFault::kCharacter;
  }
  *fileName = stem + kExtension;
  return ReplayNameFault::kNone;
}

ReplayChange RenameReplay(const std::string& folder, const std::string& name,
                          const std::string& typed) {
  std::string to;
  if (!HasExtension(name) || name[0] == '.' || name.find_first_of("/\\") != std::string::npos ||
      ReplayFileName(typed, &to) != ReplayNameFault::kNone) {
    return ReplayChange::kRefused;
  }
  // Renaming to the same name succeeds without touching the file.
  if (to == name) return ReplayChange::kDone;
  bool exists = false;
  if (RenameToNewName(folder + "/" + name, folder + "/" + to, &exists)) return ReplayChange::kDone;
  // Only a target that already exists gives kTaken; any other failure is logged and reported as
  // kFailed.
  if (exists) return ReplayChange::kTaken;
  std::fprintf(stderr, "velmora: cannot rename %s/%s to %s\n", folder.c_str(), name.c_str(),
               to.c_str());
  return ReplayChange::kFailed;
}

ReplayChange DeleteReplay(const std::string& folder, const std::string& name) {
  // Only a name the folder's list gave: a replay of this folder, not one beyond it.
  if (!HasExtension(name) || name[0] == '.' || name.find_first_of("/\\") != std::string::npos) {
    return ReplayChange::kRefused;
  }
  if (RemoveFile(folder + "/" + name)) return ReplayChange::kDone;
  std::fprintf(stderr, "velmora: cannot delete %s/%s\n", folder.c_str(), name.c_str());
  return ReplayChange::kFailed;
}
