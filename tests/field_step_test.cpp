// The field step: the window, stage events, shots against blocks, turrets,
// pillars, block bullets and the drawing of blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "world/world.h"
#include "field/blocks.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "front/sound.h"
#include "tests/test_support.h"

namespace {

// Each control row after these two header lines is read as frame, vx, vy; LoadField appends the
// test's rows directly below them.
const char kHeader[] = "stage control\nframe,vx,vy\n";

// Loads stage 0 from a map and an optional control body.
void LoadField(TestGame& game, const std::string& map, const std::string& control = "") {
  // The files are written into a scratch folder and the working folder is switched there, so
  // LoadStageField finds them by their relative paths.
  ScratchDir dir;
  dir.Write("dat/stc/stage_0.stc", kHeader + control);
  dir.Write("dat/blockmat/stage0.map", map);
  WorkingDir cd(dir.path());
  LoadStageField(game.w());
  // An ASSERT in a void helper only returns from the helper, so a failed load still lets the
  // calling test run on.
  ASSERT_TRUE(game.p().debugLines().empty());
}

// A map whose last line is long enough to give the width.
std::string Map(const std::vector<std::string>& rows) {
  // Row k of the vector becomes map row k: in Map({"", "     N"}) the N lands at row 1, column 5,
  // which the tests treat as field (200, 40) with 40-pixel cells.
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text + std::string(kMapColumns - 2, ' ');
}

// A shot of the given damage whose rectangle covers (x, y) on the screen.
ShotRecord ShotAt(double x, double y, int damage) {
  // Value-initialised, so every field not set below starts at zero, attached included. The
  // rectangle is 32 x 16 around (x, y): ShotAt(195, 60, 10) spans x 179-211 and y 52-68.
  ShotRecord shot{};
  shot.active = 1;
  shot.damage = damage;
  shot.x = x;
  shot.y = y;
  shot.rect.left = x - 16;
  shot.rect.right = x + 16;
  shot.rect.top = y - 8;
  shot.rect.bottom = y + 8;
  return shot;
}

// Request flags stay set until ClearSoundRequests, so tests that check a sound per step clear them
// first.
bool Requested(const World& world, int slot) {
  return world.process.soundRequests[slot].requested != 0;
}

// Effects of a kind whose position lies within `reach` of (x, y).
int EffectsNear(const World& world, int kind, double x, double y, double reach) {
  // The reach is a square box with inclusive edges; a reach of 0 demands the exact position.
  int count = 0;
  for (const EffectRecord& effect : world.run.effects) {
    if (effect.active > 0 && effect.kind == kind && std::abs(effect.x - x) <= reach &&
        std::abs(effect.y - y) <= reach) {
      ++count;
    }
  }
  return count;
}

constexpr int kDeathFlashKind = 0;
constexpr int kDeathRingKind = 1;
constexpr int kHitSparkKind = 30;
constexpr int kDustKind = 32;
constexpr int kDebrisKind = 33;

// With both speeds zero the scroll, and with it the block window, stays put across StepField
// calls.
void StopScroll(World& world) {
  world.stage.scrollVX = 0.0;
  world.stage.scrollVY = 0.0;
}

// The table expects start = scroll / 40 - 2, floored at 0, and end = (scrollX + 700) / 40 or
// (scrollY + 500) / 40, truncated and capped at the map size. Scroll 1010 gives 25 - 2 = 23 and
// 1710 / 40 = 42; scroll -800 gives -100 / 40 = -2, an end below the start and so an empty window.
TEST(FieldWindow, BoundsFollowTheScrollAndTheMap) {
  struct Case {
    double scrollX, scrollY;
    int mapWidth, mapRows;
    BlockWindow expected;
  };
  const Case cases[] = {
      {0, 0, 300, 99, {0, 17, 0, 12}},
      {1000, 0, 300, 99, {23, 42, 0, 12}},
      {1010, 85, 300, 99, {23, 42, 0, 14}},
      {1010, 400, 300, 99, {23, 42, 8, 22}},
      {11000, 0, 290, 99, {273, 290, 0, 12}},
      {0, 3500, 300, 90, {0, 17, 85, 90}},
      {-200, -100, 300, 99, {0, 12, 0, 10}},
      {-800, 0, 300, 99, {0, -2, 0, 12}},
      {0, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    world.stage.scrollX = c.scrollX;
    world.stage.scrollY = c.scrollY;
    world.stage.mapWidth = c.mapWidth;
    world.stage.mapRows = c.mapRows;
    BlockWindow window = ActiveBlockWindow(world);
    SCOPED_TRACE("scroll " + std::to_string(c.scrollX) + ", " + std::to_string(c.scrollY));
    EXPECT_EQ(window.column0, c.expected.column0);
    EXPECT_EQ(window.column1, c.expected.column1);
    EXPECT_EQ(window.row0, c.expected.row0);
    EXPECT_EQ(window.row1, c.expected.row1);
  }
}

// A pillar's counter advances only on steps where its cell lies inside the window; column 17 is
// outside because the window's end at scroll 0 is 17 and exclusive.
TEST(FieldWindow, CellsOutsideTheWindowAreFrozen) {
  TestGame game;
  // Pillars at columns 16 (inside) and 17 (outside at scroll 0).
  LoadField(game, Map({"", std::string(16, ' ') + "AA"}));
  World& world = game.w();
  // Without this the scroll could carry column 17 into the window during the 100 steps.
  StopScroll(world);
  for (int k = 0; k < 100; ++k) StepField(world);
  EXPECT_EQ(world.stage.blocks[1][16].counter, 100);
  EXPECT_EQ(world.stage.blocks[1][17].counter, 0);
  // At scroll 20 the window reaches (20 + 700) / 40 = 18: column 17 comes in.
  world.stage.scrollX = 20;
  StepField(world);
  EXPECT_EQ(world.stage.blocks[1][17].counter, 1);
}

// The expectations show the scroll moving 1 a step in x before clock 3. At clock 3 the second row
// overrides the first and takes effect in that same step, so scrollY is already 1; the row for
// clock 5 is never reached.
TEST(FieldStep, EventsSetTheScrollOnTheirClockAndTheLaterEntryWins) {
  TestGame game;
  LoadField(game, Map({"#"}), "3,2,0\n3,0,1\n5,4,4\n");
  World& world = game.w();
  StepField(world);  // clock 1
  StepField(world);  // clock 2
  EXPECT_EQ(world.stage.scrollX, 2.0);
  EXPECT_EQ(world.stage.scrollY, 0.0);
  StepField(world);  // clock 3: both events, the second decides
  EXPECT_EQ(world.stage.scrollVX, 0.0);
  EXPECT_EQ(world.stage.scrollVY, 1.0);
  EXPECT_EQ(world.stage.scrollX, 2.0);
  EXPECT_EQ(world.stage.scrollY, 1.0);
  EXPECT_EQ(world.stage.stageClock, 4);
}

// The wall starts at 100 hit points, so the tenth shot of 10 brings it to zero and removes it.
TEST(FieldShots, BreakableWallTakesTenShotsOfTen) {
  TestGame game;
  LoadField(game, Map({"", "     N"}));
  World& world = game.w();
  StopScroll(world);
  // The wall covers screen (200, 40) - (240, 80).
  for (int shot = 1; shot <= 10; ++shot) {
    // Cleared on every pass so each check sees only this shot's sounds.
    ClearSoundRequests(world);
    world.run.players[0].mainShots[3] = ShotAt(195, 60, 10);
    StepFieldBlocks(world);
    EXPECT_EQ(world.run.players[0].mainShots[3].active, 0) << "shot " << shot;
    EXPECT_TRUE(Requested(world, kSoundBlockDamage)) << "shot " << shot;
    bool last = shot == 10;
    EXPECT_EQ(world.stage.blocks[1][5].present, last ? 0 : 1) << "shot " << shot;
    EXPECT_EQ(Requested(world, kSoundWallBreak), last) << "shot " << shot;
  }
  // The enemy-death sound belongs to turrets, as TurretDiesInOneFrameOfTheFirstSpecial shows.
  EXPECT_FALSE(Requested(world, kSoundEnemyDeath));
  // A spark where each shot struck; the wall's debris from its corner on the screen.
  EXPECT_EQ(EffectsNear(world, kHitSparkKind, 195, 60, 5), 10);
  EXPECT_EQ(EffectsNear(world, kDebrisKind, 200, 40, 5), 5);
  EXPECT_EQ(EffectsNear(world, kDeathFlashKind, 200, 40, 0), 0);
}

// ShotAt(184, 60) ends at x 200, the wall's left edge: only a true overlap counts as a hit.
TEST(FieldShots, TouchingEdgesDoNotHit) {
  TestGame game;
  LoadField(game, Map({"", "     N"}));
  World& world = game.w();
  // The shot's right edge lies exactly on the wall's left edge.
  world.run.players[0].mainShots[0] = ShotAt(184, 60, 10);
  StepFieldBlocks(world);
  EXPECT_EQ(world.run.players[0].mainShots[0].active, 1);
  EXPECT_EQ(world.stage.blocks[1][5].hitPoints, 100);
}

// Every shot is ShotAt(220, 60, 50), well inside the block at (200, 40) - (240, 80), so only the
// kind of shot and block decides the outcome.
TEST(FieldShots, WhichShotsSolidAndBreakableBlocksStop) {
  struct Case {
    const char* rule;
    char block;
    int player;   // 0 or 1
    bool option;  // an option shot instead of a main shot
    int slot;
    bool attached;
    bool stopped;  // the shot is freed
    int damageTaken;
  };
  const Case cases[] = {
      {"a main shot breaks on a wall", '#', 0, false, 0, false, true, 0},
      {"an option shot breaks on a wall", '#', 1, true, 15, false, true, 0},
      {"option slots from 16 pass every block", 'N', 0, true, 16, false, false, 0},
      {"the second character's anchors pass walls", '#', 1, false, 4, true, false, 0},
      {"the second character's anchors break on breakable walls", 'N', 1, false, 4, true, true, 50},
      {"the second character's anchors break turrets", 'E', 1, false, 4, true, true, 50},
      {"the attached flag means nothing on the first character", '#', 0, false, 4, true, true, 0},
  };
  for (const Case& c : cases) {
    TestGame game;
    LoadField(game, Map({"", std::string("     ") + c.block}));
    World& world = game.w();
    PlayerRecord& player = world.run.players[c.player];
    // A reference, so the check after StepFieldBlocks reads the slot the step updated.
    ShotRecord& shot = c.option ? player.optionShots[c.slot] : player.mainShots[c.slot];
    shot = ShotAt(220, 60, 50);
    shot.attached = c.attached ? 1 : 0;
    // Measured as a difference, so a solid wall shows 0 taken even though it stops the shot.
    int before = world.stage.blocks[1][5].hitPoints;
    StepFieldBlocks(world);
    EXPECT_EQ(shot.active == 0, c.stopped) << c.rule;
    EXPECT_EQ(before - world.stage.blocks[1][5].hitPoints, c.damageTaken) << c.rule;
    EXPECT_EQ(Requested(world, kSoundBlockDamage), c.damageTaken > 0) << c.rule;
    // A spark marks exactly the shots that were stopped, damaging or not.
    EXPECT_EQ(EffectsNear(world, kHitSparkKind, 220, 60, 5), c.stopped ? 1 : 0) << c.rule;
  }
}

// The special's rectangle (150-350, -40-160) covers the turret at x 200, the wall at 240 and the
// breakable wall at 280. 100 damage in one frame is enough to destroy both the turret and the
// 100-point breakable wall.
TEST(FieldShots, TurretDiesInOneFrameOfTheFirstSpecial) {
  TestGame game;
  LoadField(game, Map({"", "     E#N"}));
  World& world = game.w();
  // The first character's special: 200 x 200, 100 a frame, over all three blocks.
  ShotRecord& special = world.run.players[0].special;
  special = ShotAt(250, 60, 100);
  special.rect.left = 150;
  special.rect.right = 350;
  special.rect.top = -40;
  special.rect.bottom = 160;
  StepFieldBlocks(world);
  EXPECT_EQ(world.stage.blocks[1][5].present, 0);
  EXPECT_TRUE(Requested(world, kSoundEnemyDeath));
  // The turret explodes like an enemy, at its corner on the screen (200, 40).
  EXPECT_EQ(EffectsNear(world, kDeathFlashKind, 200, 40, 0), 1);
  EXPECT_EQ(EffectsNear(world, kDeathRingKind, 200, 40, 0), 2);
  EXPECT_EQ(EffectsNear(world, kDebrisKind, 200, 40, 5), 0);
  // The special is not spent and passes the solid wall; the breakable one breaks too.
  EXPECT_EQ(special.active, 1);
  EXPECT_EQ(world.stage.blocks[1][6].present, 1);
  EXPECT_EQ(world.stage.blocks[1][7].present, 0);
  EXPECT_TRUE(Requested(world, kSoundWallBreak));
}

// 30 a frame on a 100-point wall: three frames leave 10, and the fourth destroys it, so damage
// lands on each overlapping frame rather than once.
TEST(FieldShots, TheSpecialWearsABlockOnEveryFrameOfOverlap) {
  TestGame game;
  LoadField(game, Map({"", "     N"}));
  World& world = game.w();
  // The second character's area: 200 a frame would break it at once, so use a weak one.
  ShotRecord& special = world.run.players[1].special;
  special = ShotAt(220, 60, 30);
  for (int frame = 0; frame < 3; ++frame) StepFieldBlocks(world);
  EXPECT_EQ(world.stage.blocks[1][5].hitPoints, 10);
  StepFieldBlocks(world);
  EXPECT_EQ(world.stage.blocks[1][5].present, 0);
}

// The shot's rectangle, 194-226 by 22-38, overlaps the block's screen square, 200-240 by 20-60,
// only once the scroll is subtracted from the block's field position.
TEST(FieldShots, BlocksAreHitInFieldCoordinates) {
  TestGame game;
  LoadField(game, Map({"", "", "", std::string(30, ' ') + "N"}));
  World& world = game.w();
  // Column 30, row 3: field (1200, 120); with scroll (1000, 100) on screen (200, 20).
  world.stage.scrollX = 1000;
  world.stage.scrollY = 100;
  world.run.players[0].mainShots[0] = ShotAt(210, 30, 10);
  StepFieldBlocks(world);
  EXPECT_EQ(world.stage.blocks[3][30].hitPoints, 90);
  // Effects live on the screen: the spark where the shot was.
  EXPECT_EQ(EffectsNear(world, kHitSparkKind, 210, 30, 5), 1);
  // The shot was freed on the first step, so this second step shows that a block at zero hit
  // points is removed even with no hit, its debris at the screen corner (200, 20).
  world.stage.blocks[3][30].hitPoints = 0;
  StepFieldBlocks(world);
  EXPECT_EQ(EffectsNear(world, kDebrisKind, 200, 20, 5), 5);
}

// The turret's cell is field (400, 80) and the player is at screen (100, 300). A bullet of age 1
// marks the step it was fired.
TEST(Turret, FiresOnItsFirstStepThenEveryHundredAndEightySteps) {
  TestGame game;
  LoadField(game, Map({"", "", "          E"}));
  World& world = game.w();
  // Keeps column 10 inside the window for all 400 steps.
  StopScroll(world);
  PlayerRecord& player = world.run.players[0];
  player.state = kPlayerPlaying;
  player.x = 100;
  player.y = 300;
  std::vector<int> firedOn;
  for (int step = 0; step < 400; ++step) {
    StepField(world);
    for (const BulletRecord& bullet : world.stage.blocks[2][10].bullets) {
      if (bullet.active && bullet.age == 1) firedOn.push_back(step);
    }
  }
  EXPECT_EQ(firedOn, (std::vector<int>{0, 180, 360}));
}

// The aim is taken from the cell corner at (400, 80) to the player's field position, screen plus
// scroll. The bullet starts from the cell centre (420, 100) and has already moved one step of
// speed 5.
TEST(Turret, BulletLeavesTheCellCentreTowardsTheTarget) {
  TestGame game;
  LoadField(game, Map({"", "", "          E"}));
  World& world = game.w();
  world.stage.scrollX = 30;
  world.stage.scrollY = 10;
  PlayerRecord& player = world.run.players[0];
  player.state = kPlayerPlaying;
  player.x = 100;
  player.y = 300;
  StepFieldBlocks(world);
  const BulletRecord& bullet = world.stage.blocks[2][10].bullets[0];
  ASSERT_EQ(bullet.active, 1);
  // Aimed from the cell's corner (400, 80) at the player's field position (130, 310).
  double angle = std::atan2(310.0 - 80.0, 130.0 - 400.0);
  EXPECT_DOUBLE_EQ(bullet.angle, angle);
  EXPECT_DOUBLE_EQ(bullet.vx, 5 * std::cos(angle));
  EXPECT_DOUBLE_EQ(bullet.vy, 5 * std::sin(angle));
  EXPECT_DOUBLE_EQ(bullet.x, 420.0 + bullet.vx);
  EXPECT_DOUBLE_EQ(bullet.y, 100.0 + bullet.vy);
  EXPECT_DOUBLE_EQ(bullet.rect.left, bullet.x - 8);
  EXPECT_DOUBLE_EQ(bullet.rect.bottom, bullet.y + 8);
  EXPECT_EQ(bullet.age, 1);
  EXPECT_EQ(bullet.speed, 0.0);
  EXPECT_EQ(bullet.scale, 1.0);
  EXPECT_EQ(bullet.hitWidth, 16.0);
}

// The expected angles take the positions as field positions, since the scroll here is zero.
// Distances from the corner (400, 80): 100 and 700 are both 300 away, a tie; 390, 90 is about 14
// away against 300.
TEST(Turret, AimsAtThePlayingCharacterElseTheNearer) {
  struct Case {
    const char* rule;
    PlayerState state1, state2;
    double x1, y1, x2, y2;
    bool aimsAtSecond;
  };
  constexpr PlayerState kOut = kPlayerOut, kPlaying = kPlayerPlaying, kHit = kPlayerHit,
                        kEntering = kPlayerEntering;
  // The turret's corner is at (400, 80).
  const Case cases[] = {
      {"both playing: the nearer", kPlaying, kPlaying, 100, 80, 380, 80, true},
      {"both playing: a tie goes to the first", kPlaying, kPlaying, 100, 80, 700, 80, false},
      {"only the farther one playing", kEntering, kPlaying, 100, 80, 0, 80, true},
      {"an entering character is never preferred", kPlaying, kEntering, 100, 80, 380, 80, false},
      {"neither playing: the nearer", kHit, kEntering, 100, 80, 390, 90, true},
      {"the absent record at (0, 0) is never aimed at, even while the other enters", kEntering,
       kOut, 630, 420, 0, 0, false},
  };
  for (const Case& c : cases) {
    TestGame game;
    LoadField(game, Map({"", "", "          E"}));
    World& world = game.w();
    world.run.players[0].state = c.state1;
    world.run.players[0].x = c.x1;
    world.run.players[0].y = c.y1;
    world.run.players[1].state = c.state2;
    world.run.players[1].x = c.x2;
    world.run.players[1].y = c.y2;
    // Called directly, so no other block logic runs first.
    TurretStep(world, world.stage.blocks[2][10]);
    const BulletRecord& bullet = world.stage.blocks[2][10].bullets[0];
    double targetX = c.aimsAtSecond ? c.x2 : c.x1;
    double targetY = c.aimsAtSecond ? c.y2 : c.y1;
    EXPECT_DOUBLE_EQ(bullet.angle, std::atan2(targetY - 80, targetX - 400)) << c.rule;
  }
}

// With all ten slots active nothing is fired and slot 9 keeps its x. Once slot 4 is freed,
// TurretStep alone is expected to put the new bullet there at the cell centre's x, 420.
TEST(Turret, TenBulletsInFlightHoldTheNextShot) {
  TestGame game;
  LoadField(game, Map({"", "", "          E"}));
  World& world = game.w();
  BlockCell& turret = world.stage.blocks[2][10];
  for (BulletRecord& bullet : turret.bullets) bullet.active = 1;
  turret.bullets[9].x = 123;
  TurretStep(world, turret);
  EXPECT_EQ(turret.bullets[9].x, 123.0);
  turret.bullets[4].active = 0;
  TurretStep(world, turret);
  EXPECT_DOUBLE_EQ(turret.bullets[4].x, 420.0);
}

// The bullet's cell [10][30] lies inside the window (columns 23-42, rows 3-17). That is true only
// because mapRows is raised to 20; the one-line map would otherwise end the window at row 1.
TEST(BlockBullets, FreedTenPixelsOutsideTheScreen) {
  struct Case {
    const char* edge;
    double x, y, vx, vy;
    int stepsInside;  // steps after which it is still in flight
  };
  // Scroll (1000, 200): the screen spans field x 1000-1640, y 200-680.
  const Case cases[] = {
      {"right", 1645, 400, 5, 0, 1},   // 1650 stays, 1655 goes
      {"left", 995, 400, -5, 0, 1},    // 990 stays, 985 goes
      {"top", 1300, 195, 0, -5, 1},    // 190 stays, 185 goes
      {"bottom", 1300, 685, 0, 5, 1},  // 690 stays, 695 goes
  };
  for (const Case& c : cases) {
    TestGame game;
    // A turret far away; the bullet sits in a cell of the window that holds no block.
    LoadField(game, Map({"E"}));
    World& world = game.w();
    world.stage.scrollX = 1000;
    world.stage.scrollY = 200;
    world.stage.mapRows = 20;
    BulletRecord& bullet = world.stage.blocks[10][30].bullets[2];
    bullet.active = 1;
    bullet.x = c.x;
    bullet.y = c.y;
    bullet.vx = c.vx;
    bullet.vy = c.vy;
    // Only the left edge is seeded; the check below shows the step recomputes the rectangle from
    // the new x.
    bullet.rect.left = c.x - 8;
    for (int step = 0; step < c.stepsInside; ++step) StepFieldBlocks(world);
    EXPECT_EQ(bullet.active, 1) << c.edge;
    EXPECT_EQ(bullet.rect.left, bullet.x - 8) << c.edge;
    StepFieldBlocks(world);
    EXPECT_EQ(bullet.active, 0) << c.edge;
  }
}

// The player at (100, 100) lies left of the turret at (400, 80), so the first bullet's x falls on
// each step.
TEST(BlockBullets, OutliveTheirTurret) {
  TestGame game;
  LoadField(game, Map({"", "", "          E"}));
  World& world = game.w();
  world.run.players[0].state = kPlayerPlaying;
  world.run.players[0].x = 100;
  world.run.players[0].y = 100;
  StopScroll(world);
  StepField(world);
  BlockCell& turret = world.stage.blocks[2][10];
  // Zero hit points with no shot: the next step removes the turret but goes on moving its bullets.
  turret.hitPoints = 0;
  StepField(world);
  EXPECT_EQ(turret.present, 0);
  double x = turret.bullets[0].x;
  StepField(world);
  EXPECT_EQ(turret.bullets[0].active, 1);
  EXPECT_LT(turret.bullets[0].x, x);
}

// The pillar at row 3, column 4 is 240 tall. Moving 200 pixels at 5/6 a step takes 240 steps,
// kPillarStop - kPillarStart, which also gives one dust puff per step at its starting centre (180,
// 140).
TEST(Pillar, WaitsSixtyStepsThenMovesTwoHundredPixelsAndStops) {
  struct Case {
    char c;
    double speed;
    double topBefore, topAfter;
    bool sounds;
  };
  // Row 3 (y 120): the falling pillar hangs from y -80, the rising one stands from 120.
  const Case cases[] = {
      {'V', 5.0 / 6.0, -80, 120, true},
      {'A', -5.0 / 6.0, 120, -80, false},
  };
  for (const Case& c : cases) {
    TestGame game;
    LoadField(game, Map({"", "", "", std::string("    ") + c.c}));
    World& world = game.w();
    // The scroll stopped: the pillar keeps counting and moving all the same.
    StopScroll(world);
    BlockCell& pillar = world.stage.blocks[3][4];
    SCOPED_TRACE(std::string("pillar ") + c.c);
    bool rumbled = false;
    bool thudded = false;
    for (int step = 0; step < 400; ++step) {
      ClearSoundRequests(world);
      StepField(world);
      if (Requested(world, kSoundPillarRumble)) {
        rumbled = true;
        EXPECT_EQ(step, kPillarStart);
      }
      if (Requested(world, kSoundPillarThud)) {
        thudded = true;
        EXPECT_EQ(step, kPillarStop);
      }
      // Checked on the last step before kPillarStart, so the pillar is shown not to have moved
      // yet.
      if (step == kPillarStart - 1) {
        EXPECT_EQ(pillar.rect.top, c.topBefore);
      }
      if (step == kPillarStart) {
        EXPECT_EQ(pillar.vy, c.speed);
      }
    }
    EXPECT_EQ(rumbled, c.sounds);
    EXPECT_EQ(thudded, c.sounds);
    EXPECT_EQ(pillar.vy, 0.0);
    EXPECT_NEAR(pillar.rect.top, c.topAfter, 1e-9);
    EXPECT_NEAR(pillar.rect.bottom, c.topAfter + 240, 1e-9);
    // The y field moves by the same 200 as the rectangle, while centreY keeps the starting value.
    EXPECT_NEAR(pillar.y, 120 + (c.topAfter - c.topBefore), 1e-9);
    // The recorded centre stays where the pillar started, and so does its dust:
    // one puff a step from 60 to 299.
    EXPECT_EQ(pillar.centreY, 140.0);
    EXPECT_EQ(EffectsNear(world, kDustKind, 180, 140, 5), kPillarStop - kPillarStart);
  }
}

// Each block is drawn at field - scroll + shake: the wall at (80, 40) lands at 80 - 15 + 3 = 68,
// 40 - 5 - 2 = 33. The turret image is drawn 4 pixels further in on both axes.
TEST(FieldDraw, BlocksAndBulletsWithTheShake) {
  TestGame game;
  LoadField(game, Map({"", "  #N", "  VE"}));
  World& world = game.w();
  AssetHandles& assets = world.process.assets;
  // Distinct handles let each draw call show which image was picked: block images 0, 1 and 2 for
  // wall, pillar and breakable wall, and turret frame 3.
  for (int g = 0; g < 4; ++g) assets.blockImages[0][g] = 10 + g;
  for (int f = 0; f < 4; ++f) assets.turretImages[f] = 20 + f;
  assets.blockBulletImage = 30;
  world.stage.scrollX = 15;
  world.stage.scrollY = 5;
  world.run.shake.shakeX = 3;
  world.run.shake.shakeY = -2;
  BlockCell& turret = world.stage.blocks[2][3];
  turret.counter = 77;  // (77 mod 40) div 10 = 3
  BulletRecord& bullet = turret.bullets[6];
  bullet.active = 1;
  bullet.x = 300;
  bullet.y = 200;
  bullet.scale = 1.0;
  // Clears the recorder so the comparison holds only the draws made by the two calls below.
  game.p().ClearRecords();
  DrawBlocks(world);
  DrawBlockBullets(world);
  std::vector<std::string> lines;
  for (const DrawCall& call : game.p().draws()) lines.push_back(FormatDrawCall(call));
  const std::string tail = " trans=1 blend=0/255 bright=255,255,255 mode=0";
  const std::vector<std::string> expected = {
      "image h=10 at=(68,33)" + tail,    // wall (80, 40)
      "image h=12 at=(108,33)" + tail,   // breakable wall (120, 40)
      "image h=11 at=(68,-127)" + tail,  // pillar, drawn from its top at 80 - 200
      "image h=23 at=(112,77)" + tail,   // turret (120, 80), 4 pixels in
      "rotated h=30 at=(288,193) scale=1 angle=0 trans=1 turn=0 blend=0/255 bright=255,255,255 "
      "mode=0",
  };
  // The order follows the cells row by row, left to right, with the bullets of the block layer
  // drawn after every block.
  EXPECT_EQ(lines, expected);
}

}  // namespace
