// Options: appearing and vanishing by power with their sounds, the glide to the
// formation's place, the trailing formation on the character's path, and the
// option shots of each formation and character.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/stage_frame.h"
#include "front/sound.h"
#include "player/draw.h"
#include "player/options.h"
#include "tests/stage_support.h"

namespace {

// Distinct handles for each character's option and option-shot pictures, so a draw call shows
// which character's picture was chosen.
constexpr int32_t kFirstOptionImage = 501;
constexpr int32_t kSecondOptionImage = 502;
constexpr int32_t kFirstOptionShotImage = 601;
constexpr int32_t kSecondOptionShotImage = 602;

// Stores the four handles in the world's assets, where drawing finds them from the character index
// kept in each record.
void SetOptionImages(World& world) {
  AssetHandles& assets = world.process.assets;
  assets.firstOptionImage = kFirstOptionImage;
  assets.secondOptionImage = kSecondOptionImage;
  assets.firstOptionShotImage = kFirstOptionShotImage;
  assets.secondOptionShotImage = kSecondOptionShotImage;
}

// Stage frames with both players' pads as given.
void Play(StageGame& game, int32_t pad1, int32_t pad2, int frames = 1) {
  for (int k = 0; k < frames; ++k) {
    // Input is polled before the stage frame, so the frame sees this frame's pads.
    Poll(game.w(), pad1, pad2);
    StageFrame(game.w());
  }
}

// True when the sound slot's request flag was raised during the step under test.
bool Requested(const World& world, int slot) {
  return world.process.soundRequests[slot].requested != 0;
}

// Counts live shots over the whole optionShots array, whatever slots they are in.
int ActiveOptionShots(const PlayerRecord& p) {
  int n = 0;
  for (const ShotRecord& shot : p.optionShots) n += shot.active != 0;
  return n;
}

// Options sitting on their places (glide over) at distinct spots.
void SettleOptions(PlayerRecord& p) {
  for (int k = 0; k < kOptionCount; ++k) {
    OptionRecord& option = p.options[k];
    option.active = 1;
    // A glide counter at kOptionGlideSteps marks the glide as over, so PlaceOptions sets the
    // option straight onto its place, which FormationPlacesAroundTheCharacter relies on.
    option.glideCounter = kOptionGlideSteps;
    // Spots 100 pixels apart let each shot's start be matched to exactly one option.
    option.x = 100.0 + 100.0 * k;
    option.y = 200.0 + 10.0 * k;
  }
}

// The cases put the thresholds at 20, 30 and 60 for options 0, 1 and 2; a gain by either character
// requests the power-up sound, a loss requests the power-down sound only for the first character,
// and power 0 clears options left active before.
TEST(UpdateOptionSet, OptionsExistExactlyWhilePowerReachesTheirThresholds) {
  struct Case {
    const char* rule;
    int player;
    int32_t power;
    int activeBefore;   // options 0 .. n-1 active before the step
    int activeAfter;
    bool upSound, downSound;
  };
  const Case cases[] = {
      {"19 is not enough", 0, 19, 0, 0, false, false},
      {"20 brings option 0", 0, 20, 0, 1, true, false},
      {"30 brings option 1", 0, 30, 1, 2, true, false},
      {"59 holds two", 0, 59, 2, 2, false, false},
      {"60 brings all three at once", 0, 60, 0, 3, true, false},
      {"the second character hears the gain too", 1, 20, 0, 1, true, false},
      {"a fall to 20 loses options 1 and 2 aloud", 0, 20, 3, 1, false, true},
      {"the second character loses options silently", 1, 20, 3, 1, false, false},
      {"power 0 of a new run clears left-over options", 0, 0, 3, 0, false, true},
  };
  for (const Case& c : cases) {
    StageGame game(300, 200, 300, 300);
    World& world = game.w();
    SetOptionImages(world);
    PlayerRecord& p = world.run.players[c.player];
    p.power = c.power;
    // Options below activeBefore are switched on by hand to stand for what was active before the
    // step.
    for (int k = 0; k < c.activeBefore; ++k) p.options[k].active = 1;
    UpdateOptionSet(world, c.player);
    for (int k = 0; k < kOptionCount; ++k) {
      EXPECT_EQ(p.options[k].active != 0, k < c.activeAfter) << c.rule << ", option " << k;
    }
    EXPECT_EQ(Requested(world, kSoundPowerUp), c.upSound) << c.rule;
    EXPECT_EQ(Requested(world, kSoundPowerDown), c.downSound) << c.rule;
  }
}

TEST(UpdateOptionSet, ANewOptionStartsOnTheCharacterWithItsImage) {
  StageGame game(300, 200, 310, 320);
  World& world = game.w();
  SetOptionImages(world);
  for (int player = 0; player < 2; ++player) {
    PlayerRecord& p = world.run.players[player];
    p.power = 20;
    // A leftover counter of 17 must go back to 0 when the option appears, or the glide would start
    // part-way.
    p.options[0].glideCounter = 17;
    UpdateOptionSet(world, player);
    const OptionRecord& option = p.options[0];
    EXPECT_DOUBLE_EQ(option.x, p.x);
    EXPECT_DOUBLE_EQ(option.y, p.y);
    EXPECT_DOUBLE_EQ(option.scale, 1.0);
    EXPECT_EQ(option.glideCounter, 0);
    // The record names the character; its picture is drawn.
    EXPECT_EQ(option.image, player);
    // Only DrawOptions' calls are kept, so the single draw is the option itself.
    game.p().ClearRecords();
    DrawOptions(world, p);
    ASSERT_EQ(game.p().draws().size(), 1u);
    EXPECT_EQ(game.p().draws()[0].handle, player == 0 ? kFirstOptionImage : kSecondOptionImage);
  }
}

// The option glides to the spread place (x + 50, y - 50) over 30 frames,
// carried along by the character. It starts on the character's new position and
// rides that frame's movement too, so a moving character sees it one step ahead
// until it sits on its place on the 31st frame.
TEST(PlaceOptions, ANewOptionGlidesToItsPlaceInThirtySteps) {
  struct Case {
    const char* rule;
    int32_t pad;
  };
  const Case cases[] = {{"standing still", 0}, {"flying right", kPadRight},
                        {"flying down and left", kPadDown | kPadLeft}};
  for (const Case& c : cases) {
    StageGame game(300, 200);
    PlayerRecord& p = game.first();
    p.power = 20;
    Play(game, c.pad, 0);
    const OptionRecord& option = p.options[0];
    // After one frame the option has covered 1/30 of the 50-pixel offset on each axis, measured
    // from where the character stands after this frame's move.
    EXPECT_NEAR(option.x, p.x + p.vx + 50.0 / 30.0, 1e-9) << c.rule;
    EXPECT_NEAR(option.y, p.y + p.vy - 50.0 / 30.0, 1e-9) << c.rule;
    Play(game, c.pad, 0, 28);
    // After 29 frames 50/30, about 1.67 pixels, still remain in y, so the glide cannot finish
    // early.
    EXPECT_GT(std::abs(option.y - (p.y + p.vy - 50.0)), 1.0) << c.rule;
    Play(game, c.pad, 0);
    EXPECT_NEAR(option.x, p.x + p.vx + 50.0, 1e-9) << c.rule;
    EXPECT_NEAR(option.y, p.y + p.vy - 50.0, 1e-9) << c.rule;
    Play(game, c.pad, 0);
    // From the 31st frame on, the option sits exactly on its place, with no velocity step added.
    EXPECT_DOUBLE_EQ(option.x, p.x + 50.0) << c.rule;
    EXPECT_DOUBLE_EQ(option.y, p.y - 50.0) << c.rule;
  }
}

TEST(PlaceOptions, ASwitchDuringTheGlideRestartsItFromWhereTheOptionIs) {
  StageGame game(300, 200);
  PlayerRecord& p = game.first();
  p.power = 20;
  Play(game, 0, 0, 10);
  const OptionRecord& option = p.options[0];
  const double x = option.x;
  const double y = option.y;
  // Ten frames into the glide toward the spread place, option 0 has moved right of the character's
  // x of 300.
  ASSERT_GT(x, 300.0);
  // The skip press moves the formation from 1 to 2 and restarts the glide, whose counter reads 1
  // after this frame.
  Play(game, kPadSkip, 0);
  ASSERT_EQ(p.formation, 2);
  EXPECT_EQ(option.glideCounter, 1);
  // Rear place of option 0: (x - 50, y).
  EXPECT_NEAR(option.x, x + (250.0 - x) / 30.0, 1e-9);
  EXPECT_NEAR(option.y, y + (200.0 - y) / 30.0, 1e-9);
  // 29 more frames make 30 steps since the switch and land exactly on the rear place.
  Play(game, 0, 0, 29);
  EXPECT_NEAR(option.x, 250.0, 1e-9);
  EXPECT_NEAR(option.y, 200.0, 1e-9);
}

// Offsets of options 0 to 2 from the character: formation 1 puts two ahead and one behind,
// formation 2 puts all three behind, and both characters use the same table.
TEST(PlaceOptions, FormationPlacesAroundTheCharacter) {
  struct Case {
    int32_t formation;
    double dx[3], dy[3];
  };
  const Case cases[] = {
      {1, {50, 50, -50}, {-50, 50, 0}},
      {2, {-50, -30, -30}, {0, -50, 50}},
  };
  for (const Case& c : cases) {
    for (int player = 0; player < 2; ++player) {
      StageGame game(300, 200, 320, 330);
      PlayerRecord& p = game.w().run.players[player];
      p.formation = c.formation;
      SettleOptions(p);
      PlaceOptions(game.w(), player);
      for (int k = 0; k < kOptionCount; ++k) {
        EXPECT_DOUBLE_EQ(p.options[k].x, p.x + c.dx[k]) << c.formation << " option " << k;
        EXPECT_DOUBLE_EQ(p.options[k].y, p.y + c.dy[k]) << c.formation << " option " << k;
      }
    }
  }
}

// Trail entry k holds (1000 + k, 2000 + k), so an option's place names its entry.
TEST(PlaceOptions, TrailingOptionsSitOnTrailEntriesBySpeed) {
  struct Case {
    double speed;
    int entries[3];
  };
  // The expected entries fit trunc(60 × (k + 1) / speed) for option k, cut to 99, the last entry:
  // speed 4.5 gives 13.3, 26.7 and 40, so 13, 26 and 40, and speed 0 leaves every option on entry
  // 99.
  const Case cases[] = {
      {4.0, {15, 30, 45}},
      {4.5, {13, 26, 40}},
      {6.0, {10, 20, 30}},
      {1.5, {40, 80, 99}},    // the trail is only 100 entries long
      {0.0, {99, 99, 99}},
  };
  for (const Case& c : cases) {
    for (int player = 0; player < 2; ++player) {
      StageGame game;
      World& world = game.w();
      PlayerRecord& p = world.run.players[player];
      PositionTrail& trail = world.run.trails[player];
      for (int k = 0; k < kTrailLength; ++k) {
        trail.x[k] = 1000.0 + k;
        trail.y[k] = 2000.0 + k;
      }
      // Formation 0 is the trailing formation.
      p.formation = 0;
      p.speed = c.speed;
      SettleOptions(p);
      PlaceOptions(world, player);
      for (int k = 0; k < kOptionCount; ++k) {
        EXPECT_DOUBLE_EQ(p.options[k].x, 1000.0 + c.entries[k]) << c.speed << " option " << k;
        EXPECT_DOUBLE_EQ(p.options[k].y, 2000.0 + c.entries[k]) << c.speed << " option " << k;
      }
    }
  }
}

// A position is pushed to the front only if it differs enough from entry 0, a step the cases put
// between 0.05 and 0.1 pixel on each axis; a push moves every entry back one, so entry 99 takes
// the old 98 (980) and the old 99 is dropped.
TEST(RecordTrail, OnlyDistinctPositionsAreRecorded) {
  struct Case {
    const char* rule;
    double dx, dy;
    bool recorded;
  };
  const Case cases[] = {
      {"standing still", 0.0, 0.0, false},
      {"a twentieth of a pixel", 0.05, 0.05, false},
      {"a tenth of a pixel on each axis", 0.1, 0.1, true},
      {"one pixel up", 0.0, -1.0, true},
  };
  for (const Case& c : cases) {
    StageGame game;
    World& world = game.w();
    // Every entry is distinct, so a shift can be told apart from no change.
    PositionTrail& trail = world.run.trails[1];
    for (int k = 0; k < kTrailLength; ++k) {
      trail.x[k] = 10.0 * k;
      trail.y[k] = 5.0 * k;
    }
    PlayerRecord& p = game.second();
    p.x = c.dx;
    p.y = c.dy;
    RecordTrail(world, 1);
    if (c.recorded) {
      EXPECT_DOUBLE_EQ(trail.x[0], c.dx) << c.rule;
      EXPECT_DOUBLE_EQ(trail.y[0], c.dy) << c.rule;
      EXPECT_DOUBLE_EQ(trail.x[1], 0.0) << c.rule;
      EXPECT_DOUBLE_EQ(trail.x[99], 980.0) << c.rule;  // the oldest entry is dropped
      EXPECT_DOUBLE_EQ(trail.y[99], 490.0) << c.rule;
    } else {
      EXPECT_DOUBLE_EQ(trail.x[0], 0.0) << c.rule;
      EXPECT_DOUBLE_EQ(trail.x[1], 10.0) << c.rule;
      EXPECT_DOUBLE_EQ(trail.x[99], 990.0) << c.rule;
    }
    EXPECT_DOUBLE_EQ(world.run.trails[0].x[0], 0.0) << "the other trail is untouched";
  }
}

// The options are placed from the trail of the previous frame: at speed 4 in a
// straight line they trail 64, 124 and 184 pixels behind, and stay put when the
// character stops.
TEST(PlaceOptions, TrailingOptionsFollowThePathOfThePreviousFrame) {
  for (int player = 0; player < 2; ++player) {
    // 100 frames moving right at 4 pixels a frame take the character from x 20 to 420.
    StageGame game(20, 150, 20, 330);
    World& world = game.w();
    PlayerRecord& p = world.run.players[player];
    p.power = 60;
    p.formation = 0;
    const int32_t right = kPadRight;
    Play(game, player == 0 ? right : 0, player == 1 ? right : 0, 100);
    ASSERT_DOUBLE_EQ(p.x, 420.0);
    // 64 = 60 + 4: option k sits 60 × (k + 1) pixels back along the trail as it stood at the
    // previous frame, which is one 4-pixel step behind the character now.
    const double behind[3] = {64.0, 124.0, 184.0};
    for (int k = 0; k < kOptionCount; ++k) {
      EXPECT_DOUBLE_EQ(p.options[k].x, p.x - behind[k]) << player << " option " << k;
      EXPECT_DOUBLE_EQ(p.options[k].y, p.y) << player << " option " << k;
    }
    EXPECT_DOUBLE_EQ(world.run.trails[player].x[0], p.x);
    // After the frame, entry 0 holds the current position and entry 15 lies 15 × 4 = 60 pixels
    // back.
    EXPECT_DOUBLE_EQ(world.run.trails[player].x[15], p.x - 60.0);
    // Standing still: one more step closes the gap of the previous frame, then nothing moves.
    Play(game, 0, 0, 20);
    for (int k = 0; k < kOptionCount; ++k) {
      EXPECT_DOUBLE_EQ(p.options[k].x, p.x - behind[k] + 4.0) << player << " option " << k;
    }
  }
}

// One expected shot: the option it starts from and its velocity in pixels a frame.
struct ExpectedShot {
  int option;
  double vx, vy;
};

// Each active option fills two consecutive slots, option 0 first; the test never sets damage, and
// the expected 3, 10, 3 for the first character and 5, 8, 5 for the second show that it depends on
// character and formation.
TEST(FireOptionShots, EachFormationFiresItsPatternWithTheCharactersDamage) {
  struct Case {
    int player;
    int32_t formation;
    int32_t damage;
    std::vector<ExpectedShot> shots;   // in slot order
  };
  const std::vector<ExpectedShot> trailing = {{0, 0, -10}, {0, 0, 10}, {1, 0, -10},
                                              {1, 0, 10},  {2, 0, -10}, {2, 0, 10}};
  // In the spread formation option 2 sits behind the character and fires backward, with vx -10.
  const std::vector<ExpectedShot> spread = {{0, 10, -8}, {0, 10, 8},  {1, 10, -8},
                                            {1, 10, 8},  {2, -10, -8}, {2, -10, 8}};
  const std::vector<ExpectedShot> rear = {{0, -10, 0}, {0, -10, 0}, {1, -10, 0},
                                          {1, -10, 0}, {2, -10, 0}, {2, -10, 0}};
  const Case cases[] = {
      {0, 0, 3, trailing}, {0, 1, 10, spread}, {0, 2, 3, rear},
      {1, 0, 5, trailing}, {1, 1, 8, spread},  {1, 2, 5, rear},
  };
  for (const Case& c : cases) {
    StageGame game;
    World& world = game.w();
    SetOptionImages(world);
    PlayerRecord& p = world.run.players[c.player];
    p.formation = c.formation;
    SettleOptions(p);
    FireOptionShots(world, c.player);
    ASSERT_EQ(ActiveOptionShots(p), static_cast<int>(c.shots.size()));
    for (size_t k = 0; k < c.shots.size(); ++k) {
      const ShotRecord& shot = p.optionShots[k];
      const OptionRecord& option = p.options[c.shots[k].option];
      const std::string where = std::to_string(c.player) + "/" + std::to_string(c.formation) +
                                " slot " + std::to_string(k);
      EXPECT_EQ(shot.damage, c.damage) << where;
      EXPECT_EQ(shot.image, c.player) << where;
      EXPECT_EQ(shot.blend, kBlendNone) << where;
      EXPECT_DOUBLE_EQ(shot.x, option.x) << where;
      EXPECT_DOUBLE_EQ(shot.y, option.y) << where;
      EXPECT_DOUBLE_EQ(shot.vx, c.shots[k].vx) << where;
      EXPECT_DOUBLE_EQ(shot.vy, c.shots[k].vy) << where;
      // Only the left and bottom of the hit box are checked, each 15 pixels from the option's
      // position.
      EXPECT_DOUBLE_EQ(shot.rect.left, option.x - 15.0) << where;
      EXPECT_DOUBLE_EQ(shot.rect.bottom, option.y + 15.0) << where;
    }
    game.p().ClearRecords();
    // Each live shot is drawn once with its own character's shot picture.
    DrawOptionShots(world, p);
    ASSERT_EQ(game.p().draws().size(), c.shots.size());
    for (const DrawCall& draw : game.p().draws()) {
      EXPECT_EQ(draw.handle, c.player == 0 ? kFirstOptionShotImage : kSecondOptionShotImage);
    }
  }
}

TEST(FireOptionShots, OnlyActiveOptionsFire) {
  StageGame game;
  PlayerRecord& p = game.first();
  p.formation = 1;
  SettleOptions(p);
  // Option 0 is off, yet its slots are not left empty: option 1 fills slots 0 and 1 and option 2
  // fills slots 2 and 3, so slot 2 carries option 2's backward shot.
  p.options[0].active = 0;
  FireOptionShots(game.w(), 0);
  ASSERT_EQ(ActiveOptionShots(p), 4);
  EXPECT_DOUBLE_EQ(p.optionShots[0].x, p.options[1].x);
  EXPECT_DOUBLE_EQ(p.optionShots[2].vx, -10.0);
}

// Each press fires once while the character is in the run; the options of a
// character out of the run leave with it and fire no more.
TEST(StepOptions, OptionsFireOnThePressWhileTheirCharacterIsInTheRun) {
  struct Case {
    PlayerState state;
    int shots, options;
  };
  // Playing, hit and entering characters keep two options and fire one volley of four shots over
  // five held frames; a character out of the run loses its options and fires nothing.
  for (const Case& c : {Case{kPlayerPlaying, 4, 2}, Case{kPlayerHit, 4, 2},
                        Case{kPlayerEntering, 4, 2}, Case{kPlayerOut, 0, 0}}) {
    StageGame game;
    World& world = game.w();
    PlayerRecord& p = game.second();
    p.state = c.state;
    p.power = 30;
    p.formation = 1;
    SettleOptions(p);
    // SettleOptions switched on all three, but power 30 allows only two, so the third is switched
    // off by hand.
    p.options[2].active = 0;
    for (int k = 0; k < 5; ++k) {
      // Only the second player's pad holds shot, and StepOptions runs for that character alone.
      Poll(world, 0, kPadShot);
      StepOptions(world, 1);
    }
    EXPECT_EQ(ActiveOptionShots(p), c.shots) << c.state;
    int options = 0;
    for (const OptionRecord& option : p.options) options += option.active != 0;
    EXPECT_EQ(options, c.options) << c.state;
    EXPECT_EQ(ActiveOptionShots(game.first()), 0) << c.state;
  }
}

// Three trailing options take six slots a volley: five volleys fill the thirty
// slots and the sixth fires nothing until shots leave the screen.
TEST(StepOptions, TheSixthTrailingVolleyFindsNoSlot) {
  StageGame game(300, 240);
  World& world = game.w();
  PlayerRecord& p = game.first();
  p.power = 60;
  p.formation = 0;
  PositionTrail& trail = world.run.trails[0];
  // With every trail entry on the character's spot (300, 240), all three trailing options settle
  // there.
  for (int k = 0; k < kTrailLength; ++k) {
    trail.x[k] = 300.0;
    trail.y[k] = 240.0;
  }
  Play(game, 0, 0, 40);   // all three options settled on the character's spot
  for (int volley = 1; volley <= 6; ++volley) {
    // Each volley needs a fresh press, so a frame without shot follows each one.
    Play(game, kPadShot, 0);
    // At six shots a volley, volley 6 finds all 30 slots taken and adds none.
    EXPECT_EQ(ActiveOptionShots(p), std::min(volley, 5) * 6) << "volley " << volley;
    Play(game, 0, 0);
  }
  // The first volley's shots leave at y < -50 and y > 530 after 30 frames.
  Play(game, 0, 0, 18);
  // The first volley's six shots are gone, and slot 0, the first one it used, is free again.
  EXPECT_EQ(ActiveOptionShots(p), 24);
  EXPECT_EQ(FindFreeOptionShot(p), 0);
  Play(game, kPadShot, 0);
  EXPECT_EQ(ActiveOptionShots(p), 30);
  // The new shot left from y 240 and has already moved one 10-pixel step in the frame it was
  // fired.
  EXPECT_DOUBLE_EQ(p.optionShots[0].y, 230.0);
}

// The cases put the bounds at -50 and 690 in x and at -50 and 530 in y, and a shot landing exactly
// on one is kept: 680 + 10 = 690 stays, while 681 + 10 = 691 goes.
TEST(MoveOptionShots, TenPixelsAFrameUntilPastTheBounds) {
  struct Case {
    double x, y, vx, vy;
    bool stays;
  };
  const Case cases[] = {
      {680, 200, 10, 0, true},   {681, 200, 10, 0, false}, {-40, 200, -10, 0, true},
      {-41, 200, -10, 0, false}, {300, 520, 0, 10, true},  {300, 521, 0, 10, false},
      {300, -40, 0, -10, true},  {300, -41, 0, -10, false},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    // The last of the 30 slots, so the move loops must reach the array's end.
    ShotRecord& shot = p.optionShots[29];
    shot.active = 1;
    shot.x = c.x;
    shot.y = c.y;
    shot.vx = c.vx;
    shot.vy = c.vy;
    shot.rect.left = c.x - 15;
    shot.rect.top = c.y - 15;
    MoveOptionShots(p);
    MoveOptionShotRects(p);
    EXPECT_EQ(shot.active != 0, c.stays) << c.x << "," << c.y;
    // age counts moves and goes up even on the move that retires the shot.
    EXPECT_EQ(shot.age, 1);
    if (c.stays) {
      // MoveOptionShotRects keeps the box 15 pixels left of and above the moved shot.
      EXPECT_DOUBLE_EQ(shot.rect.left, shot.x - 15) << c.x;
      EXPECT_DOUBLE_EQ(shot.rect.top, shot.y - 15) << c.y;
    }
  }
}

}  // namespace
