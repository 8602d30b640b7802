// Helpers for the stage-play tests: a world with both characters in play and
// joypad masks for the actions of the default button map.
#pragma once

#include <cstdint>
#include <cstring>

#include "world/world.h"
#include "input/pad.h"
#include "player/player.h"
#include "tests/test_support.h"

// Joypad bits that the default button map reads.
constexpr int32_t kPadDown = 1 << 0;
constexpr int32_t kPadLeft = 1 << 1;
constexpr int32_t kPadRight = 1 << 2;
constexpr int32_t kPadUp = 1 << 3;
constexpr int32_t kPadShot = 1 << 4;
constexpr int32_t kPadSkip = 1 << 6;
constexpr int32_t kPadPause = 1 << 10;

// One frame of input: both slots' joypads, no keys.
inline void Poll(World& world, int32_t pad1, int32_t pad2 = 0) {
  uint8_t keys[256] = {};
  PollKeyboard(world, keys);
  PollJoypad(world, 0, pad1);
  PollJoypad(world, 1, pad2);
}

// Both characters playing at the given places, a stage of the given length
// under way, the default buttons, nothing else alive.
struct StageGame : TestGame {
  explicit StageGame(double x1 = 200.0, double y1 = 150.0, double x2 = 200.0,
                     double y2 = 330.0) {
    World& state = w();
    ResetButtonMap(state);
    state.process.playerCount = 2;
    state.process.sceneState = kSceneStagePlay;
    InitPlayerForRun(first(), kFirstPlayer, y1);
    InitPlayerForRun(second(), kSecondPlayer, y2);
    first().x = x1;
    second().x = x2;
    for (PlayerRecord* p : {&first(), &second()}) {
      p->rect.left = p->x - 5;
      p->rect.right = p->x + 5;
    }
    state.stage.stageClock = 1;
    state.stage.stageLength = 8500;
    state.stage.scrollVX = 1.0;
    state.run.companion.active = 1;
  }
  PlayerRecord& first() { return world->run.players[0]; }
  PlayerRecord& second() { return world->run.players[1]; }
};

// An active bullet of size w x h centred on (x, y), moving by (vx, vy).
inline void PlaceBullet(BulletRecord& bullet, double x, double y, double w = 10.0,
                        double h = 10.0, double vx = 0.0, double vy = 0.0) {
  std::memset(&bullet, 0, sizeof bullet);
  bullet.active = 1;
  bullet.x = x;
  bullet.y = y;
  bullet.vx = vx;
  bullet.vy = vy;
  bullet.scale = 1.0;
  bullet.hitWidth = w;
  bullet.hitHeight = h;
  bullet.rect = CentredRect(x, y, w, h);
}
