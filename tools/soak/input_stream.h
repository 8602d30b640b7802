// The soak's player: a seeded stream of random but plausible input. It looks at
// the scene the game is in and acts as a restless player would there: it pages
// through dialogue, flies and shoots, pauses, answers continues yes or no,
// changes and saves the key configuration, opens the endings and abandons runs.
// The same seed and the same game give the same keys, frame by frame.
#pragma once

#include <cstdint>

struct World;

class SoakInput {
 public:
  explicit SoakInput(uint64_t seed);
  // The keys (256 states by keyboard code) and joypad masks held this frame.
  void Next(const World& world, uint8_t keys[256], int32_t pads[2]);

  // One player's buttons, as bits.
  enum Button : uint32_t {
    kLeft = 1,
    kUp = 2,
    kRight = 4,
    kDown = 8,
    kShot = 16,
    kSkip = 32,
    kPause = 64,
  };

 private:
  uint64_t Draw();
  // 0 .. n - 1.
  int Below(int n);
  bool Chance(int inN) { return Below(inN) == 0; }

  // Presses b this frame unless it was held the frame before (then lets go).
  void Tap(int player, uint32_t b);
  // Moves a cursor towards target with up or down, then presses shot on it.
  void Choose(int32_t cursor, int32_t target);
  void StartIntent(int32_t scene);

  void Menu(const World& world);
  void KeyConfig(const World& world);
  void Endings(const World& world);
  void Dialogue();
  void Play(const World& world);
  void Pause(const World& world);
  void Continue(const World& world);
  void FadeScreen();

  uint64_t state_;
  int32_t scene_ = -1;    // the scene the intent was chosen for
  int32_t target_ = 0;    // the item, row or answer the intent aims at
  int32_t timer_ = 0;     // frames the intent has lasted
  int32_t patience_ = 0;  // frames it may last
  uint32_t held_[2] = {};
  uint32_t previous_[2] = {};
  uint32_t steer_[2] = {};  // direction held while flying
  int32_t padBits_ = 0;     // joypad buttons held on the key-configuration screen
};
