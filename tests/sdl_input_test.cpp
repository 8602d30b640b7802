// The SDL backend's keyboard and joypad samples: a press that comes and goes
// between two samples still reaches the game, held for one frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "game/main_loop.h"
#include "platform/sdl/input_latch.h"
#include "platform/keycodes.h"
#include "platform/sdl/sdl_platform.h"
#include "world/world.h"

namespace {

TEST(InputLatch, APressSinceTheLastSampleReadsHeldOnceAndIsThenForgotten) {
  InputLatch latch;
  uint8_t keys[256] = {};
  keys[kKeyEscape + 1] = 1;   // held at the sample
  latch.KeyDown(kKeyEscape);
  latch.KeyDown(-1);
  latch.KeyDown(256);
  latch.TakeKeys(keys);
  EXPECT_EQ(keys[kKeyEscape], 1);
  EXPECT_EQ(keys[kKeyEscape + 1], 1);
  uint8_t next[256] = {};
  latch.TakeKeys(next);
  EXPECT_EQ(next[kKeyEscape], 0);

  latch.PadDown(2, 1 << 10);
  latch.PadDown(3, 1 << 4);
  EXPECT_EQ(latch.TakePad(1, 1 << 5), 1 << 5);
  EXPECT_EQ(latch.TakePad(2, 1 << 5), (1 << 5) | (1 << 10));
  EXPECT_EQ(latch.TakePad(2, 0), 0);
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  return event;
}

// The real backend on SDL's dummy display: a tap of Escape pressed and released
// within one frame gives the hold counter 1 on the next frame and 0 after.
TEST(SdlInput, AKeyTappedBetweenTwoFramesIsHeldForOneFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Platform> platform = CreateSdlPlatform(WindowRequest{}, "velmora test");
  ASSERT_NE(platform, nullptr);
  WorldPtr world = MakeWorld(platform.get());
  SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  const int counts[] = {1, 0, 0};
  for (int expected : counts) {
    ASSERT_TRUE(platform->ProcessMessages());
    PollInput(*world, nullptr);
    EXPECT_EQ(world->process.keyHoldCount[kKeyEscape], expected);
  }
  platform.reset();
  SDL_Quit();
}

}  // namespace
