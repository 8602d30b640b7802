// The main menu's second page, reached with a right press from the menu: the
// ways to play that the command line also holds, one row of a table each. It
// lives outside the world like the online screens: the menu stays as it was
// while the page is shown.
#pragma once

struct PageInput;
struct World;

enum class PageChoice {
  kStay,
  kBack,    // left, Escape or skip: back to the main menu
  kOnline,    // the online screens
  kPractice,  // the practice screen
  kReplays,   // the replays screen
  kOptions,   // the options screen
};

struct SecondPage {
  int cursor = 0;
};

int SecondPageItemCount();
// Up and down move the cursor (wrapping), shot or Enter chooses.
PageChoice UpdateSecondPage(const World& world, SecondPage& page, const PageInput& input);
void DrawSecondPage(World& world, const SecondPage& page);
// The hint over the main menu that the page is there, faded with the menu.
void DrawSecondPageHint(World& world);
// A front screen's sound effect, played at once: these screens make no sound
// requests in the world.
void PlayFrontSound(const World& world, int slot);
