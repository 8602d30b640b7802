// The painter's order of a play-field frame, the scrolling background, the
// characters' drawers and the status band. The golden list of one two-player
// frame lives in tests/fixtures/stage/play_field_frame.txt; run the tests with
// VELMORA_REGENERATE_GOLDEN=1 to write it anew, then review it by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/draw_order.h"
#include "field/field.h"
#include "effect/effects.h"
#include "player/draw.h"
#include "world/random.h"
#include "tests/stage_support.h"
#include "tests/test_folders.h"

namespace {

// Formats every recorded draw call in recording order, one line per call, so a whole frame can be
// compared as a list of strings against hand-written or golden text.
std::vector<std::string> Lines(const HeadlessPlatform& platform) {
  std::vector<std::string> lines;
  for (const DrawCall& call : platform.draws()) lines.push_back(FormatDrawCall(call));
  return lines;
}

// Linear scan that returns the first layer with this exact name, or -1 when no layer has it; a
// missing layer then fails the position checks below instead of indexing out of range.
int LayerIndex(const PlayFieldLayer* layers, int count, const char* name) {
  for (int k = 0; k < count; ++k) {
    if (std::string(layers[k].name) == name) return k;
  }
  return -1;
}

// Only layers whose drawer is DrawEffectKind are looked at, and their argument is read as the
// effect kind they draw.
TEST(PlayFieldLayers, EveryEffectKindOnceAtItsPlace) {
  int count = 0;
  const PlayFieldLayer* layers = PlayFieldLayers(&count);
  // seen counts how often each kind occurs; placeOf keeps the layer index of the last occurrence,
  // which is its only one once every count is checked to be 1.
  int seen[kEffectKindCount] = {};
  int placeOf[kEffectKindCount] = {};
  for (int k = 0; k < count; ++k) {
    if (layers[k].draw != DrawEffectKind) continue;
    // The range checks must come first because the argument is then used to index seen and
    // placeOf.
    ASSERT_GE(layers[k].argument, 0);
    ASSERT_LT(layers[k].argument, kEffectKindCount);
    seen[layers[k].argument] += 1;
    placeOf[layers[k].argument] = k;
  }
  for (int kind = 0; kind < kEffectKindCount; ++kind) EXPECT_EQ(seen[kind], 1) << kind;
  // Kind 19 covers the blocks but not the status band; kind 31 covers everything.
  EXPECT_GT(placeOf[19], LayerIndex(layers, count, "block bullets"));
  EXPECT_LT(placeOf[19], LayerIndex(layers, count, "status"));
  // The last layer in the table, index count - 1, is the last one painted, so kind 31 lies over
  // everything else.
  EXPECT_EQ(placeOf[31], count - 1);
  // Kind 8 must come directly after the companion layer, with no other layer between them.
  EXPECT_EQ(placeOf[8], LayerIndex(layers, count, "companion") + 1);
  // The brightness layer is first and the background second, so nothing drawn before them can be
  // painted over by the background.
  EXPECT_EQ(LayerIndex(layers, count, "brightness"), 0);
  EXPECT_EQ(LayerIndex(layers, count, "background"), 1);
}

// The four cases fit offsets of -(3 × frame mod 640) for the far layer and -(6 × frame mod 640)
// for the near one, each drawn twice 640 apart; at frame 214, 642 mod 640 = 2 gives -2, and 1284
// mod 640 = 4 gives -4.
TEST(DrawStageBackground, LayersWrapAtTheirOwnSpeeds) {
  struct Case {
    int32_t frame;
    float far0, far1, near0, near1;
  };
  const Case cases[] = {
      {0, 0, 640, 0, 640},
      {1, -3, 637, -6, 634},
      {214, -2, 638, -4, 636},
      {640, 0, 640, 0, 640},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    // The two handles differ so that each draw's handle tells which layer it belongs to.
    world.process.assets.stageBackgrounds[0][0] = 31;
    world.process.assets.stageBackgrounds[0][1] = 32;
    world.process.stageFrameCounter = c.frame;
    DrawStageBackground(world);
    const auto& draws = game.p().draws();
    // Four draws: the far image at x and x + 640, then the near image at x and x + 640, so the
    // second copy fills what the first leaves as it slides left.
    ASSERT_EQ(draws.size(), 4u);
    const float xs[4] = {c.far0, c.far1, c.near0, c.near1};
    const int32_t handles[4] = {31, 31, 32, 32};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(draws[k].op, DrawOp::kImage);
      EXPECT_EQ(draws[k].handle, handles[k]) << c.frame;
      EXPECT_EQ(draws[k].x, xs[k]) << "frame " << c.frame << " draw " << k;
      EXPECT_EQ(draws[k].y, 0.0f);
    }
  }
}

// Gives each player number its own handle range, 400 + 100 × n, and the stage names 600 + k, so
// every status draw's handle shows which set and which slot it came from.
void GiveStatusImages(World& world) {
  for (int n = 0; n < 2; ++n) {
    StatusImageSet& set = world.process.assets.statusImages[n];
    for (int k = 0; k < 5; ++k) set.level[k] = 400 + 100 * n + k;
    set.life[0] = 410 + 100 * n;
    set.life[1] = 411 + 100 * n;
    set.continueIcon = 420 + 100 * n;
    set.charge = 430 + 100 * n;
  }
  for (int k = 0; k < kStageNumbers; ++k) world.process.assets.stageNameImages[k] = 600 + k;
}

// Expected lines: level 0 of set 1 (handle 500), then seven rotated draws of that set's life[1]
// image, then the name of stage 0; no continue or charge draws appear, and the 4-pixel shake moves
// none of them.
TEST(DrawStatus, AnAbsentSecondRecordShowsLevelOneEmptyLivesAndTheStage) {
  TestGame game;
  World& world = game.w();
  GiveStatusImages(world);
  world.run.shake.shakeX = 4;  // the band is never shaken
  world.run.shake.shakeY = 4;
  InitAbsentPlayer(world.run.players[1]);
  DrawStatus(world, world.run.players[1]);
  std::vector<std::string> expected = {
      "image h=500 at=(276,442) trans=1 blend=0/255 bright=255,255,255 mode=0"};
  // Seven slots at 18-pixel steps: x = 316, 334, ..., 424, all at y 467.
  for (int k = 0; k < 7; ++k) {
    expected.push_back("rotated h=511 at=(" + std::to_string(316 + 18 * k) +
                       ",467) scale=1 angle=0 trans=1 turn=0 blend=0/255 bright=255,255,255 "
                       "mode=0");
  }
  expected.push_back("image h=600 at=(552,442) trans=1 blend=0/255 bright=255,255,255 mode=0");
  EXPECT_EQ(Lines(game.p()), expected);
}

// The cases pin the level thresholds: power 0–9 gives 0, 10–19 gives 1, 20–29 gives 2, 30–59 gives
// 3, and 60 or more gives 4, however large.
TEST(DrawStatus, LevelFollowsPowerAndTheChargeBarStopsAtEightySteps) {
  struct Case {
    int32_t power;
    int32_t level;
  };
  const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2},
                        {30, 3}, {59, 3}, {60, 4}, {400, 4}};
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    GiveStatusImages(world);
    PlayerRecord p{};
    p.power = c.power;
    p.lives = 7;
    p.continues = 3;
    p.chargeGauge = 95;
    world.process.stageIndex = 6;
    DrawStatus(world, p);
    const auto& draws = game.p().draws();
    // One level image, seven draws before the full lives, seven full lives from index 8, three
    // continues from index 15, 80 charge steps for a gauge of 95, and the stage name last.
    ASSERT_EQ(draws.size(), 1u + 7 + 7 + 3 + 80 + 1);
    EXPECT_EQ(draws[0].handle, 400 + c.level) << c.power;
    EXPECT_EQ(draws[8].handle, 410);      // first full life
    EXPECT_EQ(draws[15].handle, 420);     // first continue
    EXPECT_EQ(draws[17].x, 238.0f);       // third continue at 216 + 22
    // The last charge step sits just before the final stage-name draw.
    const DrawCall& last = draws[draws.size() - 2];
    EXPECT_EQ(last.op, DrawOp::kQuad);
    EXPECT_EQ(last.quad[2], 275.0f);      // 80 steps of 3.4375
    EXPECT_EQ(last.quad[5], 456.0f);
    EXPECT_EQ(draws.back().handle, 606);  // the extra stage's name
  }
}

// The cases fit this rule: a character is drawn only when its blink timer is even and it is not
// out, so entering at blink 5 is hidden while playing and hit at blink 0 are shown.
TEST(DrawCharacter, ShownOnEvenBlinkCountsWithTheSpriteOfItsPlayerNumber) {
  struct Case {
    PlayerState state;
    int32_t blink;
    PlayerIndex number;
    bool drawn;
  };
  const Case cases[] = {{kPlayerEntering, 4, kSecondPlayer, true},
                        {kPlayerEntering, 5, kSecondPlayer, false},
                        {kPlayerPlaying, 0, kFirstPlayer, true},
                        {kPlayerHit, 0, kFirstPlayer, true},
                        {kPlayerOut, 0, kFirstPlayer, false}};
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    // Twelve sprites per player number, 100–111 and 112–123, picked by number and animation frame.
    for (int k = 0; k < 24; ++k) world.process.assets.characterSprites[k] = 100 + k;
    world.run.shake.shakeX = -2;
    world.run.shake.shakeY = 3;
    PlayerRecord p{};
    p.state = c.state;
    p.blinkTimer = c.blink;
    p.playerNumber = c.number;
    p.animationFrame = 9;
    p.drawScale = 1.0;
    p.x = 50.5;
    p.y = 60.25;
    DrawCharacter(world, p);
    ASSERT_EQ(game.p().draws().size(), c.drawn ? 1u : 0u) << c.state << "/" << c.blink;
    if (!c.drawn) continue;
    const DrawCall& call = game.p().draws()[0];
    // The sprite is 12 × player number + animation frame into the table, and the position is
    // shifted by the shake: 50.5 - 2 = 48.5 and 60.25 + 3 = 63.25.
    EXPECT_EQ(call.handle, 100 + 12 * c.number + 9);
    EXPECT_EQ(call.x, 48.5f);
    EXPECT_EQ(call.y, 63.25f);
  }
}

// Hidden draws nothing. Shown takes companionImages by animation frame, so frame 2 gives 72.
// Striking takes companionStrikeImages by counter instead: counter 1 gives 82, and counters 3 and
// 9 both give 80 whatever the frame.
TEST(DrawCompanion, HiddenShownOrStrikingWithAlpha200) {
  struct Case {
    CompanionState state;
    int32_t counter, frame;
    int32_t handle;   // -1: nothing drawn
  };
  const Case cases[] = {{kCompanionHidden, 3, 1, -1},   {kCompanionShown, 3, 2, 72},
                        {kCompanionStriking, 1, 0, 82}, {kCompanionStriking, 3, 0, 80},
                        {kCompanionStriking, 9, 1, 80}};
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    for (int k = 0; k < 4; ++k) {
      world.process.assets.companionImages[k] = 70 + k;
      world.process.assets.companionStrikeImages[k] = 80 + k;
    }
    CompanionRecord& companion = world.run.companion;
    companion.active = 1;
    companion.state = c.state;
    companion.counter = c.counter;
    companion.animationFrame = c.frame;
    companion.drawScale = 1;
    companion.blendAmount = 200;
    DrawCompanion(world);
    const auto& draws = game.p().draws();
    ASSERT_EQ(draws.size(), c.handle < 0 ? 0u : 1u);
    if (c.handle < 0) continue;
    EXPECT_EQ(draws[0].handle, c.handle) << c.state << "/" << c.counter;
    // Every drawn case expects alpha blending at the record's amount of 200.
    EXPECT_EQ(draws[0].blendMode, kBlendAlpha);
    EXPECT_EQ(draws[0].blendAmount, 200);
  }
}

// An anchor 200 pixels along angle 0 from its thrower: the chain stops 110
// short of it, so floor(90) div 18 = 5 flickering additive links.
TEST(DrawSecondMainShots, AnAnchorDrawsItsChainFromTheCharacter) {
  // The thrower stands at (100, 300) and the attached anchor at (300, 300), 200 pixels away along
  // angle 0.
  TestGame game;
  World& world = game.w();
  world.process.assets.chainImage = 55;
  world.process.assets.secondShotImages[1] = 56;
  PlayerRecord& kolva = world.run.players[1];
  kolva.x = 100;
  kolva.y = 300;
  ShotRecord& anchor = kolva.mainShots[4];
  anchor.active = 1;
  anchor.attached = 1;
  anchor.image = 1;
  anchor.blend = kBlendAlpha;
  anchor.blendAmount = 255;
  anchor.x = 300;
  anchor.y = 300;
  DrawSecondMainShots(world);
  const auto& draws = game.p().draws();
  // Five chain links plus the anchor's own image.
  ASSERT_EQ(draws.size(), 6u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(draws[k].handle, 55);
    // Links start at the thrower and step 18 pixels: x = 100, 118, 136, 154, 172.
    EXPECT_EQ(draws[k].x, 100.0f + 18.0f * static_cast<float>(k));
    EXPECT_EQ(draws[k].blendMode, kBlendAdd);
    // The additive amount flickers within 100 to 200, so only its range is checked.
    EXPECT_GE(draws[k].blendAmount, 100);
    EXPECT_LE(draws[k].blendAmount, 200);
  }
  // The anchor image is drawn last, from secondShotImages indexed by the shot's image field, at
  // the anchor's own position.
  EXPECT_EQ(draws[5].handle, 56);
  EXPECT_EQ(draws[5].x, 300.0f);
}

// A two-player stage frame with something of every kind this subsystem draws.
void BuildTwoPlayerFrame(World& world) {
  // Each asset kind gets its own handle range (1000 sprites, 1100 companion, 1200 first player's
  // shots, 1300 second's, 1500 options, 1700 backgrounds, 1800 enemy bullets), so a golden line's
  // handle shows its source.
  AssetHandles& a = world.process.assets;
  for (int k = 0; k < 24; ++k) a.characterSprites[k] = 1000 + k;
  for (int k = 0; k < 4; ++k) {
    a.companionImages[k] = 1100 + k;
    a.companionStrikeImages[k] = 1110 + k;
    a.firstSpecialImages[k] = 1210 + k;
  }
  a.firstShotImages[0] = 1200;
  a.secondShotImages[0] = 1300;
  a.secondShotImages[1] = 1301;
  a.chainImage = 1310;
  a.firstOptionImage = 1500;
  a.firstOptionShotImage = 1501;
  a.secondOptionImage = 1502;
  a.secondOptionShotImage = 1503;
  a.stageBackgrounds[0][0] = 1700;
  a.stageBackgrounds[0][1] = 1701;
  for (int k = 0; k < 10; ++k) a.enemyBulletImages[k] = 1800 + k;
  GiveStatusImages(world);
  world.process.stageIndex = 0;
  world.process.playerCount = 2;
  // Frame 214 puts the background offsets at -2 for the far layer and -4 for the near one, as in
  // the background test.
  world.process.stageFrameCounter = 214;
  // A nonzero shake in both axes makes the golden list show which drawers apply it and which, like
  // the status band, do not.
  world.run.shake.shakeX = 2;
  world.run.shake.shakeY = -1;
  // A fixed seed makes the random amounts, such as the chain's flicker, repeat on every run, so
  // the golden list stays stable.
  SeedRandom(world, 42);

  PlayerRecord& bexa = world.run.players[0];
  // Fields assigned after InitPlayerForRun override whatever it set.
  InitPlayerForRun(bexa, kFirstPlayer, 150.25);
  bexa.x = 180.5;
  bexa.animationFrame = 5;
  // Power 24 gives level 2; the second player's 65 gives level 4.
  bexa.power = 24;
  bexa.lives = 4;
  bexa.continues = 2;
  bexa.chargeGauge = 6;
  for (int k = 0; k < 2; ++k) {
    ShotRecord& shot = bexa.mainShots[k];
    shot.active = 1;
    shot.blend = kBlendAlpha;
    shot.blendAmount = 255;
    shot.x = 260.0 + 12 * k;
    shot.y = 130.25 + 40 * k;
  }
  // The special is reset to a value-initialised record before its fields are set, so nothing
  // InitPlayerForRun left in it reaches the frame.
  bexa.special = {};
  bexa.special.active = 1;
  bexa.special.blend = kBlendAlpha;
  bexa.special.blendAmount = 255;
  bexa.special.scale = 1.0;
  bexa.special.image = 2;
  bexa.special.x = 420;
  bexa.special.y = 150.25;
  bexa.options[0] = {1, 0, 0, 1.0, 0.0, 150.0, 110.0, 0.0, 0.0};
  bexa.optionShots[7].active = 1;
  bexa.optionShots[7].image = 0;
  bexa.optionShots[7].scale = 1.0;
  bexa.optionShots[7].x = 330;
  bexa.optionShots[7].y = 110;

  CompanionRecord& dorrum = world.run.companion;
  dorrum = {1, 2, 0, kCompanionStriking, 1, kBlendAdd, 200, 0.0, 130.5, 130.25};

  PlayerRecord& kolva = world.run.players[1];
  InitPlayerForRun(kolva, kSecondPlayer, 330.0);
  // Entering with an even blink count, so the character is drawn.
  kolva.state = kPlayerEntering;
  kolva.blinkTimer = 4;
  kolva.x = 90;
  kolva.animationFrame = 2;
  kolva.power = 65;
  kolva.lives = 7;
  kolva.continues = 0;
  kolva.chargeGauge = 3;
  ShotRecord& plain = kolva.mainShots[0];
  plain.active = 1;
  plain.blend = kBlendAlpha;
  plain.blendAmount = 255;
  plain.x = 200;
  plain.y = 330;
  ShotRecord& anchor = kolva.mainShots[1];
  anchor.active = 1;
  anchor.attached = 1;
  anchor.image = 1;
  anchor.blend = kBlendAlpha;
  anchor.blendAmount = 255;
  // The anchor is placed 200 pixels along this angle from (90, 330), with drawAngle equal to it,
  // so the chain runs at a slant rather than along x as in the anchor test.
  anchor.angle = 0.6283185259999999;
  anchor.drawAngle = anchor.angle;
  anchor.x = 90 + 200 * std::cos(anchor.angle);
  anchor.y = 330 + 200 * std::sin(anchor.angle);
  kolva.special = {};
  kolva.special.active = 1;
  kolva.special.blend = kBlendAdd;
  kolva.special.blendAmount = 255;
  kolva.options[1] = {1, 0, 1, 1.0, 0.0, 60.0, 300.0, 0.0, 0.0};
  kolva.optionShots[0].active = 1;
  kolva.optionShots[0].image = 1;
  kolva.optionShots[0].scale = 1.0;
  kolva.optionShots[0].x = 240;
  kolva.optionShots[0].y = 300;

  // Bullets of two dead enemies, one blended.
  PlaceBullet(world.run.enemies[5].shotGroup.slots[0], 500.5, 220.25);
  // Colour and blend are set after PlaceBullet, so they override whatever it sets.
  world.run.enemies[5].shotGroup.slots[0].colour = 3;
  world.run.enemies[5].shotGroup.slots[0].blend = kBlendAlpha;
  world.run.enemies[5].shotGroup.slots[0].blendAmount = 180;
  PlaceBullet(world.run.enemies[20].shotGroup.slots[9], 450, 400);
  world.run.enemies[20].shotGroup.slots[9].colour = 7;
}

// From the source folder ctest names, or beside this file when run by hand.
std::string GoldenPath() {
  // SourceDir supplies the folder, so the fixture is read and regenerated in the source tree, not
  // the build tree.
  return (SourceDir() / "tests/fixtures/stage/play_field_frame.txt").string();
}

TEST(DrawPlayField, TwoPlayerFrameMatchesTheGoldenList) {
  TestGame game;
  World& world = game.w();
  BuildTwoPlayerFrame(world);
  // Setting a dim brightness first means any drawer that relied on an earlier full-brightness
  // state would show 10,10,10 in its lines.
  game.p().SetDrawBright(10, 10, 10);  // the field sets full brightness itself
  DrawPlayField(world);
  const std::vector<std::string> lines = Lines(game.p());
  const char* regenerate = std::getenv("VELMORA_REGENERATE_GOLDEN");
  // Regeneration happens only for the exact value "1"; any other value only compares.
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    // Overwrites the fixture in place; the comparison below then reads it back, so a write that
    // went wrong still fails the test.
    std::ofstream out(GoldenPath());
    for (const std::string& line : lines) out << line << '\n';
    ASSERT_TRUE(out.good()) << GoldenPath();
  }
  std::ifstream in(GoldenPath());
  ASSERT_TRUE(in.good()) << "missing " << GoldenPath();
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  // Sizes are compared first so that a missing or extra draw is reported once and the loop below
  // never indexes past the shorter list.
  ASSERT_EQ(lines.size(), golden.size());
  for (size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], golden[k]) << "draw " << k;
}

}  // namespace
