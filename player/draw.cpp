// Drawing of the characters, the companion, their shots, options and specials,
// and the status band at the bottom of the screen.
#include "player/draw.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "world/exact_math.h"
#include "world/random.h"
#include "world/world.h"
#include "world/worded_image.h"
#include "effect/effects.h"
#include "player/player.h"
#include "platform/platform.h"

namespace {

// Sprite slots per character in characterSprites: character n's frames start at 12n.
constexpr int kSpritesPerCharacter = 12;
constexpr double kChainBehindAnchor = 110.0;
constexpr int kChainLinkSpacing = 18;
constexpr double kLongestChain = 18000;   // pixels: a thousand links
constexpr double kChargeStep = 3.4375;   // 80 gauge steps fill 275 pixels

// A table entry, or 0 (never loaded: draws nothing) for an index outside it.
template <size_t N>
int32_t ImageAt(const int32_t (&table)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? table[index] : 0;
}

// Field drawing goes through here: Shaken offsets the point before the rotated draw.
void DrawShaken(World& world, double x, double y, double scale, double angle, int32_t handle) {
  const DrawPoint at = Shaken(world, x, y);
  world.platform->DrawRotated(at.x, at.y, scale, angle, handle, true, false);
}

// Sets the shot's own blend only when it has one; callers reset it afterwards.
void SetShotBlend(World& world, const ShotRecord& shot) {
  if (shot.blend != kBlendNone) world.platform->SetDrawBlendMode(shot.blend, shot.blendAmount);
}

void ResetBlend(World& world) { world.platform->SetDrawBlendMode(kBlendNone, 0); }

// The links run from the character along the anchor's flight, stopping 110
// pixels short of the anchor.
void DrawChain(World& world, const PlayerRecord& owner, const ShotRecord& anchor) {
  const double a = anchor.angle;
  const double endX = anchor.x - kChainBehindAnchor * ExactCos(a);
  const double endY = anchor.y - kChainBehindAnchor * ExactSin(a);
  // d runs from the character to the chain's end, 110 pixels back along the anchor's angle; e.g. d
  // = 200.7 floors to 200, giving 200 / 18 = 11 links.
  const double d = ExactHypot(endX - owner.x, endY - owner.y);
  // A chain of play reaches across the field at most; one from a crafted replay,
  // its anchor a billion pixels away, is cut there instead of drawing for hours.
  const int links = static_cast<int>(std::min(std::floor(d), kLongestChain)) / kChainLinkSpacing;
  const int32_t link = world.process.assets.chainImage;
  for (int k = 0; k < links; ++k) {
    // Each link draws a fresh random amount on top of 100, so the additive glow flickers link by
    // link.
    const int flicker = GetRand(world, 100);
    world.platform->SetDrawBlendMode(kBlendAdd, 100 + flicker);
    // Links step along the anchor's angle from the character, with link 0 on the character itself.
    DrawShaken(world, owner.x + kChainLinkSpacing * k * ExactCos(a),
               owner.y + kChainLinkSpacing * k * ExactSin(a), 1.0, a, link);
    // Reset after each link so its blend does not carry into the next draw.
    ResetBlend(world);
  }
}

// Power bands for the status level picture: 0-9 give 0, 10-19 give 1, 20-29 give 2, 30-59 give 3,
// and 60 and up give 4; negative power counts as 0.
int LevelOf(int power) {
  if (power < 10) return 0;
  if (power < 20) return 1;
  if (power < 30) return 2;
  if (power < 60) return 3;
  return 4;
}

}  // namespace

void DrawCharacter(World& world, const PlayerRecord& player) {
  // Nothing is drawn for a character at or below kPlayerOut, nor on frames with an odd blink
  // timer, which makes it flicker.
  if (player.state <= kPlayerOut || player.blinkTimer % 2 != 0) return;
  // e.g. the character numbered 1 on frame 3 uses sprite 12 × 1 + 3 = 15; an index past the table
  // draws nothing.
  const int index = kSpritesPerCharacter * player.playerNumber + player.animationFrame;
  DrawShaken(world, player.x, player.y, player.drawScale, player.drawAngle,
             ImageAt(world.process.assets.characterSprites, index));
}

void DrawCompanion(World& world) {
  const CompanionRecord& companion = world.run.companion;
  // Skipped unless the companion is active and in a state past hidden.
  if (companion.active <= 0 || companion.state <= kCompanionHidden) return;
  const AssetHandles& assets = world.process.assets;
  world.platform->SetDrawBlendMode(kBlendAlpha, companion.blendAmount);
  // Stays 0, which draws nothing, for a state that is neither shown nor striking.
  int32_t image = 0;
  if (companion.state == kCompanionShown) {
    image = ImageAt(assets.companionImages, companion.animationFrame);
  } else if (companion.state == kCompanionStriking) {
    // The strike pictures run backwards over its first frames, then hold.
    const int frame = companion.counter < 4 ? 3 - companion.counter : 0;
    // A counter of 0, 1, 2, 3 picks frames 3, 2, 1, 0; from 4 on, frame 0 holds.
    image = ImageAt(assets.companionStrikeImages, frame);
  }
  DrawShaken(world, companion.x, companion.y, companion.drawScale, companion.drawAngle, image);
  ResetBlend(world);
}

void DrawFirstMainShots(World& world) {
  for (const ShotRecord& shot : world.run.players[kFirstPlayer].mainShots) {
    if (shot.active == 0) continue;
    SetShotBlend(world, shot);
    // The first character's shots turn by angle, not drawAngle.
    DrawShaken(world, shot.x, shot.y, 1.0, shot.angle,
               ImageAt(world.process.assets.firstShotImages, shot.image));
    ResetBlend(world);
  }
}

void DrawFirstSpecial(World& world) {
  const ShotRecord& special = world.run.players[kFirstPlayer].special;
  if (special.active == 0) return;
  SetShotBlend(world, special);
  DrawShaken(world, special.x, special.y, special.scale, special.drawAngle,
             ImageAt(world.process.assets.firstSpecialImages, special.image));
  if (special.blend != kBlendNone) ResetBlend(world);
}

void DrawSecondMainShots(World& world) {
  const PlayerRecord& owner = world.run.players[kSecondPlayer];
  for (const ShotRecord& shot : owner.mainShots) {
    if (shot.active == 0) continue;
    SetShotBlend(world, shot);
    // The chain is drawn first so that the anchor lies over its last links.
    if (shot.attached != 0) DrawChain(world, owner, shot);
    DrawShaken(world, shot.x, shot.y, 1.0, shot.drawAngle,
               ImageAt(world.process.assets.secondShotImages, shot.image));
    ResetBlend(world);
  }
}

// The second character's area is invisible: only the blend is set and reset.
void DrawSecondSpecial(World& world) {
  const ShotRecord& special = world.run.players[kSecondPlayer].special;
  if (special.active == 0) return;
  SetShotBlend(world, special);
  if (special.blend != kBlendNone) ResetBlend(world);
}

void DrawOptions(World& world, const PlayerRecord& player) {
  const AssetHandles& assets = world.process.assets;
  // The record names the character; the picture is that character's.
  const int32_t pictures[] = {assets.firstOptionImage, assets.secondOptionImage};
  for (const OptionRecord& option : player.options) {
    if (option.active == 0) continue;
    DrawShaken(world, option.x, option.y, option.scale, option.drawAngle,
               ImageAt(pictures, option.image));
  }
}

void DrawOptionShots(World& world, const PlayerRecord& player) {
  const AssetHandles& assets = world.process.assets;
  const int32_t pictures[] = {assets.firstOptionShotImage, assets.secondOptionShotImage};
  for (const ShotRecord& shot : player.optionShots) {
    if (shot.active == 0) continue;
    DrawShaken(world, shot.x, shot.y, shot.scale, shot.drawAngle, ImageAt(pictures, shot.image));
  }
}

void DrawStatus(World& world, const PlayerRecord& player) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  // Clamped so the status set stays within statusImages; the band itself sits 276 pixels further
  // right per character number.
  const int number = std::clamp<int32_t>(player.playerNumber, kFirstPlayer, kSecondPlayer);
  const StatusImageSet& set = assets.statusImages[number];
  const float x0 = 276.0f * static_cast<float>(player.playerNumber);

  platform.DrawImage(x0, 442.0f, set.level[LevelOf(player.power)], true);
  // Every life slot is first drawn with life[1], 18 pixels apart from x0 + 40; the next loop draws
  // life[0] over the first lives slots.
  for (int k = 0; k < kMaxLives; ++k) {
    platform.DrawRotated(x0 + 40.0f + 18.0f * static_cast<float>(k), 467.0f, 1.0, 0.0, set.life[1],
                         true, false);
  }
  // Lives beyond kMaxLives are not shown, and a negative count draws none.
  for (int k = 0; k < std::min(player.lives, kMaxLives); ++k) {
    platform.DrawRotated(x0 + 40.0f + 18.0f * static_cast<float>(k), 467.0f, 1.0, 0.0, set.life[0],
                         true, false);
  }
  // Continues are not capped: each one adds an icon 11 pixels further right, starting at x0 + 216.
  for (int k = 0; k < player.continues; ++k) {
    platform.DrawRotated(x0 + 216.0f + 11.0f * static_cast<float>(k), 468.0f, 1.0, 0.0,
                         set.continueIcon, true, false);
  }
  // The gauge is capped at 80 steps of 3.4375 pixels, in a strip 2 pixels high; e.g. a gauge of 40
  // fills 137.5 pixels.
  const int steps = std::min(player.chargeGauge, 80);
  for (int k = 0; k < steps; ++k) {
    const float from = x0 + static_cast<float>(kChargeStep * k);
    const float to = x0 + static_cast<float>(kChargeStep * (k + 1));
    platform.DrawQuad(from, 454.0f, to, 454.0f, to, 456.0f, from, 456.0f, set.charge, true);
  }
  // The stage name sits at a fixed x that is not shifted by x0; WordedImage chooses between the
  // two pictures, and an index outside either table gives 0.
  const int stage = world.process.stageIndex;
  platform.DrawImage(552.0f, 442.0f,
                     WordedImage(world, ImageAt(assets.stageNameImages, stage),
                                 ImageAt(assets.englishStageNameImages, stage)),
                     true);
}
