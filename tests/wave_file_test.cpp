// The wave file reader: header lines, the flat field stream, comments, the field
// limit, single-precision positions, the end of the file, and refused rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "enemy/enemies.h"
#include "enemy/wave_file.h"
#include "tests/test_support.h"
#include "tests/test_folders.h"

namespace {

const std::string kHeader = "time,move,image,x,y,hp,fire,attack,spare,h,w,item\n; second header\n";
// Twelve fields in header order. Height comes before width, and the item kind -1 is read as
// kItemNone.
const std::string kExampleRow = "60,0,1,700,120,5,30,0,0,32,32,-1\n";

// Loads content as stage 0's wave file with the game's working directory.
void Load(TestGame& game, const std::string& content, int stage = 0) {
  // The wave file is opened by the relative path dat/csv/stage_N.stg, so it is only found while
  // the working directory points at the scratch directory.
  ScratchDir dir;
  dir.Write("dat/csv/stage_" + std::to_string(stage) + ".stg", content);
  WorkingDir cwd(dir.path());
  // The stage index picks which stage_N.stg is opened; the stage 6 test relies on this.
  game.w().process.stageIndex = stage;
  LoadWaveTable(game.w());
}

// A row no file in these tests writes, to see what the reader left alone.
WaveRow Sentinel(int n) {
  // Every column holds a value no test file writes. Time 9000+n also differs per slot, so a
  // sentinel that ends up in another slot is still caught.
  WaveRow row{};
  row.time = 9000 + n;
  row.movementPattern = 39;
  row.imageKind = 4;
  row.x = 1.5;
  row.y = 2.5;
  row.hitPoints = 77;
  row.fireTime = 7;
  row.attackKind = 3;
  row.spare = 5;
  row.hitHeight = 8;
  row.hitWidth = 9;
  row.itemKind = kItemLife;
  return row;
}

// Compares the whole row byte for byte, so a stray write to any column fails even where no EXPECT
// names it. The single-precision x and y must also match exactly.
bool SameRow(const WaveRow& a, const WaveRow& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The struct form of kExampleRow, built the same way as Sentinel so SameRow can compare them.
WaveRow ExampleRow() {
  WaveRow row{};
  row.time = 60;
  row.movementPattern = 0;
  row.imageKind = 1;
  row.x = 700;
  row.y = 120;
  row.hitPoints = 5;
  row.fireTime = 30;
  row.attackKind = 0;
  row.spare = 0;
  row.hitHeight = 32;
  row.hitWidth = 32;
  row.itemKind = kItemNone;
  return row;
}

// True when any captured debug line contains part anywhere; used where only part of a message is
// fixed.
bool LogHas(TestGame& game, const std::string& part) {
  for (const std::string& line : game.p().debugLines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Slot 1 still reading time 0 shows only one row was written. The empty log shows a good row is
// read without any message.
TEST(WaveFile, ExampleRowFillsEveryColumnInOrder) {
  TestGame game;
  Load(game, kHeader + kExampleRow);
  EXPECT_TRUE(SameRow(game.w().run.waveTable[0], ExampleRow()));
  EXPECT_EQ(game.w().run.waveTable[1].time, 0);
  EXPECT_TRUE(game.p().debugLines().empty());
}

// The enemy appears on the frame equal to its time and not one frame before. Its rectangle is
// centred on x, y, reaching half the 32-pixel box either way: 700±16 gives 684..716 and 120±16
// gives 104..136.
TEST(WaveFile, ExampleRowSpawnsItsEnemyOnItsFrame) {
  TestGame game;
  Load(game, kHeader + kExampleRow);
  World& w = game.w();
  w.stage.stageClock = 59;
  SpawnDueEnemies(w);
  EXPECT_EQ(w.run.enemies[0].active, 0);
  w.stage.stageClock = 60;
  SpawnDueEnemies(w);
  const EnemyRecord& e = w.run.enemies[0];
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.imageKind, 1);
  EXPECT_EQ(e.x, 700);
  EXPECT_EQ(e.y, 120);
  EXPECT_EQ(e.hitPoints, 5);
  EXPECT_EQ(e.fireTime, 30);
  EXPECT_EQ(e.attackKind, 0);
  EXPECT_EQ(e.itemKind, kItemNone);
  EXPECT_EQ(e.rect.left, 684);
  EXPECT_EQ(e.rect.top, 104);
  EXPECT_EQ(e.rect.right, 716);
  EXPECT_EQ(e.rect.bottom, 136);
}

// 100.1 has no exact binary form. The reader keeps it at float precision before widening, so x
// equals 100.1f and not the double 100.1.
TEST(WaveFile, PositionsAreStoredInSinglePrecision) {
  TestGame game;
  Load(game, kHeader + "1,0,0,100.1,-0.3,1,0,0,0,10,10,-1\n");
  const WaveRow& row = game.w().run.waveTable[0];
  EXPECT_EQ(row.x, static_cast<double>(100.1f));
  EXPECT_NE(row.x, 100.1);
  EXPECT_EQ(row.y, static_cast<double>(-0.3f));
}

// Distinct values show that column 9 goes to hitHeight and column 10 to hitWidth.
TEST(WaveFile, HeightComesBeforeWidth) {
  TestGame game;
  Load(game, kHeader + "1,0,0,0,0,1,0,0,0,20,40,-1\n");
  EXPECT_EQ(game.w().run.waveTable[0].hitHeight, 20);
  EXPECT_EQ(game.w().run.waveTable[0].hitWidth, 40);
}

// Each case is a body after the header that must read exactly as the example row.
TEST(WaveFile, LayoutsThatReadAsTheExampleRow) {
  struct Case {
    const char* name;
    std::string body;
  };
  // Line ends act as field separators, so a row may span lines. A '/' drops the rest of its line
  // together with the partial field before it: "9/" loses the 9, and 700 on the next line becomes
  // x. Leading blanks, a plus sign and letters after the digits all leave the number unchanged.
  const Case cases[] = {
      {"one line", kExampleRow},
      {"CR LF line ends", "60,0,1,700,120,5,30,0,0,32,32,-1\r\n"},
      {"fields spread over lines", "60,0,1\n700,120,5,30\n0,0,32,32\n-1\n"},
      {"a comment line before the row", "/ wave one\n" + kExampleRow},
      {"a comment line inside the row", "60,0,1,700\n/ halfway\n120,5,30,0,0,32,32,-1\n"},
      {"a comment with Shift-JIS text", "/ \x93\x47\x82\xcc\x94\x67\n" + kExampleRow},
      {"a comment discards the field read so far",
       "60,0,1,9/ wrong x\n700,120,5,30,0,0,32,32,-1\n"},
      {"blanks before numbers", "60, 0, 1, 700, 120, 5, 30, 0, 0, 32, 32, -1\n"},
      {"trailing letters after digits", "60s,0,1,700px,120,5,30,0,0,32,32,-1\n"},
      {"a plus sign", "+60,0,1,+700,120,5,30,0,0,32,32,-1\n"},
  };
  // A fresh game per case, so no table or log carries over from the previous layout.
  for (const Case& c : cases) {
    TestGame game;
    Load(game, kHeader + c.body);
    EXPECT_TRUE(SameRow(game.w().run.waveTable[0], ExampleRow())) << c.name;
    EXPECT_EQ(game.w().run.waveTable[1].time, 0) << c.name;
  }
}

// The comment drops the "-1 " being read for the item column. The lone 2 on the next line then
// completes that field, giving kItemLife, and slot 1 stays empty.
TEST(WaveFile, CommentAfterTheLastFieldRunsTheNextLineIntoIt) {
  TestGame game;
  Load(game, kHeader + "60,0,1,700,120,5,30,0,0,32,32,-1 / no drop\n2\n");
  EXPECT_EQ(game.w().run.waveTable[0].itemKind, kItemLife);
  EXPECT_EQ(game.w().run.waveTable[1].time, 0);
}

// One line of 23 fields: the 13th field starts row 1, and the 0 on the next line is its 12th
// field, which is kItemSpeed.
TEST(WaveFile, LongerLinesStartTheNextRow) {
  TestGame game;
  Load(game, kHeader + "60,0,1,700,120,5,30,0,0,32,32,-1,61,1,2,100,200,3,0,-1,0,16,16\n0\n");
  const WaveRow& second = game.w().run.waveTable[1];
  EXPECT_EQ(second.time, 61);
  EXPECT_EQ(second.movementPattern, 1);
  EXPECT_EQ(second.y, 200);
  EXPECT_EQ(second.attackKind, -1);
  EXPECT_EQ(second.itemKind, kItemSpeed);
}

// A field keeps at most 64 characters. The extra digits are dropped without shifting the columns,
// since the item kind still reads -1.
TEST(WaveFile, FieldKeepsItsFirst64Characters) {
  TestGame game;
  // 63 blanks and a 7 fill the field; the digits after them are dropped.
  std::string longTime = std::string(63, ' ') + "7" + "12345";
  Load(game, kHeader + longTime + ",0,1,700,120,5,30,0,0,32,32,-1\n");
  EXPECT_EQ(game.w().run.waveTable[0].time, 7);
  EXPECT_EQ(game.w().run.waveTable[0].itemKind, kItemNone);
}

// The loader only overwrites the slots it reads. Slots 3 to 5 keep their sentinels, so nothing
// clears the table first.
TEST(WaveFile, ShortFileLeavesLaterRowsAsTheyWere) {
  TestGame game;
  for (int i = 0; i < 6; ++i) game.w().run.waveTable[i] = Sentinel(i);
  Load(game, kHeader + kExampleRow + kExampleRow + kExampleRow);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameRow(game.w().run.waveTable[i], ExampleRow())) << i;
  for (int i = 3; i < 6; ++i) EXPECT_TRUE(SameRow(game.w().run.waveTable[i], Sentinel(i))) << i;
}

// The cut row has time, movement, image, x, y and hit points from the file, and everything after
// that from the sentinel. The message counts the six fields read out of twelve.
TEST(WaveFile, FileCutInsideARowKeepsTheFieldsAlreadyRead) {
  TestGame game;
  game.w().run.waveTable[1] = Sentinel(1);
  // Ends inside column 5: its text counts, columns 6-11 stay as they were.
  Load(game, kHeader + kExampleRow + "61,1,2,300,400,9");
  const WaveRow& cut = game.w().run.waveTable[1];
  EXPECT_EQ(cut.time, 61);
  EXPECT_EQ(cut.movementPattern, 1);
  EXPECT_EQ(cut.imageKind, 2);
  EXPECT_EQ(cut.x, 300);
  EXPECT_EQ(cut.y, 400);
  EXPECT_EQ(cut.hitPoints, 9);
  EXPECT_EQ(cut.fireTime, Sentinel(1).fireTime);
  EXPECT_EQ(cut.itemKind, Sentinel(1).itemKind);
  EXPECT_TRUE(LogHas(game, "ends inside row 1: 6 of 12"));
}

// The end of the file ends the last field just as a line end would, so the row is whole and no
// cut-row message appears.
TEST(WaveFile, LastRowWithoutItsLineEndIsWhole) {
  TestGame game;
  game.w().run.waveTable[1] = Sentinel(1);
  std::string last = kExampleRow;
  last.pop_back();  // no line end after the item kind
  Load(game, kHeader + kExampleRow + last);
  EXPECT_TRUE(SameRow(game.w().run.waveTable[1], ExampleRow()));
  EXPECT_FALSE(LogHas(game, "ends inside row"));
}

// A 0xFF byte stops reading, so the copy of the example row after it never reaches slot 1.
TEST(WaveFile, ByteFFEndsTheDataLikeTheEndOfTheFile) {
  TestGame game;
  game.w().run.waveTable[1] = Sentinel(1);
  Load(game, kHeader + kExampleRow + "\xff" + kExampleRow);
  EXPECT_TRUE(SameRow(game.w().run.waveTable[0], ExampleRow()));
  EXPECT_TRUE(SameRow(game.w().run.waveTable[1], Sentinel(1)));
}

// The comment is never closed by a line end. Reading stops there, and hit points and every later
// column keep the sentinel.
TEST(WaveFile, CommentRunningToTheEndOfTheFileEndsTheRead) {
  TestGame game;
  game.w().run.waveTable[1] = Sentinel(1);
  Load(game, kHeader + kExampleRow + "61,1,/ the rest is unfinished");
  EXPECT_TRUE(SameRow(game.w().run.waveTable[0], ExampleRow()));
  // Columns 0 and 1 were read before the comment; the row keeps them.
  EXPECT_EQ(game.w().run.waveTable[1].time, 61);
  EXPECT_EQ(game.w().run.waveTable[1].movementPattern, 1);
  EXPECT_EQ(game.w().run.waveTable[1].hitPoints, Sentinel(1).hitPoints);
}

// No file is written, so the scratch directory is empty and stage 0's file is missing. Exactly
// these two lines are logged, and slot 0 keeps its sentinel.
TEST(WaveFile, MissingFileReportsAndKeepsTheTable) {
  TestGame game;
  game.w().run.waveTable[0] = Sentinel(0);
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  LoadWaveTable(game.w());
  EXPECT_EQ(game.p().debugLines(),
            (std::vector<std::string>{"enemy read error\n", "dat/csv/stage_0.stg: cannot be opened\n"}));
  EXPECT_TRUE(SameRow(game.w().run.waveTable[0], Sentinel(0)));
}

// Stage 6 reads stage_6.stg; a stage 0 file is never written here.
TEST(WaveFile, FileOfTheCurrentStageIsRead) {
  TestGame game;
  Load(game, kHeader + kExampleRow, 6);
  EXPECT_EQ(game.w().run.waveTable[0].time, 60);
}

// With one header line, "60,0,1" is taken as the second header line. The file therefore ends
// before any data, and slot 0 is left alone.
TEST(WaveFile, FileEndingInItsHeaderLeavesTheTable) {
  TestGame game;
  game.w().run.waveTable[0] = Sentinel(0);
  Load(game, "only one header line\n60,0,1");
  EXPECT_TRUE(SameRow(game.w().run.waveTable[0], Sentinel(0)));
  EXPECT_TRUE(LogHas(game, "ends in its header"));
}

// Effects slot 0 is marked before the load and checked afterwards, so a 401st row stored past the
// table's end would show up there.
TEST(WaveFile, RowsPastTheFourHundredthAreNotRead) {
  TestGame game;
  World& w = game.w();
  w.run.effects[0].active = 4242;  // the pool right after the table in the run state
  std::string body;
  // Times run from 1 to 402, so the last slot must hold exactly 400 and the two extra rows must be
  // dropped.
  for (int i = 0; i < kWaveTableSize + 2; ++i) {
    body += std::to_string(i + 1) + ",0,0,320,240,1,0,-1,0,10,10,-1\n";
  }
  Load(game, kHeader + body);
  EXPECT_EQ(w.run.waveTable[0].time, 1);
  EXPECT_EQ(w.run.waveTable[kWaveTableSize - 1].time, kWaveTableSize);
  EXPECT_EQ(w.run.effects[0].active, 4242);
  EXPECT_TRUE(LogHas(game, "more than 400 rows"));
}

// A comment after the 400th row does not count as a 401st row, so nothing is logged.
TEST(WaveFile, ExactlyFourHundredRowsAndATrailingCommentAreQuiet) {
  TestGame game;
  std::string body;
  for (int i = 0; i < kWaveTableSize; ++i) body += "1,0,0,320,240,1,0,-1,0,10,10,-1\n";
  Load(game, kHeader + body + "/ end of the stage\n");
  EXPECT_EQ(game.w().run.waveTable[kWaveTableSize - 1].time, 1);
  EXPECT_TRUE(game.p().debugLines().empty());
}

TEST(WaveFile, RowsNamingNothingTheGameCanRunAreRefused) {
  struct Case {
    const char* row;
    const char* message;
  };
  // The refused values border the kept ones in the next test: movement 0..72, image 0..4, item
  // -1..2, attack up to 3. A NaN position is refused as well.
  const Case cases[] = {
      {"70,73,1,700,120,5,30,0,0,32,32,-1\n", "movement pattern 73 has no routine"},
      {"70,74,1,700,120,5,30,0,0,32,32,-1\n", "movement pattern 74 has no routine"},
      {"70,75,1,700,120,5,30,0,0,32,32,-1\n", "movement pattern 75 has no routine"},
      {"70,-1,1,700,120,5,30,0,0,32,32,-1\n", "movement pattern -1 has no routine"},
      {"70,0,1,700,120,5,30,4,0,32,32,-1\n", "attack kind 4 has no routine"},
      {"70,0,1,700,120,5,30,59,0,32,32,-1\n", "attack kind 59 has no routine"},
      {"70,0,1,700,120,5,30,60,0,32,32,-1\n", "attack kind 60 has no routine"},
      {"70,0,5,700,120,5,30,0,0,32,32,-1\n", "image set 5 does not exist"},
      {"70,0,-1,700,120,5,30,0,0,32,32,-1\n", "image set -1 does not exist"},
      {"70,0,1,700,120,5,30,0,0,32,32,3\n", "item kind 3 does not exist"},
      {"70,0,1,700,120,5,30,0,0,32,32,-2\n", "item kind -2 does not exist"},
      {"70,0,1,nan,120,5,30,0,0,32,32,-1\n", "position is not a number"},
  };
  // A refused row takes no slot: the row at time 80 moves up into slot 1, and slot 2 stays empty.
  for (const Case& c : cases) {
    TestGame game;
    // The refused row sits between two good ones; the second takes its place.
    Load(game, kHeader + kExampleRow + c.row + "80,39,0,320,240,1,0,-1,0,10,10,-1\n");
    const WaveRow* table = game.w().run.waveTable;
    EXPECT_EQ(table[0].time, 60) << c.row;
    EXPECT_EQ(table[1].time, 80) << c.row;
    EXPECT_EQ(table[2].time, 0) << c.row;
    // ASSERT stops the case before debugLines()[0] is read when the log is not exactly one line.
    ASSERT_EQ(game.p().debugLines().size(), 1u) << c.row;
    // rfind with position 0 only matches at the start, so this is a starts-with check on the file,
    // row and line prefix.
    EXPECT_EQ(game.p().debugLines()[0].rfind("dat/csv/stage_0.stg: enemy wave row 1 (line 4) skipped", 0), 0u)
        << game.p().debugLines()[0];
    EXPECT_NE(game.p().debugLines()[0].find(c.message), std::string::npos)
        << game.p().debugLines()[0];
  }
}

// The first and the last value of every range a row is checked against are
// kept without a word.
TEST(WaveFile, RowsAtBothEndsOfEveryRangeAreKept) {
  using Column = int32_t (*)(const WaveRow&);
  // Captureless lambdas convert to the plain function pointer Column, so one table can read
  // different columns.
  const Column movement = [](const WaveRow& r) { return static_cast<int32_t>(r.movementPattern); };
  const Column image = [](const WaveRow& r) { return static_cast<int32_t>(r.imageKind); };
  const Column item = [](const WaveRow& r) { return static_cast<int32_t>(r.itemKind); };
  const Column attack = [](const WaveRow& r) { return static_cast<int32_t>(r.attackKind); };
  // Each row is paired with the column it exercises and the end value that must survive without a
  // message.
  const struct {
    const char* row;
    Column column;
    int32_t value;
  } cases[] = {
      {"70,0,1,700,120,5,30,0,0,32,32,-1\n", movement, 0},
      {"70,72,1,700,120,5,30,0,0,32,32,-1\n", movement, 72},
      {"70,0,0,700,120,5,30,0,0,32,32,-1\n", image, 0},
      {"70,0,4,700,120,5,30,0,0,32,32,-1\n", image, 4},
      {"70,0,1,700,120,5,30,0,0,32,32,-1\n", item, -1},
      {"70,0,1,700,120,5,30,0,0,32,32,2\n", item, 2},
      {"70,0,1,700,120,5,30,3,0,32,32,-1\n", attack, 3},
  };
  for (const auto& c : cases) {
    TestGame game;
    Load(game, kHeader + c.row);
    EXPECT_EQ(game.w().run.waveTable[0].time, 70) << c.row;
    EXPECT_EQ(c.column(game.w().run.waveTable[0]), c.value) << c.row;
    EXPECT_TRUE(game.p().debugLines().empty()) << c.row;
  }
}

// Hit points go down with every hit: the file cannot give more than the
// integer can lose, and an enemy of -2147483648 is not made immortal.
TEST(WaveFile, HitPointsAreHeldWithinAMillionAndNamed) {
  // Hit points are clamped to ±1,000,000. Either bound itself is stored silently, and anything
  // beyond is stored at the bound with one line giving both the read value and the clamped one.
  struct Case {
    const char* hp;
    int32_t stored;
    const char* log;
  };
  const Case cases[] = {
      {"-2147483648", -1000000,
       "dat/csv/stage_0.stg: enemy wave row 0 (line 3): hit points -2147483648 held to -1000000\n"},
      {"2147483647", 1000000,
       "dat/csv/stage_0.stg: enemy wave row 0 (line 3): hit points 2147483647 held to 1000000\n"},
      {"1000000", 1000000, nullptr},
      {"-1000000", -1000000, nullptr},
      {"1000001", 1000000,
       "dat/csv/stage_0.stg: enemy wave row 0 (line 3): hit points 1000001 held to 1000000\n"},
      {"-1000001", -1000000,
       "dat/csv/stage_0.stg: enemy wave row 0 (line 3): hit points -1000001 held to -1000000\n"},
  };
  for (const Case& c : cases) {
    TestGame game;
    Load(game, kHeader + "60,0,1,700,120," + c.hp + ",30,0,0,32,32,-1\n");
    EXPECT_EQ(game.w().run.waveTable[0].hitPoints, c.stored) << c.hp;
    // An empty expected log when the case expects no message, so any stray line fails the
    // comparison.
    std::vector<std::string> log;
    if (c.log != nullptr) log.push_back(c.log);
    EXPECT_EQ(game.p().debugLines(), log) << c.hp;
  }
}

// An attack kind of -1 is below the refused range and is kept without a message.
TEST(WaveFile, NegativeAttackKindIsAWaveThatNeverFires) {
  TestGame game;
  Load(game, kHeader + "70,0,1,700,120,5,30,-1,0,32,32,-1\n");
  EXPECT_EQ(game.w().run.waveTable[0].attackKind, -1);
  EXPECT_TRUE(game.p().debugLines().empty());
}

// Read in binary so line ends and any non-ASCII bytes reach the parser unchanged. Rows are counted
// up to the first slot whose time is still 0.
TEST(WaveFile, ShowcaseFixtureReadsCleanly) {
  std::ifstream in(SourceDir() / "tests/fixtures/enemies/showcase.stg", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(content.empty());
  TestGame game;
  Load(game, content);
  int rows = 0;
  while (rows < kWaveTableSize && game.w().run.waveTable[rows].time != 0) ++rows;
  EXPECT_EQ(rows, 26);
  EXPECT_TRUE(game.p().debugLines().empty());
}

}  // namespace
