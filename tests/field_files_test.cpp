// The stage control file and block map readers, case by case from their rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "world/world.h"
#include "field/blocks.h"
#include "field/stage_files.h"
#include "tests/test_support.h"

namespace {

// One active stage event as the tests compare it: its frame and both scroll speeds.
struct Event {
  int frame;
  double vx, vy;
};

// Two header lines. The reader skips two lines whatever they hold, as the last control case shows.
const char kHeader[] = "stage control\nframe,vx,vy\n";

// Loads a control file text as stage 0's and returns the active events in order.
std::vector<Event> ReadControl(TestGame& game, const std::string& text) {
  // The scratch directory and the change of working directory last only for this call, so the
  // events are copied out while the file is still reachable.
  ScratchDir dir;
  dir.Write("dat/stc/stage_0.stc", text);
  WorkingDir cd(dir.path());
  ReadStageControl(game.w());
  std::vector<Event> events;
  // Inactive slots are skipped, so a short file gives back only the records it held, in list
  // order.
  for (const StageEvent& event : game.w().stage.events) {
    if (event.active) events.push_back({event.frame, event.scrollVX, event.scrollVY});
  }
  return events;
}

// Records at frames 100, 200 and so on, so the tenth has frame 1000, which the limit tests look
// for.
std::string Records(int count) {
  std::string text = kHeader;
  for (int k = 1; k <= count; ++k) text += std::to_string(k * 100) + ",1,0\n";
  return text;
}

std::string Named(int line) {
  return "dat/stc/stage_0.stc line " + std::to_string(line) +
         ": not whole records of frame,scroll x,scroll y\n";
}

TEST(StageControl, RecordsAndCommentsByTheRules) {
  struct Case {
    const char* rule;
    std::string text;
    std::vector<Event> events;
    std::vector<std::string> log;
  };
  // With the leading 0 the field runs to 65 bytes. The reader cuts it at 64, so the first field is
  // 0 and 63 sevens, which reads as 2147483647, and the last seven becomes the second field.
  const std::string field64(64, '7');
  const Case cases[] = {
      {"only the header lines hold no events", kHeader, {}, {}},
      {"one record a line",
       std::string(kHeader) + "100,2,0\n3000,0,1\n",
       {{100, 2, 0}, {3000, 0, 1}}, {}},
      {"records may still run over lines, and such lines are named",
       std::string(kHeader) + "100\n2,0,3000\n0\n1\n",
       {{100, 2, 0}, {3000, 0, 1}}, {Named(3), Named(4), Named(5), Named(6)}},
      {"a record cut by the end of the file counts",
       std::string(kHeader) + "9,9,9\n100,2,0",
       {{9, 9, 9}, {100, 2, 0}}, {}},
      {"a comment on a line of its own",
       std::string(kHeader) + "/ the opening\n100,2,0\n",
       {{100, 2, 0}}, {}},
      {"a comment behind a comma after a record",
       std::string(kHeader) + "100,2,0,/ faster\n50,1,1\n",
       {{100, 2, 0}, {50, 1, 1}}, {}},
      {"a comment straight after the third field ends it",
       std::string(kHeader) + "1500,2,0/ faster\n2700,1,0\n",
       {{1500, 2, 0}, {2700, 1, 0}}, {}},
      {"blank lines and trailing commas are no fields",
       std::string(kHeader) + "1500,2,0,\n\n2700,1,0\n\n4300,0,1\n",
       {{1500, 2, 0}, {2700, 1, 0}, {4300, 0, 1}}, {}},
      {"a line of two fields is named, and its record takes the next line's first",
       std::string(kHeader) + "100,2/ short\n-3,7\n",
       {{100, 2, -3}}, {Named(3), Named(4)}},
      {"atoi reading: blanks, signs, decimals cut",
       std::string(kHeader) + "  120, -2,1.5\n",
       {{120, -2, 1}}, {}},
      {"CR LF line ends end their numbers",
       std::string(kHeader) + "100,2,0\r\n200,0,-1\r\n",
       {{100, 2, 0}, {200, 0, -1}}, {}},
      {"a record of two fields at the end is dropped and named",
       std::string(kHeader) + "100,2,0\n200,3",
       {{100, 2, 0}}, {Named(4)}},
      {"an empty line is no field", std::string(kHeader) + "100,2\n\n", {}, {Named(3)}},
      {"a field of 64 bytes ends there; its rest is the next field",
       std::string(kHeader) + "0" + field64 + ",5\n",
       {{2147483647, 7, 5}}, {}},
      {"scroll speeds are held to a cell a frame",
       std::string(kHeader) + "2700,2147483647,-41\n",
       {{2700, 40, -40}},
       {"dat/stc/stage_0.stc line 3: scroll speed 2147483647 held to 40\n",
        "dat/stc/stage_0.stc line 3: scroll speed -41 held to -40\n"}},
      {"a cell a frame either way is kept without a word",
       std::string(kHeader) + "2700,40,-40\n2800,-40,40\n", {{2700, 40, -40}, {2800, -40, 40}}, {}},
      {"one past a cell a frame either way is held",
       std::string(kHeader) + "2700,41,-41\n",
       {{2700, 40, -40}},
       {"dat/stc/stage_0.stc line 3: scroll speed 41 held to 40\n",
        "dat/stc/stage_0.stc line 3: scroll speed -41 held to -40\n"}},
      {"a comment running to the end of the file",
       std::string(kHeader) + "100,2,0\n/ the end",
       {{100, 2, 0}}, {}},
      {"a byte 0xFF ends the file",
       std::string(kHeader) + "100,2,0\n\xff"
                              "200,1,1\n",
       {{100, 2, 0}}, {}},
      {"a file cut inside its header", "stage control\n100,2,0,", {}, {}},
      {"headers are skipped whatever they hold", "1,2,3\n4,5,6\n7,8,9\n", {{7, 8, 9}}, {}},
  };
  // Each case gets a fresh game, so events and debug lines cannot carry over from one case to the
  // next.
  for (const Case& c : cases) {
    TestGame game;
    std::vector<Event> events = ReadControl(game, c.text);
    // On a count mismatch the ASSERT ends the whole test, leaving later cases unrun. It keeps the
    // element loop from reading past a shorter list.
    ASSERT_EQ(events.size(), c.events.size()) << c.rule;
    for (size_t k = 0; k < events.size(); ++k) {
      EXPECT_EQ(events[k].frame, c.events[k].frame) << c.rule << " event " << k;
      EXPECT_EQ(events[k].vx, c.events[k].vx) << c.rule << " event " << k;
      EXPECT_EQ(events[k].vy, c.events[k].vy) << c.rule << " event " << k;
    }
    // The log must match exactly, order included, so one extra or one missing warning fails the
    // case.
    EXPECT_EQ(game.p().debugLines(), c.log) << c.rule;
  }
}

// Thirteen records against a ten-slot list: the three extra must be dropped with a single debug
// line, and the width, rows and clock set beforehand must come through unchanged.
TEST(StageControl, RecordsBeyondTheTenthTouchNothingElse) {
  TestGame game;
  World& world = game.w();
  world.stage.mapWidth = 33;
  world.stage.mapRows = 4;
  world.stage.stageClock = 77;
  std::vector<Event> events = ReadControl(game, Records(13));
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[9].frame, 1000);
  // The grid follows the event list in memory: a write past the list would land there.
  const BlockCell& first = world.stage.blocks[0][0];
  // The cell is compared byte for byte with an all-zero cell, so a stray write anywhere in it,
  // padding included, would show.
  BlockCell zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&first, &zero, sizeof zero), 0);
  EXPECT_EQ(world.stage.mapWidth, 33);
  EXPECT_EQ(world.stage.mapRows, 4);
  EXPECT_EQ(world.stage.stageClock, 77);
  // One line only, even with three records beyond the list.
  ASSERT_EQ(game.p().debugLines().size(), 1u);
}

// The list holds exactly ten: the tenth record is kept without a word, and
// only an eleventh is named.
TEST(StageControl, TheTenthRecordIsKeptAndOnlyAnEleventhIsNamed) {
  // Once with exactly as many records as the list holds, and once with one more.
  for (int count : {kStageEventCount, kStageEventCount + 1}) {
    TestGame game;
    std::vector<Event> events = ReadControl(game, Records(count));
    ASSERT_EQ(events.size(), 10u) << count;
    EXPECT_EQ(events[9].frame, 1000) << count;
    EXPECT_EQ(game.p().debugLines().size(), count > kStageEventCount ? 1u : 0u) << count;
  }
}

// Only the map is written, so the control file cannot be opened. The stage is then left with no
// active events, scrolling at (1, 0).
TEST(StageControl, MissingFileLeavesTheStageScrollingRight) {
  TestGame game;
  ScratchDir dir;
  dir.Write("dat/blockmat/stage0.map", "#\n");
  WorkingDir cd(dir.path());
  LoadStageField(game.w());
  EXPECT_EQ(game.p().debugLines(),
            (std::vector<std::string>{"stc read error\n", "dat/stc/stage_0.stc: cannot be opened\n"}));
  for (const StageEvent& event : game.w().stage.events) EXPECT_EQ(event.active, 0);
  EXPECT_EQ(game.w().stage.scrollVX, 1.0);
  EXPECT_EQ(game.w().stage.scrollVY, 0.0);
}

// Both files exist, so reading stage_0 by mistake would show frame 10 instead of 60; the name
// follows stageIndex.
TEST(StageControl, EachStageReadsItsOwnFile) {
  TestGame game;
  game.w().process.stageIndex = 6;
  ScratchDir dir;
  dir.Write("dat/stc/stage_0.stc", std::string(kHeader) + "10,1,1\n");
  dir.Write("dat/stc/stage_6.stc", std::string(kHeader) + "60,3,0\n");
  WorkingDir cd(dir.path());
  ReadStageControl(game.w());
  EXPECT_EQ(game.w().stage.events[0].frame, 60);
  EXPECT_EQ(game.w().stage.events[0].scrollVX, 3.0);
}

// ---- Block map ----

struct MapResult {
  int width, rows;
};

// Returns the width and rows the reader left in the stage. Unlike the control file, the map's name
// has no underscore before the stage number.
MapResult ReadMap(TestGame& game, const std::string& text) {
  ScratchDir dir;
  dir.Write("dat/blockmat/stage0.map", text);
  WorkingDir cd(dir.path());
  ReadStageMap(game.w());
  return {game.w().stage.mapWidth, game.w().stage.mapRows};
}

TEST(StageMap, WidthFromTheLastLineWithCharactersAndRowsFromTheLineEnds) {
  struct Case {
    const char* rule;
    std::string text;
    MapResult size;
    bool empty;   // named on the debug log as a map without blocks
  };
  // The width is the length of the last line and the rows are the count of line ends. In the
  // second case, 290 characters, then "#", then 250 spaces without a line end give width 250 and 2
  // rows. A lone CR counts as a character, so "#\r#" is one line of width 3.
  const Case cases[] = {
      {"one line without a line end lies outside the field", "####", {4, 0}, true},
      {"the last line decides, whatever came before",
       std::string(290, '#') + "\n#\n" + std::string(250, ' '),
       {250, 2}, false},
      {"a file ending with a line end keeps the width of its last line",
       "###\n###\n", {3, 2}, false},
      {"blank lines at the end do not take the width away", "#\n#####\n\n\n", {5, 4}, false},
      {"an empty file", "", {0, 0}, true},
      {"only line ends", "\n\n", {0, 2}, true},
      {"a line of 298 characters is accepted", std::string(298, '#') + "\n##", {2, 1}, false},
      {"a last line of 298 characters is accepted", "#\n" + std::string(298, '#'), {298, 1},
       false},
      {"99 line ends are accepted", std::string(99, '\n') + "#", {1, 99}, false},
      {"CR LF is one line end", "##\r\n#\r\n###", {3, 2}, false},
      {"a lone CR is a character", "#\r#", {3, 0}, true},
  };
  for (const Case& c : cases) {
    TestGame game;
    MapResult size = ReadMap(game, c.text);
    EXPECT_EQ(size.width, c.size.width) << c.rule;
    EXPECT_EQ(size.rows, c.size.rows) << c.rule;
    // No case shows a box; even a map without blocks is only logged.
    EXPECT_TRUE(game.p().messageBoxes().empty()) << c.rule;
    std::vector<std::string> log;
    // The no-blocks line is expected exactly in the cases with zero width or zero rows, and it
    // repeats the sizes that were read.
    if (c.empty) {
      log.push_back("map dat/blockmat/stage0.map has no blocks (width " +
                    std::to_string(c.size.width) + ", rows " + std::to_string(c.size.rows) +
                    ")\n");
    }
    EXPECT_EQ(game.p().debugLines(), log) << c.rule;
  }
}

// Each text passes one limit by one, against the 298 characters and 99 line ends accepted above.
// The reader must stop and keep the earlier width 21 and rows 12.
TEST(StageMap, LimitsStopTheReaderAndKeepThePreviousSize) {
  const std::string cases[] = {
      std::string(299, '#') + "\n#",  // a line of 299 characters
      "#\n" + std::string(299, '#'),  // the last line
      std::string(100, '\n') + "#",   // 100 line ends
  };
  for (const std::string& text : cases) {
    TestGame game;
    game.w().stage.mapWidth = 21;
    game.w().stage.mapRows = 12;
    MapResult size = ReadMap(game, text);
    EXPECT_EQ(size.width, 21) << text.size();
    EXPECT_EQ(size.rows, 12) << text.size();
    EXPECT_TRUE(game.p().messageBoxes().empty());
  }
  // What was read before the limit is kept.
  TestGame game;
  // Even the 299th character, at column 298 of row 1, has its cell set; only the sizes are left as
  // they were.
  ReadMap(game, "N\n" + std::string(299, '#'));
  EXPECT_EQ(game.w().stage.blocks[0][0].present, 1);
  EXPECT_EQ(game.w().stage.blocks[1][298].present, 1);
}

TEST(StageMap, CharactersMakeTheirBlocks) {
  struct Case {
    char c;
    int present, destructible, hitPoints, turret, behaviour, graphic;
    double top, bottom;  // of the rectangle, for a cell at row 1
  };
  // Cells are 40 pixels square, so row 1 spans 40 to 80. Behaviour 2 ('V') stretches the rectangle
  // 200 pixels up to -160, and behaviour 3 ('A') stretches it 200 down to 280, both 240 high.
  // Characters with no block, lowercase letters and high bytes among them, get graphic 19.
  const Case cases[] = {
      {'#', 1, 0, 100, 0, 0, 0, 40, 80},  {'_', 1, 0, 100, 0, 0, 0, 40, 80},
      {'T', 1, 0, 100, 0, 0, 0, 40, 80},  {'N', 1, 1, 100, 0, 0, 2, 40, 80},
      {'E', 1, 1, 50, 1, 1, 3, 40, 80},   {'V', 1, 0, 100, 0, 2, 1, -160, 80},
      {'A', 1, 0, 100, 0, 3, 1, 40, 280}, {' ', 0, 0, 0, 0, 0, 19, 0, 0},
      {'t', 0, 0, 0, 0, 0, 19, 0, 0},     {'e', 0, 0, 0, 0, 0, 19, 0, 0},
      {'\x83', 0, 0, 0, 0, 0, 19, 0, 0},  {'.', 0, 0, 0, 0, 0, 19, 0, 0},
  };
  for (const Case& c : cases) {
    TestGame game;
    // Row 1, column 2: the cell's corner is (80, 40).
    ReadMap(game, std::string("\n  ") + c.c + "\n   ");
    const BlockCell& cell = game.w().stage.blocks[1][2];
    SCOPED_TRACE(std::string("character ") + c.c);
    EXPECT_EQ(cell.x, 80.0);
    EXPECT_EQ(cell.y, 40.0);
    EXPECT_EQ(cell.present, c.present);
    EXPECT_EQ(cell.destructible, c.destructible);
    EXPECT_EQ(cell.hitPoints, c.hitPoints);
    EXPECT_EQ(cell.turretFlag, c.turret);
    EXPECT_EQ(cell.behaviour, c.behaviour);
    EXPECT_EQ(cell.graphic, c.graphic);
    // A cell without a block has no rectangle to check.
    if (!c.present) continue;
    EXPECT_EQ(cell.rect.left, 80.0);
    EXPECT_EQ(cell.rect.right, 120.0);
    EXPECT_EQ(cell.rect.top, c.top);
    EXPECT_EQ(cell.rect.bottom, c.bottom);
    EXPECT_EQ(cell.width, 40.0);
    EXPECT_EQ(cell.height, c.bottom - c.top);
    // Only behaviours from kBlockFallingPillar on get a centre, and it is the middle of the
    // 40-pixel cell, (100, 60), not of the stretched rectangle.
    bool pillar = c.behaviour >= kBlockFallingPillar;
    EXPECT_EQ(cell.centreX, pillar ? 100.0 : 0.0);
    EXPECT_EQ(cell.centreY, pillar ? 60.0 : 0.0);
  }
}

TEST(StageMap, LineEndsAndTheEndMarkTakeACell) {
  TestGame game;
  // Row 0 is '#' and a line end; row 1 is "##" and the end of the file.
  ReadMap(game, "#\n##");
  const StageState& stage = game.w().stage;
  // The line end of row 0 sits in column 1, the end mark in column 2 of row 1.
  EXPECT_EQ(stage.blocks[0][1].graphic, kEmptyGraphic);
  EXPECT_EQ(stage.blocks[0][1].x, 40.0);
  EXPECT_EQ(stage.blocks[1][2].graphic, kEmptyGraphic);
  EXPECT_EQ(stage.blocks[1][2].y, 40.0);
  // Past the end of a line nothing was read.
  EXPECT_EQ(stage.blocks[0][2].graphic, 0);
}

// Only the control file is written, so the map is missing. The block set beforehand at [3][3] must
// be cleared, so the field is left empty.
TEST(StageMap, MissingMapShowsTheBoxAndLeavesTheFieldEmpty) {
  TestGame game;
  ScratchDir dir;
  dir.Write("dat/stc/stage_0.stc", kHeader);
  WorkingDir cd(dir.path());
  game.w().stage.blocks[3][3].present = 1;
  LoadStageField(game.w());
  ASSERT_EQ(game.p().messageBoxes().size(), 1u);
  // The box and the debug line carry the same message; the debug line adds the path.
  EXPECT_EQ(game.p().messageBoxes()[0], "error: ステージデータが見つかりません");
  EXPECT_EQ(game.w().stage.blocks[3][3].present, 0);
  EXPECT_EQ(game.p().debugLines(),
            std::vector<std::string>{"error: ステージデータが見つかりません (dat/blockmat/stage0.map)\n"});
}

// Each value the load must reset is first set to something else: scroll 900, clock 4000 and event
// 7 active.
TEST(StageMap, LoadResetsTheFieldForTheStage) {
  TestGame game;
  World& world = game.w();
  world.process.stageIndex = 6;
  world.stage.scrollX = 900;
  world.stage.stageClock = 4000;
  world.stage.events[7].active = 1;
  ScratchDir dir;
  dir.Write("dat/stc/stage_6.stc", std::string(kHeader) + "60,2,0\n");
  // Two line ends and a last line of three characters give width 3 and 2 rows, with the turret 'E'
  // at row 2, column 2.
  dir.Write("dat/blockmat/stage6.map", "\n\n  E");
  WorkingDir cd(dir.path());
  LoadStageField(world);
  EXPECT_EQ(world.stage.scrollX, 0.0);
  EXPECT_EQ(world.stage.stageClock, 1);
  EXPECT_EQ(world.stage.stageLength, 1300);
  EXPECT_EQ(world.stage.events[0].frame, 60);
  // Event 7 is cleared because the file holds one record, not because it was rewritten.
  EXPECT_EQ(world.stage.events[7].active, 0);
  EXPECT_EQ(world.stage.blocks[2][2].turretFlag, 1);
  EXPECT_EQ(world.stage.mapWidth, 3);
  EXPECT_EQ(world.stage.mapRows, 2);
}

}  // namespace
