// The handle tables that the start-up load fills and every drawer and player reads.
// A handle is the platform's integer: -1 for a failed load, 0 for a slot never loaded.
#pragma once

#include <cstdint>

#include "world/records.h"

// Images shown on a character's status band, one set per player number.
struct StatusImageSet {
  int32_t attackPoses[4];
  int32_t level[5];
  int32_t charge;
  int32_t continueIcon;
  int32_t life[2];      // 0 full, 1 empty
};

constexpr int kEffectImageGroups = 17;
constexpr int kBossCharacters = 9;
constexpr int kBossBulletSets = 8;

struct AssetHandles {
  // Key configuration screen.
  int32_t configBack;        // b0
  int32_t configHighlight;   // b2 (the bar)
  int32_t configFrame;       // b1
  int32_t configLabels[9];   // 1p, 1psub, 2p, 2psub, stop, bgm, se, save, return
  int32_t smallDigits[10];
  int32_t largeDigits[5];    // slot k holds the digit k + 1

  // Screens and menu.
  int32_t gameOverImage;
  int32_t splashImage;
  int32_t closingImage;      // loaded with the screens; the closing screen draws endingsClosingImage
  int32_t menuImages[8];     // t01 .. t08

  // Fonts and colours.
  int32_t smallFont, mediumFont, heavyFont;
  uint32_t white, red, green;

  // Dialogue.
  int32_t pictureImages[5];  // slot 0 never loaded
  int32_t portraitImages[10];
  int32_t dialogueBackgrounds[24];

  // Characters.
  int32_t characterSprites[24];        // 0-11 first character, 12-23 second
  StatusImageSet statusImages[2];      // by player number
  StatusImageSet secondCopyImages;     // loaded with the second character; never drawn
  int32_t companionImages[4];
  int32_t companionStrikeImages[4];
  int32_t stageNameImages[kStageNumbers];
  int32_t firstShotImages[1];
  int32_t firstSpecialImages[4];
  int32_t firstOptionImage;
  int32_t firstOptionShotImage;
  int32_t secondShotImages[2];         // 0 main shot, 1 anchor
  int32_t chainImage;
  int32_t secondOptionImage;
  int32_t secondOptionShotImage;

  // Enemies, first stage, bosses.
  int32_t enemyImages[5 * 4];
  int32_t enemyBulletImages[10];
  int32_t stageBackgrounds[kStageNumbers][2];
  int32_t bossCharacterImages[kBossCharacters][4];
  int32_t bossBlackImage;
  int32_t bossBulletImages[kBossBulletSets * 10];
  int32_t saucerImages[4];

  // Effects: group g, frame f at g * 10 + f.
  int32_t effectImages[kEffectImageGroups * 10];

  // Items: kind k, frame f at k * 2 + f.
  int32_t itemImages[6];

  // Stage blocks: four graphics per stage number.
  int32_t blockImages[kStageNumbers][4];
  int32_t turretImages[4];
  int32_t blockBulletImage;

  // Sound effects.
  int32_t soundEffects[kSoundEffectSlots];

  // Endings screen.
  int32_t endingsBack;       // special/b0
  int32_t endingsHighlight;  // special/b1
  int32_t endingReached[3];  // ex, s, a
  int32_t endingSecret[3];
  int32_t endingsReturn;
  int32_t endingsClosingImage;
};
