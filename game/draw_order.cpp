// The painter's order of a play-field frame: background at the back, the
// characters' attacks, characters, enemies, bosses, items, blocks, the status
// band, and the effects, each kind at its fixed place between them.
#include "game/draw_order.h"

#include <cstdint>
#include <iterator>

#include "world/world.h"
#include "boss/boss.h"
#include "effect/effects.h"
#include "effect/items.h"
#include "enemy/enemies.h"
#include "enemy/shot_groups.h"
#include "field/field.h"
#include "player/draw.h"
#include "platform/platform.h"

namespace {

// Sets the draw brightness to full white as the first row, so every later layer starts from 255,
// 255, 255 whatever the last frame left set.
void FullBrightness(World& world, int) { world.platform->SetDrawBright(255, 255, 255); }
void Background(World& world, int) { DrawStageBackground(world); }
void Companion(World& world, int) { DrawCompanion(world); }

// Paints the first character's main shots, then its options, then the options' shots, then its
// special, each over the one before.
void FirstCharacterAttacks(World& world, int) {
  const PlayerRecord& first = world.run.players[kFirstPlayer];
  DrawFirstMainShots(world);
  DrawOptions(world, first);
  DrawOptionShots(world, first);
  DrawFirstSpecial(world);
}

// The second character's area has no picture; its drawer only touches the blend.
void SecondCharacterAttacks(World& world, int) {
  const PlayerRecord& second = world.run.players[kSecondPlayer];
  DrawSecondMainShots(world);
  DrawOptions(world, second);
  DrawOptionShots(world, second);
  DrawSecondSpecial(world);
}

// The argument is the player index, and the table passes 0 and then 1. For example, the row
// {"character", Character, 1} draws world.run.players[1] over player 0's character.
void Character(World& world, int player) { DrawCharacter(world, world.run.players[player]); }
void Enemies(World& world, int) { DrawEnemies(world); }
void EnemyBullets(World& world, int) { DrawEnemyBullets(world); }
void Bosses(World& world, int) { DrawBosses(world); }
void BossBullets(World& world, int) { DrawBossBullets(world); }
void Items(World& world, int) { DrawItems(world); }
void Blocks(World& world, int) { DrawBlocks(world); }
void BlockBullets(World& world, int) { DrawBlockBullets(world); }
// Takes the player index like Character, so the two status rows draw player 0's band and then
// player 1's band over it.
void Status(World& world, int player) { DrawStatus(world, world.run.players[player]); }

// Back to front. Every effect kind 0-33 appears exactly once: its row is its layer.
constexpr PlayFieldLayer kPlayFieldLayers[] = {
    {"brightness", FullBrightness, 0},                    // 1
    {"background", Background, 0},                        // 2
    {"companion", Companion, 0},                          // 3
    {"effect", DrawEffectKind, kEffectChargeParticle},    // 4
    {"first attacks", FirstCharacterAttacks, 0},          // 5
    {"effect", DrawEffectKind, kEffectTrail},             // 6
    {"second attacks", SecondCharacterAttacks, 0},        // 7
    {"effect", DrawEffectKind, kEffectPlayerHit},         // 8
    {"effect", DrawEffectKind, kEffectEnemyAura},
    {"character", Character, 0},                          // 9
    {"character", Character, 1},
    {"effect", DrawEffectKind, kEffectSwirl},             // 10
    {"effect", DrawEffectKind, kEffectInwardBurst},
    {"enemies", Enemies, 0},                              // 11
    {"enemy bullets", EnemyBullets, 0},
    {"bosses", Bosses, 0},                                // 12
    {"boss bullets", BossBullets, 0},
    {"effect", DrawEffectKind, kEffectBlast},             // 13
    {"effect", DrawEffectKind, kEffectFlicker},
    {"effect", DrawEffectKind, kEffectExplosionSpark},
    {"effect", DrawEffectKind, kEffectExplosionRing},
    {"effect", DrawEffectKind, kEffectGlow},
    {"effect", DrawEffectKind, kEffectVerticalLaserGlow},
    {"effect", DrawEffectKind, kEffectLaserFlash},
    {"effect", DrawEffectKind, kEffectHorizontalLaserGlow},
    {"effect", DrawEffectKind, kEffectVerticalLaserBody},
    {"effect", DrawEffectKind, kEffectHorizontalLaserBody},
    {"effect", DrawEffectKind, kEffectVerticalLaserHead},
    {"effect", DrawEffectKind, kEffectShortLaserGlow},
    {"effect", DrawEffectKind, kEffectShortLaserFlash},
    {"effect", DrawEffectKind, kEffectShortLaserBody},
    {"effect", DrawEffectKind, kEffectShortLaserHead},
    {"effect", DrawEffectKind, kEffectChargeRing},
    {"effect", DrawEffectKind, kEffectChargeSpark},
    {"effect", DrawEffectKind, kEffectHitSpark},
    {"items", Items, 0},                                  // 14
    {"blocks", Blocks, 0},                                // 15
    {"block bullets", BlockBullets, 0},
    {"effect", DrawEffectKind, kEffectDust},              // 16
    {"effect", DrawEffectKind, kEffectDebris},
    {"effect", DrawEffectKind, kEffectWhiteFlash},
    {"status", Status, 0},                                // 17
    {"status", Status, 1},
    {"effect", DrawEffectKind, kEffectDeathFlash},        // 18
    {"effect", DrawEffectKind, kEffectDeathRing},
    {"effect", DrawEffectKind, kEffectSpark},
    {"effect", DrawEffectKind, kEffectBossAura},
    {"effect", DrawEffectKind, kEffectFirstPlayerAura},
    {"effect", DrawEffectKind, kEffectSecondPlayerAura},
    {"effect", DrawEffectKind, kEffectLifeUpSparkle},
};
// The table has 16 rows that are not effects: brightness, background, companion, two attack rows,
// two characters, enemies, enemy bullets, bosses, boss bullets, items, blocks, block bullets and
// two status rows. With one row per effect kind, adding a kind without a row fails to compile
// here, and so does a row added without a matching change to the 16. The assert checks the count
// alone.
static_assert(std::size(kPlayFieldLayers) == 16 + kEffectKindCount);

}  // namespace

// Hands out the same static table DrawPlayField walks, so a caller sees the exact order and
// arguments used for drawing. The pointer stays valid for the whole program, and count receives
// the row total.
const PlayFieldLayer* PlayFieldLayers(int* count) {
  *count = static_cast<int>(std::size(kPlayFieldLayers));
  return kPlayFieldLayers;
}

// Each row is drawn in array order, and later rows paint over earlier ones, so moving a row
// changes what hides what. The row's argument is passed as is: an effect kind to DrawEffectKind, a
// player index to Character or Status, and 0 to drawers that ignore it.
void DrawPlayField(World& world) {
  for (const PlayFieldLayer& layer : kPlayFieldLayers) layer.draw(world, layer.argument);
}
