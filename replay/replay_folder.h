// Where finished runs go: a player's run (one in the window) is saved into the
// replay folder under a name a person can read, such as
//   2026-12-13_2104_stage0_2p_cleared.vrp
// (start date and time, stage, players, ending), and the newest
// kKeptAutomaticReplays of those names are kept. A replay the player renamed no
// longer has such a name and is never deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/player_files.h"
#include "replay/replay_file.h"

class ReplayRecorder;

constexpr int kKeptAutomaticReplays = 50;

// The automatic name, without a folder; copy > 1 adds "_2", "_3", ...
std::string AutomaticReplayName(const LocalDateTime& startedAt, int32_t stage, int32_t players,
                                ReplayEnding ending, int copy = 1);
// True for a name AutomaticReplayName makes.
bool IsAutomaticReplayName(const std::string& name);

// Writes the bytes as the whole file, through a temporary file that is renamed
// over it once it is complete: a crash leaves no file or a whole one.
bool WriteReplayFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Deletes the oldest automatic replays (and temporary files that a crash left)
// so that keep of them remain.
void PruneAutomaticReplays(const std::string& folder, int keep);

// Saves bytes as a new file under the first free automatic name in folder, never
// over another file; the path, or empty when nothing could be saved.
std::string SaveUnderFreeName(const std::string& folder, const LocalDateTime& startedAt,
                              const Replay& replay, const std::vector<uint8_t>& bytes);

// Saves the recorder's finished replay into the replay folder (pruning it) when
// intoFolder says so, and to path when that is not null; failures are named on
// standard error.
void SaveFinishedReplay(ReplayRecorder& recorder, bool intoFolder, const char* path);
