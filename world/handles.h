// The handle tables that the start-up load fills and every drawer and player reads.
// A handle is the platform's integer: -1 for a failed load, 0 for a slot never loaded.
#pragma once

#include <cstdint>

#include "world/records.h"

// Images shown on a character's status band, one set per player number.
#define STATUS_IMAGE_SET_FIELDS(FIELD, OUTSIDE)                                         \
  FIELD(int32_t, attackPoses, [4])                                                      \
  FIELD(int32_t, level, [5])                                                            \
  FIELD(int32_t, charge, )                                                              \
  FIELD(int32_t, continueIcon, )                                                        \
  FIELD(int32_t, life, [2])  /* 0 full, 1 empty */
VELMORA_RECORD(StatusImageSet, STATUS_IMAGE_SET_FIELDS)

constexpr int kEffectImageGroups = 17;
constexpr int kBossCharacters = 9;
constexpr int kBossBulletSets = 8;

#define ASSET_HANDLES_FIELDS(FIELD, OUTSIDE)                                            \
  /* Key configuration screen. */                                                       \
  FIELD(int32_t, configBack, )  /* b0 */                                                \
  FIELD(int32_t, configHighlight, )  /* b2 (the bar) */                                 \
  FIELD(int32_t, configFrame, )  /* b1 */                                               \
  /* 1p, 1psub, 2p, 2psub, stop, bgm, se, save, return */                               \
  FIELD(int32_t, configLabels, [9])                                                     \
  FIELD(int32_t, smallDigits, [10])                                                     \
  FIELD(int32_t, largeDigits, [5])  /* slot k holds the digit k + 1 */                  \
  /* Screens and menu. */                                                               \
  FIELD(int32_t, gameOverImage, )                                                       \
  FIELD(int32_t, splashImage, )                                                         \
  /* loaded with the screens; the closing screen draws endingsClosingImage */           \
  FIELD(int32_t, closingImage, )                                                        \
  FIELD(int32_t, menuImages, [8])  /* t01 .. t08 */                                     \
  /* Fonts and colours. */                                                              \
  FIELD(int32_t, smallFont, )                                                           \
  FIELD(int32_t, mediumFont, )                                                          \
  FIELD(int32_t, heavyFont, )                                                           \
  FIELD(uint32_t, white, )                                                              \
  FIELD(uint32_t, red, )                                                                \
  FIELD(uint32_t, green, )                                                              \
  /* Dialogue. */                                                                       \
  FIELD(int32_t, pictureImages, [5])  /* slot 0 never loaded */                         \
  FIELD(int32_t, portraitImages, [10])                                                  \
  FIELD(int32_t, dialogueBackgrounds, [24])                                             \
  /* Characters. */                                                                     \
  FIELD(int32_t, characterSprites, [24])  /* 0-11 first character, 12-23 second */      \
  FIELD(StatusImageSet, statusImages, [2])  /* by player number */                      \
  /* loaded with the second character; never drawn */                                   \
  FIELD(StatusImageSet, secondCopyImages, )                                             \
  FIELD(int32_t, companionImages, [4])                                                  \
  FIELD(int32_t, companionStrikeImages, [4])                                            \
  FIELD(int32_t, stageNameImages, [kStageNumbers])                                      \
  FIELD(int32_t, firstShotImages, [1])                                                  \
  FIELD(int32_t, firstSpecialImages, [4])                                               \
  FIELD(int32_t, firstOptionImage, )                                                    \
  FIELD(int32_t, firstOptionShotImage, )                                                \
  FIELD(int32_t, secondShotImages, [2])  /* 0 main shot, 1 anchor */                    \
  FIELD(int32_t, chainImage, )                                                          \
  FIELD(int32_t, secondOptionImage, )                                                   \
  FIELD(int32_t, secondOptionShotImage, )                                               \
  /* Enemies, first stage, bosses. */                                                   \
  FIELD(int32_t, enemyImages, [5 * 4])                                                  \
  FIELD(int32_t, enemyBulletImages, [10])                                               \
  FIELD(int32_t, stageBackgrounds, [kStageNumbers][2])                                  \
  FIELD(int32_t, bossCharacterImages, [kBossCharacters][4])                             \
  FIELD(int32_t, bossBlackImage, )                                                      \
  FIELD(int32_t, bossBulletImages, [kBossBulletSets * 10])                              \
  FIELD(int32_t, saucerImages, [4])                                                     \
  /* Effects: group g, frame f at g * 10 + f. */                                        \
  FIELD(int32_t, effectImages, [kEffectImageGroups * 10])                               \
  /* Items: kind k, frame f at k * 2 + f. */                                            \
  FIELD(int32_t, itemImages, [6])                                                       \
  /* Stage blocks: four graphics per stage number. */                                   \
  FIELD(int32_t, blockImages, [kStageNumbers][4])                                       \
  FIELD(int32_t, turretImages, [4])                                                     \
  FIELD(int32_t, blockBulletImage, )                                                    \
  /* Sound effects. */                                                                  \
  FIELD(int32_t, soundEffects, [kSoundEffectSlots])                                     \
  /* Endings screen. */                                                                 \
  FIELD(int32_t, endingsBack, )  /* special/b0 */                                       \
  FIELD(int32_t, endingsHighlight, )  /* special/b1 */                                  \
  FIELD(int32_t, endingReached, [3])  /* ex, s, a */                                    \
  FIELD(int32_t, endingSecret, [3])                                                     \
  FIELD(int32_t, endingsReturn, )                                                       \
  FIELD(int32_t, endingsClosingImage, )                                                 \
  /* The English words of the worded pictures, slot for slot as the Japanese. */        \
  FIELD(int32_t, englishGameOverImage, )                                                \
  FIELD(int32_t, englishSplashImage, )                                                  \
  FIELD(int32_t, englishClosingImage, )                                                 \
  FIELD(int32_t, englishMenuImages, [8])  /* t03 .. t08 only */                         \
  FIELD(int32_t, englishPortraitImages, [10])                                           \
  FIELD(int32_t, englishStageNameImages, [kStageNumbers])                               \
  FIELD(int32_t, englishEndingsBack, )                                                  \
  FIELD(int32_t, englishEndingReached, [3])                                             \
  FIELD(int32_t, englishEndingSecret, [3])                                              \
  FIELD(int32_t, englishEndingsReturn, )                                                \
  FIELD(int32_t, englishConfigBack, )                                                   \
  FIELD(int32_t, englishConfigFrame, )                                                  \
  FIELD(int32_t, englishConfigLabels, [9])  /* none for bgm and se */
VELMORA_RECORD(AssetHandles, ASSET_HANDLES_FIELDS)
