// Drawn like the pause menu: a heading in the heavy face, lines in the medium
// one, centred, on the dimmed splash picture.
#include "front/connection_screen.h"

#include <cstdio>

#include "world/world.h"
#include "platform/platform.h"

namespace {

void Centred(World& world, const char* text, int y, int32_t font, uint32_t color) {
  Platform& platform = *world.platform;
  const int w = platform.TextWidth(text, TextEncoding::kUtf8, font);
  platform.DrawString(static_cast<float>(320 - w / 2), static_cast<float>(y), text,
                      TextEncoding::kUtf8, color, font);
}

const char* Heading(ConnectionStep step) {
  switch (step) {
    case ConnectionStep::kWaiting:
      return "相手を待っています";
    case ConnectionStep::kConnecting:
      return "接続しています";
    case ConnectionStep::kMeasuring:
      return "通信を測っています";
    case ConnectionStep::kStarting:
      return "まもなく始まります";
    case ConnectionStep::kEnded:
      return "通信が終わりました";
    case ConnectionStep::kNotStarted:
      return "始められませんでした";
  }
  return "";
}

}  // namespace

void DrawConnectionScreen(World& world, const ConnectionView& view) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, assets.splashImage, false);
  platform.SetDrawBlendMode(kBlendAlpha, 210);
  platform.DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);

  Centred(world, "オンライン協力プレイ", 120, assets.mediumFont, assets.white);
  Centred(world, Heading(view.step), 160, assets.heavyFont, assets.white);
  char line[160];
  if (view.step == ConnectionStep::kWaiting) {
    std::snprintf(line, sizeof line, "ポート %d で待っています", view.port);
    if (view.code[0] != 0) {
      char code[80];
      std::snprintf(code, sizeof code, "参加コード %s", view.code);
      Centred(world, code, 270, assets.heavyFont, assets.white);
    }
  } else if (view.step == ConnectionStep::kEnded || view.step == ConnectionStep::kNotStarted) {
    std::snprintf(line, sizeof line, "%s", view.notice);
  } else {
    std::snprintf(line, sizeof line, "相手: %s", view.address);
  }
  Centred(world, line, 230, assets.mediumFont, assets.white);
  if (view.roundTripMs >= 0) {
    std::snprintf(line, sizeof line, "往復 %d ミリ秒", view.roundTripMs);
    Centred(world, line, 270, assets.mediumFont, assets.white);
  }
  if (view.delay > 0) {
    std::snprintf(line, sizeof line, "入力遅延 %d フレーム", view.delay);
    Centred(world, line, 300, assets.mediumFont, assets.white);
  }
  const bool over =
      view.step == ConnectionStep::kEnded || view.step == ConnectionStep::kNotStarted;
  const char* leave = over ? "ショットでタイトルへ戻ります" : "Escキーでタイトルへ戻ります";
  Centred(world, leave, 380, assets.mediumFont, assets.red);
}

// Bottom right above the status bar, on a dimmed strip as the pause menu dims
// the game: small enough to leave the held frame readable.
void DrawPartnerWaitNote(World& world) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  const int w = platform.TextWidth(kPartnerWaitNote, TextEncoding::kUtf8, assets.mediumFont);
  const int right = 632;
  const int left = right - w - 16;
  platform.SetDrawBlendMode(kBlendAlpha, 160);
  platform.DrawBox(left, 400, right, 432, MakeColor(0, 0, 0), true);
  platform.SetDrawBlendMode(kBlendNone, 0);
  platform.DrawString(static_cast<float>(left + 8), 406.0f, kPartnerWaitNote, TextEncoding::kUtf8,
                      assets.white, assets.mediumFont);
}
