// The second character's attacks: the shared volley, polar shot motion, the
// charge gauge and its release, the damage area and the anchor burst.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/stage_frame.h"
#include "front/sound.h"
#include "player/second_attacks.h"
#include "tests/stage_support.h"

namespace {

constexpr double kAnchorAngle = 0.6283185259999999;

// Stage frames with player 2's pad held as given.
void Play(StageGame& game, int32_t pad, int frames = 1) {
  for (int k = 0; k < frames; ++k) {
    Poll(game.w(), 0, pad);
    StageFrame(game.w());
  }
}

int ActiveShots(const PlayerRecord& p) {
  int n = 0;
  for (const ShotRecord& shot : p.mainShots) n += shot.active != 0;
  return n;
}

int Anchors(const PlayerRecord& p) {
  int n = 0;
  for (const ShotRecord& shot : p.mainShots) n += shot.active != 0 && shot.attached != 0;
  return n;
}

void ClearSounds(World& world) {
  for (SoundRequest& request : world.process.soundRequests) request.requested = 0;
}

bool Requested(const World& world, int slot) {
  return (world.process.soundRequests[slot].requested & kSoundPlay) != 0;
}

// Charges to the given gauge and releases: the release frame launches at 80.
void ChargeAndRelease(StageGame& game, int held, int32_t releasePad = 0) {
  Play(game, kPadShot, held);
  Play(game, releasePad);
}

// A plain shot parked in a slot: it never moves and never leaves.
void ParkShot(ShotRecord& shot, double x, double y) {
  shot = ShotRecord{};
  shot.active = 1;
  shot.x = x;
  shot.y = y;
}

TEST(FireSecondVolley, TheFirstCharactersVolleyWithoutPolarMotionOrChain) {
  struct Case {
    int32_t power;
    int shots;
    double y[2];
    int32_t damage;
  };
  const Case cases[] = {{0, 1, {330, 0}, 10}, {10, 2, {310, 350}, 8}};
  for (const Case& c : cases) {
    StageGame game(200, 150, 300, 330);
    PlayerRecord& p = game.second();
    p.power = c.power;
    // Slots last used by anchors.
    for (ShotRecord& shot : p.mainShots) {
      shot.attached = 1;
      shot.polarSpeed = -7.0;
      shot.drawAngle = 1.5;
      shot.angle = 2.0;
    }
    Play(game, kPadShot);
    ASSERT_EQ(ActiveShots(p), c.shots) << c.power;
    for (int k = 0; k < c.shots; ++k) {
      const ShotRecord& shot = p.mainShots[k];
      EXPECT_EQ(shot.attached, 0);
      EXPECT_DOUBLE_EQ(shot.polarSpeed, 0.0);
      EXPECT_DOUBLE_EQ(shot.drawAngle, 0.0);
      EXPECT_EQ(shot.damage, c.damage);
      EXPECT_EQ(shot.image, 0);
      // Fired and moved once in the same frame.
      EXPECT_DOUBLE_EQ(shot.x, 312.0);
      EXPECT_DOUBLE_EQ(shot.y, c.y[k]);
      EXPECT_DOUBLE_EQ(shot.rect.left, 296.0);
      EXPECT_DOUBLE_EQ(shot.rect.top, c.y[k] - 8.0);
    }
    EXPECT_TRUE(Requested(game.w(), kSoundBexaShot));
    EXPECT_EQ(ActiveShots(game.first()), 0);
  }
}

TEST(FireSecondVolley, OnlyOnThePressAndNeverWhenOut) {
  struct Case {
    PlayerState state;
    int shots;
  };
  const Case cases[] = {{kPlayerPlaying, 1}, {kPlayerEntering, 1}, {kPlayerOut, 0}};
  for (const Case& c : cases) {
    StageGame game;
    game.second().state = c.state;
    game.second().stateTimer = 100;
    Play(game, kPadShot, 10);
    EXPECT_EQ(ActiveShots(game.second()), c.shots) << c.state;
    EXPECT_EQ(game.second().chargeGauge, c.shots == 0 ? 0 : 10) << c.state;
  }
}

TEST(MoveSecondMainShots, PolarSpeedAddsToTheVelocityAndTheRectangleFollows) {
  struct Case {
    double vx, vy, angle, polarSpeed;
    double dx, dy;
  };
  const double a = 3.14159263 / 3;
  const Case cases[] = {
      {12, 0, 0, 0, 12, 0},
      {0, 0, a, 12, 12 * std::cos(a), 12 * std::sin(a)},
      {0, 0, a, -6, -6 * std::cos(a), -6 * std::sin(a)},
      {3, -2, 3.14159263, 5, 3 + 5 * std::cos(3.14159263), -2 + 5 * std::sin(3.14159263)},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    ShotRecord& shot = p.mainShots[5];
    shot.active = 1;
    shot.x = 300;
    shot.y = 200;
    shot.vx = c.vx;
    shot.vy = c.vy;
    shot.angle = c.angle;
    shot.polarSpeed = c.polarSpeed;
    shot.rect.left = 250;
    shot.rect.top = 150;
    shot.rect.right = 350;
    shot.rect.bottom = 250;
    MoveSecondMainShots(p);
    MoveSecondMainShotRects(p);
    EXPECT_DOUBLE_EQ(shot.x, 300 + c.dx) << c.angle << " " << c.polarSpeed;
    EXPECT_DOUBLE_EQ(shot.y, 200 + c.dy) << c.angle << " " << c.polarSpeed;
    EXPECT_NEAR(shot.rect.left, shot.x - 50, 1e-9);
    EXPECT_NEAR(shot.rect.right, shot.x + 50, 1e-9);
    EXPECT_NEAR(shot.rect.top, shot.y - 50, 1e-9);
    EXPECT_NEAR(shot.rect.bottom, shot.y + 50, 1e-9);
    EXPECT_EQ(shot.age, 1);
  }
}

// Plain shots leave at the bounds; anchors stay anywhere while the area lives
// and go, wherever they are, once it has ended.
TEST(MoveSecondMainShots, AnchorsLeaveWithTheAreaPlainShotsAtTheBounds) {
  struct Case {
    const char* rule;
    int32_t attached;
    int32_t specialActive;
    double x;
    bool stays;
  };
  const Case cases[] = {
      {"plain shot on screen", 0, 1, 300, true},
      {"plain shot past the right bound", 0, 1, 679, false},
      {"plain shot on screen after the area", 0, 0, 300, true},
      {"anchor far outside while the area lives", 1, 1, 900, true},
      {"anchor on screen after the area", 1, 0, 300, false},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    p.special.active = c.specialActive;
    ShotRecord& shot = p.mainShots[3];
    shot.active = 1;
    shot.attached = c.attached;
    shot.x = c.x;
    shot.y = 200;
    shot.vx = 12;
    MoveSecondMainShots(p);
    EXPECT_EQ(shot.active != 0, c.stays) << c.rule;
  }
}

TEST(ChargeBurstsAt, RingsEveryTenStepsSwirlsEveryTenWhenFull) {
  struct Case {
    int32_t gauge;
    int inward;
    bool swirl;
  };
  const Case cases[] = {
      {0, 0, false},  {4, 0, false},  {5, 0, false},  {10, 2, false}, {15, 0, false},
      {20, 1, false}, {30, 2, false}, {40, 1, false}, {70, 2, false}, {79, 0, false},
      {80, 1, true},  {85, 0, false}, {90, 2, true},  {100, 1, true}, {110, 2, true},
  };
  for (const Case& c : cases) {
    const ChargeBursts bursts = ChargeBurstsAt(c.gauge);
    EXPECT_EQ(bursts.inward, c.inward) << c.gauge;
    EXPECT_EQ(bursts.swirl, c.swirl) << c.gauge;
  }
}

TEST(StepSecondCharge, TheChargeSoundIsRequestedWhenTheGaugeReachesTwenty) {
  StageGame game;
  Play(game, kPadShot, 19);
  EXPECT_FALSE(Requested(game.w(), kSoundKolvaCharge));
  Play(game, kPadShot);
  EXPECT_TRUE(Requested(game.w(), kSoundKolvaCharge));
  EXPECT_FALSE(Requested(game.w(), kSoundBexaCharge));
  EXPECT_EQ(game.first().chargeGauge, 0);
}

TEST(StepSecondCharge, ReleaseBelowFiveKeepsFromFiveCancelsFromEightyLaunches) {
  struct Case {
    const char* rule;
    int held;
    int32_t gauge;
    bool launched;
  };
  const Case cases[] = {
      {"a tap adds up", 4, 4, false},
      {"5 cancels", 5, 0, false},
      {"79 cancels", 79, 0, false},
      {"80 launches", 80, 0, true},
      {"120 launches", 120, 0, true},
  };
  for (const Case& c : cases) {
    StageGame game(200, 150, 300, 330);
    World& world = game.w();
    ScratchDir dir;
    const std::string path = dir.Write("kolva_charge.wav", "x");
    world.process.assets.soundEffects[kSoundKolvaCharge] = game.p().LoadSound(path.c_str());
    Play(game, kPadShot, c.held);
    game.p().ClearRecords();
    ClearSounds(world);
    Play(game, 0);
    EXPECT_EQ(Requested(world, kSoundKolvaSpecial), c.launched) << c.rule;
    PlaySoundRequests(world);  // the end of the release frame
    EXPECT_EQ(game.second().chargeGauge, c.gauge) << c.rule;
    EXPECT_EQ(game.second().special.active != 0, c.launched) << c.rule;
    bool stopped = false;
    for (const SoundCall& call : game.p().soundCalls()) {
      stopped |= call.op == SoundOp::kStop &&
                 call.handle == world.process.assets.soundEffects[kSoundKolvaCharge];
    }
    EXPECT_TRUE(stopped) << c.rule;
  }
}

TEST(StepSecondCharge, TheGaugeStandsStillWhileTheAreaLives) {
  StageGame game;
  ChargeAndRelease(game, 80);
  ASSERT_EQ(game.second().special.active, 1);
  Play(game, kPadShot, 30);
  EXPECT_EQ(game.second().chargeGauge, 0);
  Play(game, kPadShot, 20);   // the area has ended: the gauge rises again
  EXPECT_GT(game.second().chargeGauge, 0);
}

// The area is placed 100 pixels ahead of the release point, stays there while
// the character flies away, and lasts 45 frames counting the release frame.
TEST(StepAnchorBurst, TheAreaStaysWhereItWasLaunchedFor45Frames) {
  StageGame game(200, 150, 300, 330);
  ChargeAndRelease(game, 80);
  const ShotRecord& special = game.second().special;
  ASSERT_EQ(special.active, 1);
  EXPECT_EQ(special.damage, 200);
  EXPECT_EQ(special.blend, kBlendAdd);
  EXPECT_EQ(special.age, 1);
  Play(game, kPadUp | kPadLeft, 43);
  EXPECT_LT(game.second().y, 250.0);
  EXPECT_EQ(special.active, 1);
  EXPECT_DOUBLE_EQ(special.x, 400.0);
  EXPECT_DOUBLE_EQ(special.y, 330.0);
  EXPECT_DOUBLE_EQ(special.rect.left, 390.0);
  EXPECT_DOUBLE_EQ(special.rect.top, 320.0);
  EXPECT_DOUBLE_EQ(special.rect.right, 410.0);
  EXPECT_DOUBLE_EQ(special.rect.bottom, 340.0);
  Play(game, 0);
  EXPECT_EQ(special.active, 0);
}

// Anchor i is thrown on the area's age i, 50 pixels out from the character at
// angle i x 0.6283185259999999, and flies out 12 pixels a frame.
TEST(StepAnchorBurst, TenAnchorsAreThrownOneAFrameAroundTheCharacter) {
  StageGame game(200, 150, 300, 240);
  World& world = game.w();
  PlayerRecord& p = game.second();
  Play(game, kPadShot, 80);
  ClearSounds(world);
  Play(game, 0);
  EXPECT_TRUE(Requested(world, kSoundKolvaSpecial));
  EXPECT_EQ(Anchors(p), 1);
  ClearSounds(world);
  Play(game, 0, 9);
  EXPECT_FALSE(Requested(world, kSoundKolvaSpecial));
  ASSERT_EQ(Anchors(p), 10);
  for (int i = 0; i < kAnchorCount; ++i) {
    const ShotRecord& anchor = p.mainShots[i];
    const double a = i * kAnchorAngle;
    const double out = 50.0 + 12.0 * (9 - i);   // thrown, then moved once a frame
    EXPECT_EQ(anchor.attached, 1) << i;
    EXPECT_EQ(anchor.image, 1) << i;
    EXPECT_EQ(anchor.damage, 50) << i;
    EXPECT_EQ(anchor.age, 9 - i) << i;
    EXPECT_DOUBLE_EQ(anchor.angle, a) << i;
    EXPECT_DOUBLE_EQ(anchor.drawAngle, a) << i;
    EXPECT_DOUBLE_EQ(anchor.polarSpeed, 12.0) << i;
    EXPECT_NEAR(anchor.x, 300.0 + out * std::cos(a), 1e-9) << i;
    EXPECT_NEAR(anchor.y, 240.0 + out * std::sin(a), 1e-9) << i;
    EXPECT_NEAR(anchor.rect.right - anchor.rect.left, 100.0, 1e-9) << i;
    EXPECT_NEAR(anchor.rect.top, anchor.y - 50.0, 1e-9) << i;
  }
  Play(game, 0, 10);
  EXPECT_EQ(Anchors(p), 10);
}

// From age 20 an anchor is pulled a twentieth of its distance back toward the
// character each frame, wherever the character now is; at 40 it stops.
TEST(StepAnchorBurst, AnchorsAreReeledBackTowardTheCharacterThenStop) {
  StageGame game(200, 150, 300, 240);
  PlayerRecord& p = game.second();
  ChargeAndRelease(game, 80);
  const ShotRecord& anchor = p.mainShots[0];
  Play(game, 0, 19);
  ASSERT_EQ(anchor.age, 19);
  EXPECT_DOUBLE_EQ(anchor.polarSpeed, 12.0);
  EXPECT_NEAR(anchor.x, 300.0 + 50.0 + 12.0 * 19, 1e-9);
  Play(game, 0);
  ASSERT_EQ(anchor.age, 20);
  EXPECT_DOUBLE_EQ(anchor.angle, 0.0);
  EXPECT_NEAR(anchor.polarSpeed, -(50.0 + 12.0 * 20) / 20.0, 1e-9);
  Play(game, 0);
  EXPECT_NEAR(anchor.x, 300.0 + 290.0 * 19.0 / 20.0, 1e-9);

  // The character flies down: the pull turns toward its new place.
  Play(game, kPadDown, 5);
  const double dx = anchor.x - p.x;
  const double dy = anchor.y - p.y;
  EXPECT_GT(p.y, 240.0);
  EXPECT_NEAR(anchor.angle, std::atan2(dy, dx), 1e-9);
  EXPECT_NEAR(anchor.drawAngle, anchor.angle, 1e-9);
  EXPECT_NEAR(anchor.polarSpeed, -std::sqrt(dx * dx + dy * dy) / 20.0, 1e-9);
  EXPECT_LT(anchor.angle, 0.0);   // the anchor is now above the character

  Play(game, 0, 40 - anchor.age);
  ASSERT_EQ(anchor.age, 40);
  EXPECT_DOUBLE_EQ(anchor.polarSpeed, 0.0);
  const double x = anchor.x;
  const double y = anchor.y;
  Play(game, kPadUp, 3);
  EXPECT_DOUBLE_EQ(anchor.x, x);
  EXPECT_DOUBLE_EQ(anchor.y, y);
}

// Anchors are main shots: thrown into whatever slots are free, skipped when
// none is, and all freed together on the frame after the area ends.
TEST(StepAnchorBurst, AnchorsTakeFreeSlotsAndAllGoWhenTheAreaEnds) {
  StageGame game(200, 150, 300, 240);
  World& world = game.w();
  PlayerRecord& p = game.second();
  for (int k = 0; k < kMainShotCount; ++k) {
    if (k != 3 && k != 9) ParkShot(p.mainShots[k], 320.0, 100.0 + 10.0 * k);
  }
  Play(game, kPadShot, 80);
  ASSERT_EQ(ActiveShots(p), 14);
  ClearSounds(world);
  Play(game, 0);
  EXPECT_TRUE(Requested(world, kSoundKolvaSpecial));
  Play(game, 0, 12);
  EXPECT_EQ(Anchors(p), 2);
  EXPECT_EQ(p.mainShots[3].attached, 1);
  EXPECT_DOUBLE_EQ(p.mainShots[3].angle, 0.0);   // anchor 0
  EXPECT_EQ(p.mainShots[9].attached, 1);
  EXPECT_DOUBLE_EQ(p.mainShots[9].drawAngle, kAnchorAngle);
  EXPECT_EQ(ActiveShots(p), 16);

  Play(game, 0, 32);   // the release frame and 44 more: the area's last frame
  ASSERT_EQ(p.special.active, 0);
  EXPECT_EQ(Anchors(p), 2);
  Play(game, 0);
  EXPECT_EQ(Anchors(p), 0);
  EXPECT_EQ(ActiveShots(p), 14);
}

// The burst is heard when it starts even if the first anchor finds no slot.
TEST(StepAnchorBurst, AFullArrayThrowsNothingButTheAreaStillStrikes) {
  StageGame game(200, 150, 300, 240);
  World& world = game.w();
  PlayerRecord& p = game.second();
  for (int k = 0; k < kMainShotCount; ++k) ParkShot(p.mainShots[k], 320.0, 100.0 + 10.0 * k);
  Play(game, kPadShot, 80);
  ClearSounds(world);
  Play(game, 0);
  EXPECT_EQ(p.special.active, 1);
  EXPECT_TRUE(Requested(world, kSoundKolvaSpecial));
  Play(game, 0, 15);
  EXPECT_EQ(Anchors(p), 0);
  p.mainShots[7].active = 0;   // a slot frees after the throwing frames: nothing is thrown late
  Play(game, 0, 5);
  EXPECT_EQ(Anchors(p), 0);
}

}  // namespace

namespace {

int EffectsOfKind(const World& world, int kind) {
  int n = 0;
  for (const EffectRecord& effect : world.run.effects) n += effect.active > 0 && effect.kind == kind;
  return n;
}

// The charge shows itself: five inward rings every ten gauge steps from 10, a
// swirl of five from 80, and a trail behind each anchor while it flies out.
TEST(StepSecondCharge, TheChargeAndTheBurstSpawnTheirEffects) {
  StageGame game;
  World& world = game.w();
  constexpr int kInward = 9;
  constexpr int kSwirl = 26;
  constexpr int kTrail = 12;
  Play(game, kPadShot, 9);
  EXPECT_EQ(EffectsOfKind(world, kInward), 0);
  Play(game, kPadShot);   // gauge 10
  EXPECT_EQ(EffectsOfKind(world, kInward), 5);
  Play(game, kPadShot, 10);   // gauge 20: the first five still live
  EXPECT_EQ(EffectsOfKind(world, kInward), 10);
  EXPECT_EQ(EffectsOfKind(world, kSwirl), 0);
  Play(game, kPadShot, 60);   // gauge 80
  EXPECT_EQ(EffectsOfKind(world, kSwirl), 5);
  Play(game, 0);   // release: the rings end with the gauge, the anchors fly
  EXPECT_EQ(EffectsOfKind(world, kInward), 0);
  Play(game, 0, 3);
  EXPECT_GT(EffectsOfKind(world, kTrail), 0);
}

}  // namespace
