// The replay file: one run, from its set-up to its end, as the values it started
// from, its input frame by frame and the world hash every 60 frames. The fields
// of Replay are listed in the order the file stores them; every number is
// little-endian, and nothing is a copy of a struct's memory.
//
//   magic          8 bytes   "VELMORA\x1a"
//   version        u32       kReplayVersion; another version is refused
//   body size      u32       bytes after the checksum
//   checksum       u32       CRC-32 of the body
//   body:
//     build        u8 n, n bytes   the build identity of the recording game
//     recordedAt   u8 n, n bytes   local date and time, "2026-12-13 21:04:05"
//     stage        u8        0 or 6
//     players      u8        1 or 2
//     ending       u8        ReplayEnding
//     frames       u32       frames recorded
//     runStart     u32 n, n bytes  the run's starting values (replay/run_start.h)
//     input        u32 n, n bytes  the input stream (replay/input_stream.h)
//     hashes       u32 n, n × u64  the world hash after frames 60, 120, ... and
//                                  after the last frame: frames / 60 + 1 of them
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kReplayVersion = 1;
constexpr int kReplayHashEvery = 60;
// Two hours of play at 60 frames a second; a run that goes on is cut there.
constexpr int64_t kReplayMaxFrames = int64_t{2} * 60 * 60 * 60;
// A file larger than this is no replay of ours (the input of the longest run,
// changing every frame, is well below it).
constexpr size_t kReplayMaxBytes = size_t{16} << 20;
constexpr size_t kReplayHeaderBytes = 20;

// How a run ended; the file name says it too.
enum class ReplayEnding : uint8_t {
  kCleared = 0,     // the closing picture was shown and left
  kGameOver = 1,    // the game-over picture, or no to the continue question
  kAbandoned = 2,   // to the title from the pause menu
  kClosed = 3,      // the window was closed
  kStopped = 4,     // the process ended (--frames) or the recording was cut
  kEndingCount = 5,
};

const char* ReplayEndingName(ReplayEnding ending);

struct Replay {
  std::string build;
  std::string recordedAt;
  int32_t stage = 0;
  int32_t players = 1;
  ReplayEnding ending = ReplayEnding::kStopped;
  int64_t frames = 0;
  std::vector<uint8_t> runStart;
  std::vector<uint8_t> input;
  std::vector<uint64_t> hashes;
};

// The whole file. The caller's replay must be consistent (hash count, input).
std::vector<uint8_t> SerializeReplay(const Replay& replay);

// Reads a replay from size bytes. False, with a one-line reason in error and
// out left unspecified, for anything but a whole, consistent replay of this
// version; never reads outside the buffer and allocates at most about size bytes.
bool ParseReplay(const uint8_t* data, size_t size, Replay* out, std::string* error);

// The most bytes of a file's start that its summary (what, when, how long) can
// take: the header, the two texts at their longest, stage, players, ending and
// frames.
constexpr size_t kReplaySummaryMaxBytes = kReplayHeaderBytes + 2 * 256 + 3 + 4;

// Reads the summary fields of a replay (build, recordedAt, stage, players,
// ending, frames) from the first size bytes of a file of fileSize bytes, without
// the rest: the checksum and the blocks after the summary are not checked (a
// whole read is). False with a one-line reason as ParseReplay gives it.
bool ParseReplaySummary(const uint8_t* data, size_t size, uint64_t fileSize, Replay* out,
                        std::string* error);

// CRC-32 (the zip and PNG one).
uint32_t Crc32(const uint8_t* data, size_t size);
