// Drawn like the connection screen that follows them: the dimmed splash
// picture, a heading, lines centred in the game's fonts, the way out in red.
#include "front/online_menu.h"

#include <cstdio>
#include <iterator>

#include "front/page_input.h"
#include "front/second_page.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "world/sound_requests.h"
#include "world/world.h"
#include "world/worded_image.h"

namespace {

struct ChoiceRow {
  MenuText label;
  MenuText note;
};

// The choice, top to bottom.
constexpr ChoiceRow kChoices[] = {
    {MenuText::kChooseHost, MenuText::kChooseHostNote},  // 0 host
    {MenuText::kChooseJoin, MenuText::kChooseJoinNote},  // 1 join
};
constexpr int kChoiceCount = static_cast<int>(std::size(kChoices));
constexpr int kFirstChoiceY = 190;
constexpr int kChoiceStep = 64;

// The join screen's two fields.
constexpr int kFieldLeft = 80;
constexpr int kFieldRight = 560;
constexpr int kFieldY[2] = {190, 280};
constexpr int kFieldHeight = 30;
// How many of the machine's addresses the host's screen lists.
constexpr int kAddressLines = 4;

bool ConfirmPressed(const PageInput& input) {
  return KeyPressed(input, kKeyEnter) || KeyPressed(input, kKeyNumpadEnter);
}

OnlineStep UpdateChoice(const World& world, OnlineMenu& menu, const PageInput& input) {
  if (KeyPressed(input, kKeyEscape) || ActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    return OnlineStep::kBack;
  }
  if (ActionPressed(world, input, kActionShot) || ConfirmPressed(input)) {
    PlayFrontSound(world, kSoundDecide);
    menu.problem = MenuText::kNone;
    if (menu.choice == 0) {
      menu.screen = OnlineScreen::kHost;
      return OnlineStep::kHostChosen;
    }
    menu.screen = OnlineScreen::kJoin;
    menu.field = 0;
    menu.repeat = KeyRepeat{};
    return OnlineStep::kJoinChosen;
  }
  int step = 0;
  if (ActionPressed(world, input, kActionUp)) {
    step = -1;
  } else if (ActionPressed(world, input, kActionDown)) {
    step = 1;
  }
  if (step != 0) {
    menu.choice = (menu.choice + step + kChoiceCount) % kChoiceCount;
    PlayFrontSound(world, kSoundCursor);
  }
  return OnlineStep::kStay;
}

OnlineStep UpdateHost(const World& world, OnlineMenu& menu, const PageInput& input) {
  if (KeyPressed(input, kKeyEscape) || ActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    menu.screen = OnlineScreen::kChoice;
    menu.problem = MenuText::kNone;
    return OnlineStep::kStay;
  }
  if (ActionPressed(world, input, kActionShot) || ConfirmPressed(input)) {
    PlayFrontSound(world, kSoundDecide);
    return OnlineStep::kStartHosting;
  }
  return OnlineStep::kStay;
}

// The keyboard's own keys only: the second player's keys are letters here.
OnlineStep UpdateJoin(const World& world, OnlineMenu& menu, const PageInput& input) {
  if (KeyPressed(input, kKeyEscape) || PadActionPressed(world, input, kActionSkip)) {
    PlayFrontSound(world, kSoundCursor);
    menu.screen = OnlineScreen::kChoice;
    menu.problem = MenuText::kNone;
    return OnlineStep::kStay;
  }
  if (ConfirmPressed(input) || PadActionPressed(world, input, kActionShot)) {
    PlayFrontSound(world, kSoundDecide);
    menu.problem = MenuText::kNone;
    if (menu.field == 0) {
      menu.field = 1;
      return OnlineStep::kStay;
    }
    return OnlineStep::kConnect;
  }
  if (KeyPressed(input, kKeyUp) || KeyPressed(input, kKeyDown) || KeyPressed(input, kKeyTab) ||
      PadActionPressed(world, input, kActionUp) || PadActionPressed(world, input, kActionDown)) {
    menu.field = 1 - menu.field;
    menu.repeat = KeyRepeat{};
    PlayFrontSound(world, kSoundCursor);
    return OnlineStep::kStay;
  }
  int keys[16];
  const int typed = TypedKeys(input, menu.repeat, keys, static_cast<int>(std::size(keys)));
  TextField& field = menu.field == 0 ? menu.address : menu.code;
  for (int k = 0; k < typed; ++k) {
    TypeKey(field, keys[k], ShiftHeld(input));
    menu.problem = MenuText::kNone;
  }
  return OnlineStep::kStay;
}

void Centred(Platform& platform, const char* text, int y, int32_t font, uint32_t color) {
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

void DrawBackground(World& world) {
  Platform& platform = *world.platform;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  const AssetHandles& assets = world.process.assets;
  platform.DrawImage(0, 0, WordedImage(world, assets.splashImage, assets.englishSplashImage), false);
  platform.SetDrawBlendMode(kBlendAlpha, 210);
  platform.DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
}

void DrawChoice(World& world, const OnlineMenu& menu) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  Centred(platform, Say(world, MenuText::kOnlineHeading), 110, assets.heavyFont, assets.white);
  const int top = kFirstChoiceY + kChoiceStep * menu.choice - 8;
  platform.SetDrawBlendMode(kBlendAlpha, 100);
  platform.DrawBox(170, top, 470, top + 54, assets.red, true);
  platform.SetDrawBlendMode(kBlendNone, 0);
  for (int i = 0; i < kChoiceCount; ++i) {
    const int y = kFirstChoiceY + kChoiceStep * i;
    Centred(platform, Say(world, kChoices[i].label), y, assets.heavyFont, assets.white);
    Centred(platform, Say(world, kChoices[i].note), y + 24, assets.smallFont, assets.white);
  }
  Centred(platform, Say(world, MenuText::kChoiceFooter), 400, assets.mediumFont, assets.red);
}

void DrawHost(World& world, const OnlineMenu& menu, const HostView& host) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  Centred(platform, Say(world, MenuText::kHostHeading), 80, assets.heavyFont, assets.white);
  Centred(platform, Say(world, MenuText::kHostTell), 116, assets.mediumFont, assets.white);
  char line[160];
  int y = 160;
  Centred(platform, Say(world, MenuText::kHostAddresses), y, assets.smallFont, assets.white);
  y += 24;
  if (host.addresses.empty()) {
    Centred(platform, Say(world, MenuText::kHostNoAddress), y, assets.mediumFont, assets.white);
    y += 26;
  }
  for (size_t i = 0; i < host.addresses.size() && i < kAddressLines; ++i) {
    Centred(platform, host.addresses[i].c_str(), y, assets.mediumFont, assets.white);
    y += 26;
  }
  y += 10;
  std::snprintf(line, sizeof line, "%s  %d", Say(world, MenuText::kHostPort), host.port);
  Centred(platform, line, y, assets.mediumFont, assets.white);
  y += 40;
  Centred(platform, Say(world, MenuText::kHostCode), y, assets.smallFont, assets.white);
  const char* code = host.code.empty() ? Say(world, MenuText::kHostNoCode) : host.code.c_str();
  Centred(platform, code, y + 24, assets.heavyFont, assets.white);
  if (menu.problem != MenuText::kNone) {
    Centred(platform, Say(world, menu.problem), 360, assets.mediumFont, assets.red);
  }
  Centred(platform, Say(world, MenuText::kHostFooter), 400, assets.mediumFont, assets.red);
}

// A field's text, its tail when it is wider than the box, and the caret.
void DrawField(World& world, const TextField& field, int index, bool chosen, bool caret) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  const int top = kFieldY[index];
  const uint32_t frame = chosen ? assets.white : MakeColor(110, 110, 110);
  platform.SetDrawBlendMode(kBlendAlpha, 120);
  platform.DrawBox(kFieldLeft, top, kFieldRight, top + kFieldHeight, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
  platform.DrawBox(kFieldLeft, top, kFieldRight, top + kFieldHeight, frame, false);
  std::string shown = field.text + (chosen && caret ? "_" : "");
  const int room = kFieldRight - kFieldLeft - 16;
  size_t from = 0;
  while (from < shown.size() &&
         platform.TextWidth(shown.c_str() + from, TextEncoding::kUtf8, assets.mediumFont) > room) {
    ++from;
  }
  platform.DrawString(static_cast<float>(kFieldLeft + 8), static_cast<float>(top + 6),
                      shown.c_str() + from, TextEncoding::kUtf8, assets.white, assets.mediumFont);
}

void DrawJoin(World& world, const OnlineMenu& menu) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  Centred(platform, Say(world, MenuText::kJoinHeading), 80, assets.heavyFont, assets.white);
  const MenuText labels[2] = {MenuText::kJoinAddress, MenuText::kJoinCode};
  const TextField* fields[2] = {&menu.address, &menu.code};
  const bool caret = (menu.passes / 30) % 2 == 0;
  for (int i = 0; i < 2; ++i) {
    platform.DrawString(static_cast<float>(kFieldLeft), static_cast<float>(kFieldY[i] - 26),
                        Say(world, labels[i]), TextEncoding::kUtf8, assets.white, assets.mediumFont);
    DrawField(world, *fields[i], i, menu.field == i, caret);
  }
  if (menu.problem != MenuText::kNone) {
    Centred(platform, Say(world, menu.problem), 344, assets.mediumFont, assets.red);
  }
  Centred(platform, Say(world, MenuText::kJoinFooter), 400, assets.mediumFont, assets.red);
}

}  // namespace

OnlineStep UpdateOnlineMenu(const World& world, OnlineMenu& menu, const PageInput& input) {
  ++menu.passes;
  switch (menu.screen) {
    case OnlineScreen::kChoice:
      return UpdateChoice(world, menu, input);
    case OnlineScreen::kHost:
      return UpdateHost(world, menu, input);
    case OnlineScreen::kJoin:
      return UpdateJoin(world, menu, input);
  }
  return OnlineStep::kStay;
}

void DrawOnlineMenu(World& world, const OnlineMenu& menu, const HostView& host) {
  DrawBackground(world);
  switch (menu.screen) {
    case OnlineScreen::kChoice:
      DrawChoice(world, menu);
      break;
    case OnlineScreen::kHost:
      DrawHost(world, menu, host);
      break;
    case OnlineScreen::kJoin:
      DrawJoin(world, menu);
      break;
  }
}
