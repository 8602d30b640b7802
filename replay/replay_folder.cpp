/*
 * Names, saves and prunes replay files. SaveFinishedReplay takes the recorder's replay and
 * serializes it once. It writes it under the first free automatic name in the replay folder and,
 * when asked, to a given path. After a folder save, PruneAutomaticReplays deletes the oldest files
 * whose names IsAutomaticReplayName accepts, so only names AutomaticReplayName could have made are
 * ever removed.
 */
#include "replay/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/file_write.h"
#include "replay/recorder.h"

namespace {

constexpr const char* kExtension = ".vrp";
constexpr const char* kTemporary = ".tmp";
// The plain name and _2 through _99: the most names tried for one start time, stage, player count
// and ending.
constexpr int kMaxCopies = 99;

bool EndsWith(const std::string& text, const char* end) {
  size_t n = std::strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

bool Digits(const std::string& text, size_t from, size_t count) {
  // Zero digits never count, so "gameover_" with nothing after the underscore is refused.
  if (count == 0 || text.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

std::string AutomaticReplayName(const LocalDateTime& t, int32_t stage, int32_t players,
                                ReplayEnding ending, int copy) {
  char name[96];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d%02d_stage%d_%dp_%s", t.year, t.month,
                t.day, t.hour, t.minute, stage, players, ReplayEndingName(ending));
  std::string text = name;
  // The first copy has no suffix, and copy 2 adds "_2".
  if (copy > 1) text += "_" + std::to_string(copy);
  return text + kExtension;
}

bool IsAutomaticReplayName(const std::string& name) {
  // "YYYY-MM-DD_HHMM_stageS_Pp_ending[_N].vrp", checked piece by piece.
  if (!EndsWith(name, kExtension) || name.size() < 33) return false;
  if (!Digits(name, 0, 4) || name[4] != '-' || !Digits(name, 5, 2) || name[7] != '-' ||
      !Digits(name, 8, 2) || name[10] != '_' || !Digits(name, 11, 4) ||
      name.compare(15, 6, "_stage") != 0 || !Digits(name, 21, 1) || name[22] != '_' ||
      (name[23] != '1' && name[23] != '2') || name.compare(24, 2, "p_") != 0) {
    return false;
  }
  // Between "p_" and the extension: an ending name alone, or the name, an underscore and digits,
  // such as "gameover_3".
  std::string rest = name.substr(26, name.size() - 26 - std::strlen(kExtension));
  for (int e = 0; e < static_cast<int>(ReplayEnding::kEndingCount); ++e) {
    std::string word = ReplayEndingName(static_cast<ReplayEnding>(e));
    if (rest == word) return true;
    if (rest.compare(0, word.size() + 1, word + "_") == 0 &&
        Digits(rest, word.size() + 1, rest.size() - word.size() - 1)) {
      return true;
    }
  }
  return false;
}

bool WriteReplayFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return ReplaceFile(path.c_str(), reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void PruneAutomaticReplays(const std::string& folder, int keep) {
  std::vector<FolderEntry> replays;
  for (FolderEntry& entry : ListFolder(folder)) {
    std::string name = entry.name;
    // A temporary file is removed only when the name before ".tmp" is automatic, so other files in
    // the folder are left alone.
    if (EndsWith(name, kTemporary) &&
        IsAutomaticReplayName(name.substr(0, name.size() - std::strlen(kTemporary)))) {
      RemoveFile(folder + "/" + name);   // left by a save that did not finish
    } else if (IsAutomaticReplayName(name)) {
      replays.push_back(std::move(entry));
    }
  }
  if (static_cast<int>(replays.size()) <= keep) return;
  // Oldest first: by the time written, then by the name's date and time.
  std::sort(replays.begin(), replays.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return a.modified != b.modified ? a.modified < b.modified : a.name < b.name;
  });
  // With keep 50 and 53 automatic replays, the three oldest after sorting are removed.
  for (size_t i = 0; i + static_cast<size_t>(keep) < replays.size(); ++i) {
    RemoveFile(folder + "/" + replays[i].name);
  }
}

std::string SaveUnderFreeName(const std::string& folder, const LocalDateTime& startedAt,
                              const Replay& replay, const std::vector<uint8_t>& bytes) {
  // Another game saving into the folder at the same moment may take a name
  // between the look and the write; then the next one is tried.
  bool exists = true;
  // The loop ends after the 99th name, when the folder cannot be made, or when CreateNewFile fails
  // with exists false, meaning a failure other than a taken name.
  for (int copy = 1; copy <= kMaxCopies && exists && MakeFolder(folder); ++copy) {
    const std::string path =
        folder + "/" +
        AutomaticReplayName(startedAt, replay.stage, replay.players, replay.ending, copy);
    // A name already on disk is passed over without a write.
    if (FileExists(path)) continue;
    if (CreateNewFile(path.c_str(), reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                      &exists)) {
      return path;
    }
  }
  return "";
}

void SaveFinishedReplay(ReplayRecorder& recorder, bool intoFolder, const char* path) {
  LocalDateTime startedAt{};
  // Taken even when nothing will be saved, which clears the recorder's finished flag.
  Replay replay = recorder.TakeFinished(&startedAt);
  if (!intoFolder && path == nullptr) return;
  std::vector<uint8_t> bytes = SerializeReplay(replay);
  if (intoFolder) {
    const std::string folder = ReplayFolder();
    if (SaveUnderFreeName(folder, startedAt, replay, bytes).empty()) {
      std::fprintf(stderr, "velmora: cannot save the replay in %s\n", folder.c_str());
    } else {
      // Pruning follows only a successful folder save.
      PruneAutomaticReplays(folder, kKeptAutomaticReplays);
    }
  }
  // The path is written as well, whether or not the folder save worked.
  if (path != nullptr && !WriteReplayFile(path, bytes)) {
    std::fprintf(stderr, "velmora: cannot save the replay %s\n", path);
  }
}
