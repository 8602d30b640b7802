// The fill of a player shot: the description's fields written, the optional ones
// left out keeping what the record held.
#include <gtest/gtest.h>

#include "bullet/player_shot.h"

namespace {

// A record that held an anchor: every field differs from what the fills write.
ShotRecord StaleShot() {
  // Every field is set to a value that no fill below writes, so any field a fill leaves alone
  // shows up as its stale value.
  ShotRecord shot{};
  shot.active = 0;
  shot.damage = 50;
  shot.age = 33;
  shot.image = 1;
  shot.blend = kBlendAdd;
  shot.blendAmount = 7;
  shot.attached = 1;
  shot.scale = 2.5;
  shot.angle = 0.7;
  shot.drawAngle = 0.9;
  shot.polarSpeed = -4;
  shot.x = shot.y = shot.vx = shot.vy = 99;
  shot.rect = CentredRect(99, 99, 100, 100);
  shot.hitWidth = shot.hitHeight = 100;
  return shot;
}

TEST(FillShot, WritesTheDescriptionAndPutsTheShotInFlightFromAgeZero) {
  ShotRecord shot = StaleShot();
  FillShot(shot, {.damage = 8, .image = 0, .blend = kBlendAlpha, .amount = 255, .x = 100,
                  .y = 40, .vx = 12, .vy = -1, .w = 32, .h = 16});
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(shot.age, 0);
  EXPECT_EQ(shot.damage, 8);
  EXPECT_EQ(shot.image, 0);
  EXPECT_EQ(shot.blend, kBlendAlpha);
  EXPECT_EQ(shot.blendAmount, 255);
  EXPECT_EQ(shot.x, 100.0);
  EXPECT_EQ(shot.y, 40.0);
  EXPECT_EQ(shot.vx, 12.0);
  EXPECT_EQ(shot.vy, -1.0);
  EXPECT_EQ(shot.hitWidth, 32.0);
  EXPECT_EQ(shot.hitHeight, 16.0);
  // The rect is centred on the position with the hit size: 100 - 32/2 = 84, 100 + 32/2 = 116, 40 -
  // 16/2 = 32, 40 + 16/2 = 48.
  EXPECT_EQ(shot.rect.left, 84.0);
  EXPECT_EQ(shot.rect.top, 32.0);
  EXPECT_EQ(shot.rect.right, 116.0);
  EXPECT_EQ(shot.rect.bottom, 48.0);
}

TEST(FillShot, AnOptionalFieldLeftOutKeepsWhatTheRecordHeld) {
  struct Case {
    const char* name;
    PlayerShot shot;
    int32_t attached;
    double scale, angle, drawAngle, polarSpeed;
  };
  // Optional fields missing from the designated initializer keep StaleShot's values (1, 2.5, 0.7,
  // 0.9, -4). Given fields overwrite them, and an explicit zero counts as given. In "given as
  // zero" only scale and angle become 0, while drawAngle and polarSpeed stay 0.9 and -4.
  const Case cases[] = {
      {"all left out", {.x = 1}, 1, 2.5, 0.7, 0.9, -4},
      {"all given",
       {.attached = 0, .scale = 1, .angle = 0.25, .drawAngle = 0.5, .polarSpeed = 12, .x = 1},
       0, 1, 0.25, 0.5, 12},
      {"given as zero", {.scale = 0, .angle = 0, .x = 1}, 1, 0, 0, 0.9, -4},
  };
  for (const Case& c : cases) {
    ShotRecord shot = StaleShot();
    FillShot(shot, c.shot);
    EXPECT_EQ(shot.attached, c.attached) << c.name;
    EXPECT_EQ(shot.scale, c.scale) << c.name;
    EXPECT_EQ(shot.angle, c.angle) << c.name;
    EXPECT_EQ(shot.drawAngle, c.drawAngle) << c.name;
    EXPECT_EQ(shot.polarSpeed, c.polarSpeed) << c.name;
  }
}

}  // namespace
