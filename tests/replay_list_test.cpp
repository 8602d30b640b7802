// The replays the screen lists: each file's summary read from its start alone
// (a damaged or foreign file is listed with its reason and the rest still
// read), newest first, and the player's renaming and deleting kept inside the
// replay folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_list.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each summary field gets a distinct value that the summary test checks. The build has 27
// characters and the date 19, which the offsets computed below depend on.
Replay SampleReplay() {
  Replay r;
  r.build = "velmora test-1 0123456789ab";
  r.recordedAt = "2026-12-13 21:04:05";
  r.stage = kExtraStage;
  r.players = 2;
  r.ending = ReplayEnding::kGameOver;
  r.frames = 3600;
  r.runStart.assign(900, 7);
  r.input.assign(1500, 3);
  // One hash for every kReplayHashEvery frames, plus one more.
  r.hashes.assign(static_cast<size_t>(r.frames / kReplayHashEvery + 1), 0x1234);
  return r;
}

// The bytes are copied into a string so that each case can be cut with substr and patched by
// index.
std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Writes value little-endian, low byte first: 0xfffffff0 at 12 puts 0xf0 at 12 and 0xff at 13, 14
// and 15.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(ReplaySummary, ReadsTheStartOfAFileAndRefusesWhatIsNoReplay) {
  const std::string good = Bytes(SerializeReplay(SampleReplay()));
  // The body's fields, after the 20-byte header: build (1 + 27), date (1 + 19),
  // stage, players, ending, frames.
  const size_t buildAt = kReplayHeaderBytes;
  // Counts the build's length byte and text, the date's length byte and text, then stage, players
  // and ending. With the 20-byte header: 20 + 28 + 20 + 3 = 71.
  const size_t framesAt = buildAt + 1 + 27 + 1 + 19 + 3;
  std::string damagedRest = good;
  // Everything after the 4-byte frames field is overwritten. The summary must still read, because
  // it stops at that field.
  for (size_t i = framesAt + 4; i < damagedRest.size(); ++i) damagedRest[i] = '\x5a';
  std::string wrongMagic = good;
  wrongMagic[0] = 'W';
  std::string hugeBody = good;
  // Offset 12 is patched as the body size. A size near 4 GiB must be refused as cut short, not
  // trusted.
  PutU32(hugeBody, 12, 0xfffffff0u);
  std::string hugeText = good.substr(0, buildAt + 1 + 27 + 1 + 19 + 7);
  hugeText[buildAt] = static_cast<char>(0xff);   // a build of 255 bytes in a short body
  PutU32(hugeText, 12, static_cast<uint32_t>(hugeText.size() - kReplayHeaderBytes));
  std::string hugeFrames = good;
  PutU32(hugeFrames, framesAt, 0xffffffffu);
  std::string laterFormat = good;
  PutU32(laterFormat, 8, kReplayVersion + 1);
  std::string badPlayers = good;
  // The players byte is two before frames: stage at -3, players at -2, ending at -1.
  badPlayers[framesAt - 2] = 3;

  const struct {
    const char* what;
    std::string bytes;
    // A null here means the file must read and match SampleReplay.
    const char* says;   // null: read
  } cases[] = {
      {"a whole replay", good, nullptr},
      {"damaged after the summary: not read, so not refused", damagedRest, nullptr},
      {"cut in its body", good.substr(0, good.size() - 9), "it is cut short"},
      {"cut in its summary", good.substr(0, framesAt + 2), "it is cut short"},
      {"cut in its header", good.substr(0, 14), "it is cut short"},
      {"empty", "", "it is not a replay file"},
      {"a wrong magic", wrongMagic, "it is not a replay file"},
      {"a later format", laterFormat, "format 2"},
      {"a body size beyond the file", hugeBody, "it is cut short"},
      {"a text longer than the body", hugeText, "it is cut short"},
      {"a length beyond two hours", hugeFrames, "its length in frames is out of range"},
      {"three players", badPlayers, "its player count is not 1 or 2"},
      {"bytes past its end", good + "xyz", "it has bytes past its end"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites the same r.vrp, so nothing from an earlier case is left behind.
    const std::string path = dir.Write("r.vrp", c.bytes);
    Replay summary;
    std::string error;
    const bool read = ReadReplaySummary(path, &summary, &error);
    if (c.says == nullptr) {
      ASSERT_TRUE(read) << error;
      EXPECT_EQ(summary.build, "velmora test-1 0123456789ab");
      EXPECT_EQ(summary.recordedAt, "2026-12-13 21:04:05");
      EXPECT_EQ(summary.stage, kExtraStage);
      EXPECT_EQ(summary.players, 2);
      EXPECT_EQ(summary.ending, ReplayEnding::kGameOver);
      EXPECT_EQ(summary.frames, 3600);
      EXPECT_TRUE(summary.input.empty()) << "the summary reads no further than its fields";
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  Replay summary;
  std::string error;
  // A missing file gets its own fixed message, apart from the reasons about content.
  EXPECT_FALSE(ReadReplaySummary(dir.path() + "/missing.vrp", &summary, &error));
  EXPECT_EQ(error, "cannot be read");
}

// A file far larger than any replay is refused by its size, without being read.
TEST(ReplaySummary, AFileTooLargeIsRefusedFromItsStart) {
  ScratchDir dir;
  const std::string path = dir.Write("big.vrp", Bytes(SerializeReplay(SampleReplay())));
  // The file is grown with zero bytes to one past kReplayMaxBytes. The expected message shows the
  // size is judged before any content.
  fs::resize_file(path, kReplayMaxBytes + 1);
  Replay summary;
  std::string error;
  EXPECT_FALSE(ReadReplaySummary(path, &summary, &error));
  EXPECT_EQ(error, "it is too large to be a replay");
}

TEST(ReplayList, NewestFirstWithTheUnreadableListedAndOtherFilesLeftOut) {
  ScratchDir dir;
  const std::string folder = dir.path() + "/replays";
  const std::string good = Bytes(SerializeReplay(SampleReplay()));
  // One "now" is taken so that every age below is measured from the same moment.
  const auto now = fs::file_time_type::clock::now();
  const struct {
    const char* name;
    std::string bytes;
    int minutesAgo;
  } files[] = {
      {"b-middle.vrp", good, 20},     {"a-newest.vrp", good, 1},
      {"c-oldest.vrp", good, 300},    {"damaged.vrp", "VELMORA", 10},
      {"notes.txt", "not a replay", 0}, {"a-newest.vrp.123.tmp", good, 0},
  };
  for (const auto& f : files) {
    const std::string path = dir.Write(std::string("replays/") + f.name, f.bytes);
    // The ages, not the names, decide the order: damaged.vrp (10 minutes) must come between
    // a-newest and b-middle.
    fs::last_write_time(path, now - std::chrono::minutes(f.minutesAgo));
  }
  const std::vector<ListedReplay> list = ListReplays(folder);
  std::vector<std::string> names;
  for (const ListedReplay& r : list) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a-newest.vrp", "damaged.vrp", "b-middle.vrp",
                                              "c-oldest.vrp"}));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_FALSE(list[1].readable);
  EXPECT_EQ(list[1].error, "it is not a replay file");
  EXPECT_TRUE(list[2].readable);
  EXPECT_EQ(list[2].summary.frames, 3600);
  // A folder that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(ListReplays(dir.path() + "/none").empty());
}

TEST(ReplayNames, ATypedNameStaysAReplayOfTheFolder) {
  // A name of exactly kReplayNameLimit characters is accepted; one more gives kTooLong.
  const std::string longest(kReplayNameLimit, 'a');
  const struct {
    const char* typed;
    ReplayNameFault fault;
    // Null where the name is refused, so no file name is checked.
    const char* file;   // with no fault
  } cases[] = {
      {"boss-no-miss_2", ReplayNameFault::kNone, "boss-no-miss_2.vrp"},
      {"best_run-2", ReplayNameFault::kNone, "best_run-2.vrp"},
      {"best.vrp", ReplayNameFault::kNone, "best.vrp"},
      {"v1.2", ReplayNameFault::kNone, "v1.2.vrp"},
      {"", ReplayNameFault::kEmpty, nullptr},
      {".vrp", ReplayNameFault::kDots, nullptr},
      {"../outside", ReplayNameFault::kSeparator, nullptr},
      {"sub/inside", ReplayNameFault::kSeparator, nullptr},
      {"back\\slash", ReplayNameFault::kSeparator, nullptr},
      {"..", ReplayNameFault::kDots, nullptr},
      {"a..b", ReplayNameFault::kDots, nullptr},
      {".hidden", ReplayNameFault::kDots, nullptr},
      {"C:drive", ReplayNameFault::kCharacter, nullptr},
      {"two words", ReplayNameFault::kCharacter, nullptr},
      {"名前", ReplayNameFault::kCharacter, nullptr},
      {"tab\there", ReplayNameFault::kCharacter, nullptr},
  };
  for (const auto& c : cases) {
    std::string file;
    // "best.vrp" must keep a single extension, while ".vrp" alone is refused for its leading dot.
    const ReplayNameFault fault = ReplayFileName(c.typed, &file);
    EXPECT_EQ(fault, c.fault) << c.typed;
    if (c.file != nullptr) {
      EXPECT_EQ(file, c.file) << c.typed;
    }
  }
  std::string file;
  EXPECT_EQ(ReplayFileName(longest, &file), ReplayNameFault::kNone);
  EXPECT_EQ(ReplayFileName(longest + "a", &file), ReplayNameFault::kTooLong);
}

// Renaming moves the file within the folder, never over another and never out
// of it; deleting takes only a replay of the folder.
TEST(ReplayList, RenameAndDeleteStayInTheFolder) {
  const struct {
    const char* typed;
    ReplayChange change;
    const char* after;   // the folder's one replay afterwards
  } cases[] = {
      {"mine", ReplayChange::kDone, "mine.vrp"},
      {"run.vrp", ReplayChange::kDone, "run.vrp"},
      {"taken", ReplayChange::kTaken, "run.vrp"},
      {"../escaped", ReplayChange::kRefused, "run.vrp"},
      {".hidden", ReplayChange::kRefused, "run.vrp"},
      {"", ReplayChange::kRefused, "run.vrp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh folder for each case, so a rename that succeeded cannot change the next case.
    ScratchDir dir;
    const std::string folder = dir.path() + "/replays";
    dir.Write("replays/run.vrp", "the replay");
    dir.Write("replays/taken.vrp", "another");
    EXPECT_EQ(RenameReplay(folder, "run.vrp", c.typed), c.change);
    std::vector<std::string> left;
    // The whole scratch folder is walked, not just replays/, so a file moved out of the folder
    // would show up here.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file()) left.push_back(entry.path().lexically_relative(dir.path()).string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {std::string("replays/") + c.after, "replays/taken.vrp"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // The content proves the surviving name holds the original replay. With "taken", taken.vrp
    // must still hold "another".
    std::ifstream moved(folder + "/" + c.after);
    std::string content((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "the replay");
  }

  ScratchDir dir;
  const std::string folder = dir.path() + "/replays";
  dir.Write("replays/run.vrp", "the replay");
  dir.Write("outside.vrp", "not the folder's");
  // A path that climbs out is refused, and so is a name without the replay extension. Neither
  // touches a file.
  EXPECT_EQ(DeleteReplay(folder, "../outside.vrp"), ReplayChange::kRefused);
  EXPECT_EQ(DeleteReplay(folder, "run.txt"), ReplayChange::kRefused);
  EXPECT_TRUE(fs::exists(dir.path() + "/outside.vrp"));
  EXPECT_EQ(DeleteReplay(folder, "run.vrp"), ReplayChange::kDone);
  EXPECT_FALSE(fs::exists(folder + "/run.vrp"));
  // Deleting the same valid name again gives kFailed, not kRefused, because the name is acceptable
  // but the file is gone.
  EXPECT_EQ(DeleteReplay(folder, "run.vrp"), ReplayChange::kFailed);
}

}  // namespace
