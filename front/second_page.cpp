// Drawn like the main menu it continues: the menu's background and cursor, the
// items as text centred where the menu centres its own.
#include "front/second_page.h"

#include <iterator>

#include "front/menu_text.h"
#include "front/page_input.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "world/sound_requests.h"
#include "world/world.h"

namespace {

// The same centre, first row and step as the main menu's items, so the menu's cursor picture lands
// on these rows: item 2 sits at 260 + 2 × 30 = 320.
constexpr int kItemsCentreX = 460;
constexpr int kFirstItemY = 260;
constexpr int kItemStep = 30;
// The menu's item pictures are 28 pixels tall; the text sits in their middle.
constexpr int kTextDropY = 5;
// The cream of the menu's item pictures.
constexpr uint32_t kItemColor = MakeColor(250, 232, 190);

// kPageItems' order is the cursor's order, so cursor n chooses the nth entry.
struct PageItem {
  MenuText label;
  PageChoice choice;
};

// Top to bottom.
constexpr PageItem kPageItems[] = {
    {MenuText::kPageOnline, PageChoice::kOnline},      // 0 online co-op
    {MenuText::kPagePractice, PageChoice::kPractice},  // 1 practice
    {MenuText::kPageReplays, PageChoice::kReplays},    // 2 the replays kept
    {MenuText::kPageOptions, PageChoice::kOptions},    // 3 options
};
// Counted from the table, so the cursor's wrap and SecondPageItemCount follow any entry added
// there.
constexpr int kPageItemCount = static_cast<int>(std::size(kPageItems));

// Centres by measuring the text first; with integer halving, a 101-pixel string centred on 460
// starts at x 410.
void DrawAt(Platform& platform, const char* text, int centreX, int y, uint32_t color,
            int32_t font) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(centreX - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

// Ends the text at x 630 whatever its width.
void DrawRightAligned(Platform& platform, const char* text, int y, uint32_t color, int32_t font) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(630 - w), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

}  // namespace

int SecondPageItemCount() { return kPageItemCount; }

// Slots outside the effect range are ignored, so the index into soundEffects stays in bounds.
void PlayFrontSound(const World& world, int slot) {
  if (slot < 0 || slot >= kSoundEffectSlots) return;
  world.platform->PlaySound(world.process.assets.soundEffects[slot], kPlayBack, true);
}

// Going back is checked first: a pass holding both Escape and shot returns kBack and never reaches
// the choice.
PageChoice UpdateSecondPage(const World& world, SecondPage& page, const PageInput& input) {
  if (KeyPressed(input, kKeyEscape) || ActionPressed(world, input, kActionLeft) ||
      ActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    return PageChoice::kBack;
  }
  if (ActionPressed(world, input, kActionShot) || KeyPressed(input, kKeyEnter) ||
      KeyPressed(input, kKeyNumpadEnter)) {
    PlayFrontSound(world, kSoundDecide);
    // Indexes without a check; the wrap below is what keeps the cursor within the table.
    return kPageItems[page.cursor].choice;
  }
  int step = 0;
  // Up wins over down when both are pressed.
  if (ActionPressed(world, input, kActionUp)) {
    step = -1;
  } else if (ActionPressed(world, input, kActionDown)) {
    step = 1;
  }
  if (step != 0) {
    // Adding the count before the remainder keeps it non-negative: cursor 0 with step -1 gives (0
    // − 1 + 4) % 4 = 3, the bottom row.
    page.cursor = (page.cursor + step + kPageItemCount) % kPageItemCount;
    PlayFrontSound(world, kSoundCursor);
  }
  return PageChoice::kStay;
}

void DrawSecondPage(World& world, const SecondPage& page) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  // menuImages 0 is the menu's background and 1 its cursor, drawn at the chosen row's y.
  platform.DrawImage(0, 0, assets.menuImages[0], true);
  platform.DrawImage(0, static_cast<float>(kFirstItemY + kItemStep * page.cursor),
                     assets.menuImages[1], true);
  DrawAt(platform, Say(world, MenuText::kPageHeading), kItemsCentreX, kFirstItemY - 44, assets.white,
         assets.mediumFont);
  for (int item = 0; item < kPageItemCount; ++item) {
    DrawAt(platform, Say(world, kPageItems[item].label), kItemsCentreX,
           kFirstItemY + kItemStep * item + kTextDropY, kItemColor, assets.heavyFont);
  }
  DrawRightAligned(platform, Say(world, MenuText::kPageFooter), 450, assets.white, assets.smallFont);
}

// Uses the main menu's brightness so the hint fades in and out with the menu behind it.
void DrawSecondPageHint(World& world) {
  Platform& platform = *world.platform;
  const int b = world.process.menu.brightness;
  platform.SetDrawBright(b, b, b);
  DrawRightAligned(platform, Say(world, MenuText::kPageHint), 450, world.process.assets.white,
                   world.process.assets.smallFont);
}
