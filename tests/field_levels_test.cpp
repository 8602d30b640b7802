// The shipped levels: stage 0 and the extra stage load cleanly, stay within the
// tables, and their fields never shut a character in.
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "world/world.h"
#include "enemy/wave_file.h"
#include "field/blocks.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "tests/test_support.h"
#include "tests/test_folders.h"

namespace {

// The hand-written data of the source tree (it holds dat/).
std::string DataDir() {
  return (SourceDir() / "data").string();
}

struct Level {
  int stageIndex;
  const char* name;
};
constexpr Level kLevels[] = {{0, "stage 0"}, {6, "extra stage"}};

TEST(Levels, FieldFilesLoadCleanlyAndStayInTheGrid) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    TestGame game;
    World& world = game.w();
    world.process.stageIndex = level.stageIndex;
    {
      WorkingDir cd(DataDir());
      LoadStageField(world);
    }
    EXPECT_TRUE(game.p().debugLines().empty());
    EXPECT_TRUE(game.p().messageBoxes().empty());
    const StageState& stage = world.stage;
    EXPECT_GT(stage.mapWidth, 16);
    EXPECT_LE(stage.mapWidth, kMapColumns - 2);
    EXPECT_GT(stage.mapRows, 0);
    // Events in clock order, inside the stage, at speeds a character can follow.
    int last = 0;
    int events = 0;
    for (const StageEvent& event : stage.events) {
      if (!event.active) continue;
      ++events;
      EXPECT_GT(event.frame, last);
      EXPECT_LT(event.frame, stage.stageLength);
      EXPECT_LE(std::abs(event.scrollVX) + std::abs(event.scrollVY), 3.0);
      last = event.frame;
    }
    EXPECT_GT(events, 0);
    // A block outside the map size would never act: a sign of a map edited wrongly.
    for (int row = 0; row < kMapRowsMax; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        if (row < stage.mapRows && column < stage.mapWidth) continue;
        EXPECT_EQ(stage.blocks[row][column].present, 0) << row << ", " << column;
      }
    }
  }
}

TEST(Levels, ExtraStageHoldsOnlyTurrets) {
  // Only stage 0 has block images: any other block of the extra stage would be invisible.
  TestGame game;
  World& world = game.w();
  world.process.stageIndex = 6;
  {
    WorkingDir cd(DataDir());
    LoadStageField(world);
  }
  int turrets = 0;
  for (const auto& row : world.stage.blocks) {
    for (const BlockCell& cell : row) {
      if (!cell.present) continue;
      EXPECT_EQ(cell.turretFlag, 1) << cell.x << ", " << cell.y;
      ++turrets;
    }
  }
  EXPECT_GT(turrets, 0);
}

TEST(Levels, WaveFilesLoadCleanlyAndNameDefinedRoutines) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    TestGame game;
    World& world = game.w();
    world.process.stageIndex = level.stageIndex;
    {
      WorkingDir cd(DataDir());
      LoadStageField(world);
      LoadWaveTable(world);
    }
    EXPECT_TRUE(game.p().debugLines().empty());
    int rows = 0;
    int items[3] = {};
    for (const WaveRow& row : world.run.waveTable) {
      if (row.time == 0) continue;
      ++rows;
      SCOPED_TRACE("row of clock " + std::to_string(row.time));
      // Every enemy alive at the clock before the end is taken away unseen.
      EXPECT_LT(row.time, world.stage.stageLength - 1);
      EXPECT_GE(row.movementPattern, 0);
      EXPECT_LE(row.movementPattern, 72);
      EXPECT_LE(row.attackKind, 3);
      EXPECT_GE(row.imageKind, 0);
      EXPECT_LE(row.imageKind, 4);
      EXPECT_GT(row.hitPoints, 0);
      EXPECT_GT(row.hitWidth, 0.0);
      EXPECT_GT(row.hitHeight, 0.0);
      EXPECT_GE(row.itemKind, kItemNone);
      EXPECT_LE(row.itemKind, kItemLife);
      if (row.itemKind >= 0) ++items[row.itemKind];
      // Nothing spawns on the characters' way in (x -100 to about 80 at y 150 and 330).
      if (row.time < 240 && row.x < 200) {
        EXPECT_GT(std::min(std::abs(row.y - 150), std::abs(row.y - 330)), 60.0);
      }
      // Enemies from behind come along the floor strip, out of the characters' reach.
      if (row.x < 0) {
        EXPECT_GE(row.y - row.hitHeight / 2, 430.0);
      }
    }
    EXPECT_GT(rows, 0);
    // A full table would mean rows were cut off.
    EXPECT_LT(rows, kWaveTableSize);
    // Enough power for three options (60, at 4 an item) and a life or two.
    EXPECT_GE(items[1], 15);
    EXPECT_GE(items[2], 1);
    EXPECT_LE(items[2], 2);
  }
}

// The screen in cells of 10 pixels over the band a character's centre may use
// (x 10-630, y 10-420).
constexpr int kGridColumns = 63;
constexpr int kGridRows = 42;
using Grid = std::bitset<kGridColumns * kGridRows>;

int GridIndex(int column, int row) { return row * kGridColumns + column; }

// Cells where a character's 10 x 10 body would meet a block of the window.
Grid BlockedCells(const World& world) {
  Grid blocked;
  const StageState& stage = world.stage;
  BlockWindow window = ActiveBlockWindow(world);
  for (int r = window.row0; r < window.row1; ++r) {
    for (int c = window.column0; c < window.column1; ++c) {
      const BlockCell& cell = stage.blocks[r][c];
      if (!cell.present) continue;
      // A centre in cell (i, j) lies in [10 + 10i, 20 + 10i); its body reaches 5 further.
      double left = cell.rect.left - stage.scrollX - 5;
      double right = cell.rect.right - stage.scrollX + 5;
      double top = cell.rect.top - stage.scrollY - 5;
      double bottom = cell.rect.bottom - stage.scrollY + 5;
      for (int j = 0; j < kGridRows; ++j) {
        double y0 = 10 + 10 * j;
        if (y0 + 10 <= top || y0 >= bottom) continue;
        for (int i = 0; i < kGridColumns; ++i) {
          double x0 = 10 + 10 * i;
          if (x0 + 10 <= left || x0 >= right) continue;
          blocked.set(GridIndex(i, j));
        }
      }
    }
  }
  return blocked;
}

Grid Spread(const Grid& reach) {
  Grid out = reach;
  for (int j = 0; j < kGridRows; ++j) {
    for (int i = 0; i < kGridColumns; ++i) {
      if (!reach.test(GridIndex(i, j))) continue;
      if (i > 0) out.set(GridIndex(i - 1, j));
      if (i + 1 < kGridColumns) out.set(GridIndex(i + 1, j));
      if (j > 0) out.set(GridIndex(i, j - 1));
      if (j + 1 < kGridRows) out.set(GridIndex(i, j + 1));
    }
  }
  return out;
}

TEST(Levels, TheFieldAlwaysLeavesAWayThrough) {
  // From the moment the characters take control, follow every place they could be
  // while moving no faster than 10 pixels in 3 frames (they fly 4 a frame) and
  // touching no block, breakable ones and turrets included; the stage must never
  // leave them nowhere to be. The field runs by its own code, pillars and all.
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    TestGame game;
    World& world = game.w();
    world.process.stageIndex = level.stageIndex;
    {
      WorkingDir cd(DataDir());
      LoadStageField(world);
    }
    Grid reach;
    int frame = 0;
    for (; world.stage.stageClock <= world.stage.stageLength; ++frame) {
      Grid blocked = BlockedCells(world);
      if (frame == 60) {
        // Where the two characters stand after flying in.
        reach.set(GridIndex(7, 14));
        reach.set(GridIndex(7, 32));
      }
      if (frame >= 60) {
        if (frame % 3 == 0) reach = Spread(reach);
        reach &= ~blocked;
        ASSERT_TRUE(reach.any()) << "no way through at clock " << world.stage.stageClock;
      }
      StepField(world);
    }
  }
}

}  // namespace
