// The title splash and the main menu.
#pragma once

#include <cstdint>

struct FadeScreen;
struct World;

// Brightness rule shared by the splash, the game-over and the closing screens:
// fade in over 128 frames, hold, fade out over 127, leave at frame 600 or when
// pressed. Returns true on the frame the screen is left (counter and brightness
// are back at 0).
bool StepFadeHold(FadeScreen& screen, bool pressed);

void StepSplash(World& world);
void StepMenu(World& world);
