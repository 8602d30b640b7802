// Drawn like the pause menu: a heading in the heavy face, lines in the medium
// one, centred, on the dimmed splash picture.
#include "front/connection_screen.h"

#include <cstdio>

#include "world/world.h"
#include "front/menu_text.h"
#include "world/worded_image.h"
#include "platform/platform.h"

namespace {

// Centres on a 640-wide frame by starting half the measured width left of x 320; for example, a
// 200-pixel text starts at x 220.
void Centred(World& world, const char* text, int y, int32_t font, uint32_t color) {
  Platform& platform = *world.platform;
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

// Every step has its own heading; kNone is reached only for a value outside the listed steps.
MenuText Heading(ConnectionStep step) {
  switch (step) {
    case ConnectionStep::kWaiting:
      return MenuText::kConnectionWaiting;
    case ConnectionStep::kConnecting:
      return MenuText::kConnectionConnecting;
    case ConnectionStep::kMeasuring:
      return MenuText::kConnectionMeasuring;
    case ConnectionStep::kStarting:
      return MenuText::kConnectionStarting;
    case ConnectionStep::kEnded:
      return MenuText::kConnectionEnded;
    case ConnectionStep::kNotStarted:
      return MenuText::kConnectionNotStarted;
  }
  return MenuText::kNone;
}

}  // namespace

void DrawConnectionScreen(World& world, const ConnectionView& view) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  platform.SetDrawBright(255, 255, 255);
  // The splash is drawn opaque at full brightness, then a black box at alpha 210 dims it, and the
  // blend is reset so the text that follows draws undimmed.
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, WordedImage(world, assets.splashImage, assets.englishSplashImage), false);
  platform.SetDrawBlendMode(kBlendAlpha, 210);
  platform.DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);

  Centred(world, Say(world, MenuText::kOnlineHeading), 120, assets.mediumFont, assets.white);
  Centred(world, Say(world, Heading(view.step)), 160, assets.heavyFont, assets.white);
  // Lines longer than 159 bytes are cut by snprintf rather than overrunning the buffer.
  char line[160];
  if (view.step == ConnectionStep::kWaiting) {
    std::snprintf(line, sizeof line, Say(world, MenuText::kConnectionPort), view.port);
    // The join code line is drawn only when a code has been set; an empty code string leaves it
    // out.
    if (view.code[0] != 0) {
      char code[80];
      std::snprintf(code, sizeof code, Say(world, MenuText::kConnectionCode), view.code);
      Centred(world, code, 270, assets.heavyFont, assets.white);
    }
  } else if (view.step == ConnectionStep::kEnded || view.step == ConnectionStep::kNotStarted) {
    // The notice is passed through "%s" so any percent sign in it is printed as is, not read as a
    // format.
    std::snprintf(line, sizeof line, "%s", view.notice);
  } else {
    std::snprintf(line, sizeof line, Say(world, MenuText::kConnectionPartner), view.address);
  }
  Centred(world, line, 230, assets.mediumFont, assets.white);
  // roundTripMs of -1 means not measured yet, so the line is hidden; a measured 0 ms is still
  // shown.
  if (view.roundTripMs >= 0) {
    std::snprintf(line, sizeof line, Say(world, MenuText::kConnectionRoundTrip), view.roundTripMs);
    Centred(world, line, 270, assets.mediumFont, assets.white);
  }
  // A delay of 0 means it is not decided yet, so only a positive delay is shown.
  if (view.delay > 0) {
    std::snprintf(line, sizeof line, Say(world, MenuText::kConnectionDelay), view.delay);
    Centred(world, line, 300, assets.mediumFont, assets.white);
  }
  // The ended and not-started steps name the shot key for leaving; the other steps name Escape.
  const bool over =
      view.step == ConnectionStep::kEnded || view.step == ConnectionStep::kNotStarted;
  const char* leave = Say(world, over ? MenuText::kConnectionShotToTitle
                                        : MenuText::kConnectionEscToTitle);
  Centred(world, leave, 380, assets.mediumFont, assets.red);
}

// Bottom right above the status bar, on a dimmed strip as the pause menu dims
// the game: small enough to leave the held frame readable.
void DrawPartnerWaitNote(World& world) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  const char* note = Say(world, MenuText::kConnectionWaiting);
  const int w = platform.TextWidth(note, TextEncoding::kUtf8, assets.mediumFont);
  const int right = 632;
  // The strip ends at x 632 with 8 pixels of padding on each side of the text; for example, a
  // 100-pixel note gives a box from 516 to 632 and text at 524.
  const int left = right - w - 16;
  platform.SetDrawBlendMode(kBlendAlpha, 160);
  platform.DrawBox(left, 400, right, 432, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
  platform.DrawString(static_cast<float>(left + 8), 406.0f, note, TextEncoding::kUtf8, assets.white,
                      assets.mediumFont);
}
