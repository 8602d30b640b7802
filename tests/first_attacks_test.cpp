// The first character's attacks: volleys on a press, the charge gauge with the
// companion's blinking, the strike and the special area it launches.
#include <gtest/gtest.h>

#include "game/stage_frame.h"
#include "front/sound.h"
#include "player/first_attacks.h"
#include "tests/stage_support.h"

namespace {

// Frames of stage play with player 1's pad held as given.
void Play(StageGame& game, int32_t pad, int frames = 1) {
  // Polling before each stage frame gives that frame the pad state, so a button held across
  // several calls reads as held on every frame after the first rather than as new presses, which
  // the press and charge tests rely on.
  for (int k = 0; k < frames; ++k) {
    Poll(game.w(), pad);
    StageFrame(game.w());
  }
}

// Counts over the whole mainShots array; the full-array test reads 16 as every slot taken.
int ActiveShots(const PlayerRecord& p) {
  int n = 0;
  for (const ShotRecord& shot : p.mainShots) n += shot.active != 0;
  return n;
}

// Power 0 and 9 fire one shot at the character's y of 200 with damage 10; power 10 and 75 fire
// two, 20 pixels above and below (180, 220), with damage 8. Each rect is 32 by 16 around the shot:
// x 300 gives left 284 and right 316.
TEST(FireMainVolley, OneShotBelowPowerTenTwoFromTen) {
  struct Case {
    int32_t power;
    int shots;
    double y[2];
    int32_t damage;
  };
  const Case cases[] = {
      {0, 1, {200, 0}, 10}, {9, 1, {200, 0}, 10}, {10, 2, {180, 220}, 8}, {75, 2, {180, 220}, 8}};
  for (const Case& c : cases) {
    StageGame game(300, 200);
    PlayerRecord& p = game.first();
    p.power = c.power;
    FireMainVolley(game.w(), p);
    ASSERT_EQ(ActiveShots(p), c.shots) << c.power;
    for (int k = 0; k < c.shots; ++k) {
      const ShotRecord& shot = p.mainShots[k];
      EXPECT_EQ(shot.damage, c.damage);
      EXPECT_DOUBLE_EQ(shot.x, 300.0);
      EXPECT_DOUBLE_EQ(shot.y, c.y[k]);
      EXPECT_DOUBLE_EQ(shot.vx, 12.0);
      EXPECT_EQ(shot.blend, kBlendAlpha);
      EXPECT_EQ(shot.blendAmount, 255);
      EXPECT_DOUBLE_EQ(shot.rect.left, 284.0);
      EXPECT_DOUBLE_EQ(shot.rect.right, 316.0);
      EXPECT_DOUBLE_EQ(shot.rect.top, c.y[k] - 8.0);
      EXPECT_DOUBLE_EQ(shot.rect.bottom, c.y[k] + 8.0);
    }
    // One sound request per volley, whether it fired one shot or two.
    EXPECT_EQ(game.w().process.soundRequests[kSoundBexaShot].requested, 1);
  }
}

// With 15 slots taken and power 10 asking for two shots, only the upper shot (y 180) fits, in slot
// 15, and the sound is still requested; the second call finds no free slot and requests nothing.
TEST(FireMainVolley, AFullArrayFiresWhatFitsAndIsSilentWhenNothingFits) {
  StageGame game(300, 200);
  PlayerRecord& p = game.first();
  p.power = 10;
  for (int k = 0; k < 15; ++k) p.mainShots[k].active = 1;
  FireMainVolley(game.w(), p);
  EXPECT_EQ(ActiveShots(p), 16);
  EXPECT_DOUBLE_EQ(p.mainShots[15].y, 180.0);
  EXPECT_EQ(game.w().process.soundRequests[kSoundBexaShot].requested, 1);

  // The counter is reset so that the second call's silence shows.
  game.w().process.soundRequests[kSoundBexaShot].requested = 0;
  FireMainVolley(game.w(), p);
  EXPECT_EQ(game.w().process.soundRequests[kSoundBexaShot].requested, 0);
}

// Ten held frames fire once. One frame with nothing held must come before the next press fires
// again.
TEST(FireMainVolley, EachPressFiresOnceHoweverLongTheButtonIsHeld) {
  StageGame game(300, 200);
  Play(game, kPadShot, 10);
  EXPECT_EQ(ActiveShots(game.first()), 1);
  Play(game, 0);
  Play(game, kPadShot);
  EXPECT_EQ(ActiveShots(game.first()), 2);
}

// The entering and hit states still fire and add one to the gauge in that frame; the out state
// does neither.
TEST(FireMainVolley, AnEnteringCharacterFiresAndChargesAnOutOneDoesNeither) {
  struct Case {
    PlayerState state;
    int shots;
    int32_t gauge;
  };
  const Case cases[] = {{kPlayerEntering, 1, 1}, {kPlayerHit, 1, 1}, {kPlayerOut, 0, 0}};
  for (const Case& c : cases) {
    StageGame game(300, 200);
    game.first().state = c.state;
    game.first().stateTimer = 100;
    Play(game, kPadShot);
    EXPECT_EQ(ActiveShots(game.first()), c.shots) << c.state;
    EXPECT_EQ(game.first().chargeGauge, c.gauge) << c.state;
  }
}

// After a 12-pixel move, x is kept from -50 to 690 (678 + 12 stays, 679 + 12 goes). After a
// 5-pixel move, y is kept from -50 to 530 (525 + 5 stays, 526 + 5 goes). Age counts up even on the
// step that deactivates a shot. The rect is moved after the shot, to 16 left of it and 8 above it.
TEST(MoveMainShots, TwelvePixelsAFrameUntilPastTheBounds) {
  struct Case {
    double x, y, vx, vy;
    bool stays;
  };
  const Case cases[] = {
      {678, 200, 12, 0, true},   {679, 200, 12, 0, false}, {-38, 200, -12, 0, true},
      {-39, 200, -12, 0, false}, {300, 525, 0, 5, true},   {300, 526, 0, 5, false},
      {300, -45, 0, -5, true},   {300, -46, 0, -5, false},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    ShotRecord& shot = p.mainShots[3];
    shot.active = 1;
    shot.x = c.x;
    shot.y = c.y;
    shot.vx = c.vx;
    shot.vy = c.vy;
    shot.rect.left = c.x - 16;
    shot.rect.top = c.y - 8;
    MoveMainShots(p);
    MoveMainShotRects(p);
    EXPECT_EQ(shot.active != 0, c.stays) << c.x << "," << c.y;
    EXPECT_EQ(shot.age, 1);
    if (c.stays) {
      EXPECT_DOUBLE_EQ(shot.rect.left, shot.x - 16) << c.x;
      EXPECT_DOUBLE_EQ(shot.rect.top, shot.y - 8) << c.y;
    }
  }
}

// Each tap fires one shot and adds one to the gauge, so four taps give gauge 4 and four shots.
// Holding then adds one a frame, and gauge 6 (6 mod 10 above 5) is the first to show the
// companion.
TEST(StepCharge, FourTapsAddUpAndTheFifthHeldFrameShowsTheCompanion) {
  StageGame game(300, 200);
  for (int tap = 0; tap < 4; ++tap) {
    Play(game, kPadShot);
    Play(game, 0);
  }
  EXPECT_EQ(game.first().chargeGauge, 4);
  EXPECT_EQ(ActiveShots(game.first()), 4);
  Play(game, kPadShot);
  EXPECT_EQ(game.first().chargeGauge, 5);
  EXPECT_EQ(game.w().run.companion.state, kCompanionHidden);  // 5 mod 10 is not above 5
  Play(game, kPadShot);
  EXPECT_EQ(game.w().run.companion.state, kCompanionShown);
}

// Below 40 the companion is shown for gauges 6 to 9 of each ten and hidden at 5 and 10. From 40
// the blink is faster: 42 is hidden and 43 shown. At 80 it is shown. At 81 the state it had is
// kept, and a striking companion is not touched.
TEST(StepCharge, CompanionBlinksSlowlyThenFastThenStaysWhenFull) {
  struct Case {
    int32_t gauge;        // after the step
    CompanionState stateBefore;
    CompanionState state;
  };
  constexpr CompanionState kHidden = kCompanionHidden, kShown = kCompanionShown,
                           kStriking = kCompanionStriking;
  const Case cases[] = {
      {5, kShown, kHidden},   {6, kHidden, kShown},   {9, kHidden, kShown},
      {10, kShown, kHidden},  {39, kHidden, kShown},  {40, kShown, kHidden},
      {42, kShown, kHidden},  {43, kHidden, kShown},  {78, kShown, kHidden},
      {79, kHidden, kShown},  {80, kHidden, kShown},  {81, kHidden, kHidden},
      {95, kStriking, kStriking},
  };
  for (const Case& c : cases) {
    StageGame game(300, 200);
    // The gauge starts one short, so this single StepCharge lands exactly on c.gauge.
    game.first().chargeGauge = c.gauge - 1;
    game.w().run.companion.state = c.stateBefore;
    // Two polls leave the shot button held rather than newly pressed before the charge step runs.
    Poll(game.w(), kPadShot);
    Poll(game.w(), kPadShot);
    StepCharge(game.w());
    EXPECT_EQ(game.first().chargeGauge, c.gauge);
    EXPECT_EQ(game.w().run.companion.state, c.state) << "gauge " << c.gauge;
  }
}

// Releasing at 79 puts the companion back to state 0; releasing at 80 or more makes it strike
// (state 2). Either way the gauge returns to 0 and the charge sound is stopped.
TEST(StepCharge, ReleaseAt79CancelsAndAt80Strikes) {
  struct Case {
    int held;
    int32_t companionState;
  };
  const Case cases[] = {{79, 0}, {80, 2}};
  for (const Case& c : cases) {
    StageGame game(300, 200);
    World& world = game.w();
    ScratchDir dir;
    // A loaded sound gives a real handle, so the stop call can be matched to the charge sound.
    const std::string path = dir.Write("charge.wav", "x");
    world.process.assets.soundEffects[kSoundBexaCharge] = game.p().LoadSound(path.c_str());
    Play(game, kPadShot, c.held);
    EXPECT_EQ(game.first().chargeGauge, c.held);
    // The call records are cleared, so only the release frame's sound calls are searched.
    game.p().ClearRecords();
    Play(game, 0);
    PlaySoundRequests(world);  // the end of the release frame
    EXPECT_EQ(game.first().chargeGauge, 0);
    EXPECT_EQ(world.run.companion.state, c.companionState) << c.held;
    EXPECT_EQ(world.run.companion.counter, 1) << c.held;  // the release frame's companion step
    bool stopped = false;
    for (const SoundCall& call : game.p().soundCalls()) {
      stopped |= call.op == SoundOp::kStop &&
                 call.handle == world.process.assets.soundEffects[kSoundBexaCharge];
    }
    EXPECT_TRUE(stopped) << c.held;
  }
}

// Nineteen held frames request nothing; the frame that brings the gauge to 20 requests the charge
// sound once.
TEST(StepCharge, TheChargeSoundIsRequestedWhenTheGaugeReachesTwenty) {
  StageGame game(300, 200);
  Play(game, kPadShot, 19);
  EXPECT_EQ(game.w().process.soundRequests[kSoundBexaCharge].requested, 0);
  Play(game, kPadShot);
  EXPECT_EQ(game.w().process.soundRequests[kSoundBexaCharge].requested, 1);
}

// While the special area is active, held frames leave the gauge at 30.
TEST(StepCharge, TheGaugeStandsStillWhileTheAreaFlies) {
  StageGame game(300, 200);
  game.first().special.active = 1;
  game.first().special.x = 300;
  game.first().special.vx = 30;
  game.first().chargeGauge = 30;
  Play(game, kPadShot, 3);
  EXPECT_EQ(game.first().chargeGauge, 30);
}

// The strike: the companion strikes from the release, the area leaves on its
// fourth step from where the character is on that frame, and the companion
// hides on its twentieth step.
TEST(StepCompanion, TheAreaLeavesOnTheFourthStepFromTheCharactersPlace) {
  // The trace runs 80 held frames, then a release with down held (counter 1), then two more down
  // frames (counter 3). The fourth step, moving down-right, launches the area. Its y is 200 + 3 ×
  // 4 for the straight frames plus 4/√2 for the diagonal one. The area's rect is 200 square, and
  // the companion moves 50 to the left of the character.
  StageGame game(300, 200);
  World& world = game.w();
  Play(game, kPadShot, 80);
  Play(game, kPadDown);  // release; counter 1
  Play(game, kPadDown, 2);
  EXPECT_EQ(world.run.companion.counter, 3);
  EXPECT_EQ(game.first().special.active, 0);
  Play(game, kPadDown | kPadRight);
  const PlayerRecord& p = game.first();
  const ShotRecord& special = p.special;
  ASSERT_EQ(special.active, 1);
  EXPECT_EQ(world.run.companion.counter, 4);
  EXPECT_DOUBLE_EQ(special.x, p.x);
  EXPECT_DOUBLE_EQ(special.y, p.y);
  EXPECT_DOUBLE_EQ(special.y, 200.0 + 3 * 4.0 + 4.0 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(special.rect.left, p.x - 100.0);
  EXPECT_DOUBLE_EQ(special.rect.bottom, p.y + 100.0);
  EXPECT_EQ(special.damage, 100);
  EXPECT_EQ(world.process.soundRequests[kSoundBexaSpecial].requested, 1);
  EXPECT_DOUBLE_EQ(world.run.companion.x, p.x - 50.0);

  // The area moves 30 a frame in x, its rect follows it, and its age counts from the launch.
  const double launchX = special.x;
  Play(game, 0);
  EXPECT_DOUBLE_EQ(special.x, launchX + 30.0);
  EXPECT_DOUBLE_EQ(special.rect.left, launchX + 30.0 - 100.0);
  EXPECT_EQ(special.age, 1);
  // Fourteen more frames bring the counter to 19, still striking; the twentieth step hides the
  // companion.
  Play(game, 0, 14);
  EXPECT_EQ(world.run.companion.counter, 19);
  EXPECT_EQ(world.run.companion.state, kCompanionStriking);
  Play(game, 0);
  EXPECT_EQ(world.run.companion.state, kCompanionHidden);
}

// At age 4 the step shows image 1. The x goes from 680 to 710 and then 740, still kept, and the
// area goes at 770: it stays while x is at most 740.
TEST(MoveSpecial, AnimatesByAgeAndLeavesPast740) {
  PlayerRecord p{};
  ShotRecord& special = p.special;
  special.active = 1;
  special.x = 680;
  special.vx = 30;
  special.age = 4;
  MoveSpecial(p);
  EXPECT_EQ(special.image, 1);
  EXPECT_EQ(special.active, 1);
  MoveSpecial(p);
  EXPECT_DOUBLE_EQ(special.x, 740.0);
  EXPECT_EQ(special.active, 1);
  MoveSpecial(p);
  EXPECT_EQ(special.active, 0);
}

// Starting from (100, 150), the companion is placed 50 to the left and 20 above, at (50, 130). A
// leftover striking state is reset to hidden.
TEST(SetUpCompanion, BesideTheFirstCharacterAndHidden) {
  StageGame game(100, 150);
  game.w().run.companion.state = kCompanionStriking;
  SetUpCompanion(game.w());
  const CompanionRecord& c = game.w().run.companion;
  EXPECT_EQ(c.active, 1);
  EXPECT_EQ(c.state, kCompanionHidden);
  EXPECT_EQ(c.blend, kBlendAdd);
  EXPECT_EQ(c.blendAmount, 200);
  EXPECT_DOUBLE_EQ(c.x, 50.0);
  EXPECT_DOUBLE_EQ(c.y, 130.0);
}

}  // namespace
