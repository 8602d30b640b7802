// The configuration file, the unlock record and the endings record: reading
// (cut short, CR LF or LF, bytes above 0x7F) and safe rewriting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "world/world.h"
#include "front/records.h"
#include "input/config.h"
#include "platform/file_write.h"
#include "platform/text.h"
#include "tests/front_helpers.h"
#include "tests/test_folders.h"

namespace {

// Opens in binary mode so CR LF endings and bytes above 0x7F come back exactly as stored; a file
// that cannot be opened yields an empty string rather than an error.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Reads a file from the source tree's data folder, so that the writer's output and the reader's
// inputs can be compared with the files the game ships.
std::string SourceFile(const char* relative) {
  return ReadWhole((SourceDir() / relative).string());
}

// What ReadConfig leaves: 1P shot, skip, 2P shot, skip, 1P pause, music, effects.
std::vector<int32_t> ConfigValues(const World& world) {
  // The order is the config line's field order, so an expected vector reads like the file's values
  // line: 4,6,4,6,10,2,1 means 1P shot 4 through effects level 1.
  const ProcessState& p = world.process;
  return {p.buttonMap[0][kActionShot], p.buttonMap[0][kActionSkip], p.buttonMap[1][kActionShot],
          p.buttonMap[1][kActionSkip], p.buttonMap[0][kActionPause], p.bgmVolumeLevel,
          p.seVolumeLevel};
}

// The shipped header comment as CP932 bytes rather than UTF-8, so the tests feed the reader and
// compare the writer against the bytes the real file holds.
const std::string kSjisComment = Utf8ToCp932("/1ショット,1スキップ,2ショット,2スキップ,一時停止,BMG,SE\n");

// Each case starts from default buttons 4,6,4,6,10, music level 0 and effects level 1, so a field
// the read does not reach shows as that default. Levels are clamped to the five levels 0 to 4: in
// "123,5,6,7,8,9,1" the third digit eats the comma, the empty field reads 0, and the levels 8 and
// 9 both become 4.
TEST(ConfigFile, Reading) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<int32_t> values;
  };
  // Before the read: the default buttons and levels 0 and 1.
  const Case cases[] = {
      {"the shipped defaults", kSjisComment + "4,6,4,6,10,2,1\n", {4, 6, 4, 6, 10, 2, 1}},
      {"CR LF lines", "/c\r\n5,7,8,9,11,3,4\r\n", {5, 7, 8, 9, 11, 3, 4}},
      {"no line end after the last field", "/c\n5,7,8,9,11,3,4", {5, 7, 8, 9, 11, 3, 4}},
      {"cut inside the comment keeps every default", "/1\x83V\x83\x87", {4, 6, 4, 6, 10, 0, 1}},
      {"cut after three fields keeps the rest", "/c\n7,8,9,", {7, 8, 9, 6, 10, 0, 1}},
      {"cut inside the fourth field", "/c\n7,8,9,1", {7, 8, 9, 1, 10, 0, 1}},
      {"a byte above 0x7F in a field reads 0", "/c\n\x83\x56,6,4,6,10,2,1\n", {0, 6, 4, 6, 10, 2, 1}},
      {"an out-of-range index is kept for CheckStatePad to catch", "/c\n20,6,4,6,10,2,1\n",
       {20, 6, 4, 6, 10, 2, 1}},
      {"two digits, the most a field holds, in every field", "/c\n99,98,97,96,95,94,93\n",
       {99, 98, 97, 96, 95, 4, 4}},
      {"a third digit takes its comma's byte: the comma is a field of its own, 0",
       "/c\n123,5,6,7,8,9,1\n", {123, 0, 5, 6, 7, 4, 4}},
      {"a level above the five is the loudest, one below them silence", "/c\n4,6,4,6,10,9,-5\n",
       {4, 6, 4, 6, 10, 4, 0}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("dat/config/config.cfg", c.content);
    WorkingDir cwd(dir.path());
    FrontGame game;
    // Set to 1 so that an effects level left untouched differs from the music level's default of 0
    // and the two cannot be confused.
    game.w().process.seVolumeLevel = 1;
    ReadConfig(game.w());
    EXPECT_EQ(ConfigValues(game.w()), c.values) << c.name;
    // The key-configuration screen's copy must agree with what was read: its slot 0 holds 1P shot,
    // slot 4 holds 2P skip and slot 2 holds pause.
    const int32_t* edit = game.w().process.keyConfigEdit;
    EXPECT_EQ(edit[0], c.values[0]) << c.name;
    EXPECT_EQ(edit[4], c.values[3]) << c.name;
    EXPECT_EQ(edit[2], c.values[4]) << c.name;
    // No case here, cut short or malformed, raises a box; only a missing file does.
    EXPECT_TRUE(game.p().messageBoxes().empty()) << c.name;
  }
}

// Without the file the defaults stay and exactly one box names the problem.
TEST(ConfigFile, AMissingFileSaysSoAndKeepsTheDefaults) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  FrontGame game;
  game.w().process.seVolumeLevel = 1;
  ReadConfig(game.w());
  EXPECT_EQ(ConfigValues(game.w()), (std::vector<int32_t>{4, 6, 4, 6, 10, 0, 1}));
  ASSERT_EQ(game.p().messageBoxes().size(), 1u);
  EXPECT_EQ(game.p().messageBoxes()[0], "error: コンフィグファイルが見つかりません");
}

TEST(ConfigFile, TheWriterReproducesTheShippedFileAndReadsBack) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() + "/dat/config");
  WorkingDir cwd(dir.path());
  FrontGame game;
  // Levels 2 and 1 are the shipped file's, so the first write must match that file byte for byte.
  game.w().process.bgmVolumeLevel = 2;
  game.w().process.seVolumeLevel = 1;
  WriteConfig(game.w());
  std::string written = ReadWhole("dat/config/config.cfg");
  EXPECT_EQ(written, kSjisComment + "4,6,4,6,10,2,1\n");
  EXPECT_EQ(written, SourceFile("data/dat/config/config.cfg"));

  // Changed values must survive a write followed by a read into a world that never saw them.
  game.w().process.buttonMap[0][kActionPause] = 13;
  game.w().process.buttonMap[1][kActionShot] = 15;
  WriteConfig(game.w());
  FrontGame fresh;
  ReadConfig(fresh.w());
  EXPECT_EQ(ConfigValues(fresh.w()), (std::vector<int32_t>{4, 6, 15, 6, 13, 2, 1}));
  // The writer goes through a temporary file beside the target, which must not be left behind
  // after a successful rewrite.
  EXPECT_FALSE(std::filesystem::exists("dat/config/config.cfg.tmp"));
}

// ---- Records ----

TEST(UnlockRecord, Reading) {
  struct Case {
    const char* name;
    std::string content;
    int32_t before;
    int32_t after;
  };
  // Each case starts from the opposite of its expected value, so a read that changes nothing
  // fails.
  const Case cases[] = {
      {"the shipped file", "1\n", 0, 1},
      {"locked", "0\r\n", 1, 0},
      {"no line end", "1", 0, 1},
      {"only the first field counts", "1,0,5\n", 0, 1},
      {"an empty file reads as locked", "", 1, 0},
      {"a byte above 0x7F reads as locked", "\x82\x50\n", 1, 0},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("dat/control/extra.cnt", c.content);
    WorkingDir cwd(dir.path());
    FrontGame game;
    game.w().process.extraUnlocked = c.before;
    ReadUnlockRecord(game.w());
    EXPECT_EQ(game.w().process.extraUnlocked, c.after) << c.name;
  }
  // The shipped unlock record has the extra stage unlocked.
  EXPECT_EQ(SourceFile("data/dat/control/extra.cnt"), "1\n");
}

// A missing unlock record keeps the value already held and reports with one box.
TEST(UnlockRecord, AMissingFileSaysSoAndKeepsTheValue) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  FrontGame game;
  game.w().process.extraUnlocked = 1;
  ReadUnlockRecord(game.w());
  EXPECT_EQ(game.w().process.extraUnlocked, 1);
  ASSERT_EQ(game.p().messageBoxes().size(), 1u);
  EXPECT_EQ(game.p().messageBoxes()[0], "error: エクストラファイルが見つかりません");
}

TEST(EndingsRecord, Reading) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<int32_t> after;   // from flags 0, 1, 1 before the read
  };
  const Case cases[] = {
      {"the shipped file", "/EX,S,A\n0,0,0\n", {0, 0, 0}},
      {"CR LF", "/EX,S,A\r\n1,0,1\r\n", {1, 0, 1}},
      {"a Shift-JIS comment", Utf8ToCp932("/エンディング\n") + "1,1,0\n", {1, 1, 0}},
      {"cut inside the comment keeps the flags", "/EX,S", {0, 1, 1}},
      {"cut after one flag keeps the others", "/EX,S,A\n1,", {1, 1, 1}},
      {"no line end after the last flag", "/EX,S,A\n1,0,0", {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("dat/control/sp.cnt", c.content);
    WorkingDir cwd(dir.path());
    FrontGame game;
    // Flags 0, 1, 1 before the read show which flags a cut-short file leaves untouched.
    int32_t* flags = game.w().process.endingFlags;
    flags[0] = 0;
    flags[1] = flags[2] = 1;
    ReadEndingsRecord(game.w());
    EXPECT_EQ(std::vector<int32_t>(flags, flags + 3), c.after) << c.name;
  }
  EXPECT_EQ(SourceFile("data/dat/control/sp.cnt"), "/EX,S,A\n0,0,0\n");
}

// Unlike the other two files, a missing endings record prints "readError" to standard output
// instead of raising a box.
TEST(EndingsRecord, AMissingFilePrintsReadErrorAndKeepsTheFlags) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  FrontGame game;
  game.w().process.endingFlags[0] = 1;
  testing::internal::CaptureStdout();
  ReadEndingsRecord(game.w());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "readError\n");
  EXPECT_EQ(game.w().process.endingFlags[0], 1);
}

// Writing creates the endings file when only its folder exists.
TEST(EndingsRecord, ClearingTheExtraStageCreatesTheFileWhenTheFolderExists) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() + "/dat/control");
  WorkingDir cwd(dir.path());
  FrontGame game;
  game.w().process.endingFlags[0] = 1;
  game.w().process.endingFlags[2] = 1;
  WriteEndingsRecord(game.w());
  EXPECT_EQ(ReadWhole("dat/control/sp.cnt"), "/EX,S,A\n1,0,1\n");
}

// ---- Safe rewriting ----

TEST(SafeWrites, AFailedWriteLeavesTheOldFileIntactAndSaysSo) {
  struct Case {
    const char* path;
    void (*write)(World&);
    std::string old;
    const char* box;
  };
  const Case cases[] = {
      {"dat/config/config.cfg", WriteConfig, "/old\n5,7,5,7,11,4,4\n",
       "error: コンフィグファイルが開けません"},
      // An ending the player just reached must not vanish unseen: the box names the file.
      {"dat/control/sp.cnt", WriteEndingsRecord, "/EX,S,A\n0,1,0\n",
       "error: エンディングファイルが開けません (dat/control/sp.cnt)"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write(c.path, c.old);
    // The temporary name is taken by a folder, so the new content has nowhere to go.
    std::filesystem::create_directories(dir.path() + "/" + c.path + ".tmp/x");
    WorkingDir cwd(dir.path());
    FrontGame game;
    // The in-memory flag must stay set after the failed write; only the file keeps the old
    // content.
    game.w().process.endingFlags[0] = 1;
    testing::internal::CaptureStdout();
    c.write(game.w());
    // Output is captured only to keep it off the console; the box is what is checked.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.p().messageBoxes(), std::vector<std::string>{c.box}) << c.path;
    EXPECT_EQ(ReadWhole(c.path), c.old) << c.path;
    EXPECT_EQ(game.w().process.endingFlags[0], 1) << c.path;
  }
}

TEST(SafeWrites, AMissingFolderFailsWithoutCreatingAnything) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  FrontGame game;
  // Without a dat/config folder the write fails with one box and creates no folders.
  WriteConfig(game.w());
  EXPECT_EQ(game.p().messageBoxes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("dat"));
}

TEST(SafeWrites, ARenameThatFailsRemovesTheTemporaryFile) {
  ScratchDir dir;
  // The target is a folder that is not empty: the rename over it fails.
  std::filesystem::create_directories(dir.path() + "/target/inside");
  std::string target = dir.path() + "/target";
  // A rename over a non-empty folder fails, so the call returns false and the folder's contents
  // stay in place.
  EXPECT_FALSE(ReplaceFile(target.c_str(), "new", 3));
  EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

TEST(SafeWrites, AFullDiskLeavesTheOldFile) {
  // /dev/full accepts the open and fails every write with "no space".
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchDir dir;
  std::string path = dir.Write("record.cnt", "old\n");
  // The temporary path is a link to /dev/full, so the open succeeds and the write fails; the
  // rename must then never happen.
  std::filesystem::create_symlink("/dev/full", path + ".tmp");
  EXPECT_FALSE(ReplaceFile(path.c_str(), "new\n", 4));
  EXPECT_EQ(ReadWhole(path), "old\n");
}

}  // namespace
