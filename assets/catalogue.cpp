// The asset catalogue in load order, and the start-up load that walks it.
#include "assets/catalogue.h"

#include <cstdio>
#include <iterator>

#include "world/sound_requests.h"
#include "world/world.h"
#include "input/config.h"
#include "input/pad.h"
#include "platform/platform.h"

namespace {

// Turns a member of AssetHandles, array elements included, into its byte offset, so each catalogue
// row can name the handle it fills as a plain number. HandleAt later adds that number back onto
// the address of the live AssetHandles. The macro is undefined right after the table, so only the
// catalogue rows can use it.
#define SLOT(field) offsetof(AssetHandles, field)

// A single image loaded into one handle. The aggregate follows CatalogueEntry's field order (form,
// path, slot, count, columns, rows, cell size, step, colour). Here count, columns and rows are 1,
// and cell size and colour are 0. The step is value-initialised and ignored, because the form is
// not kStep.
constexpr CatalogueEntry Whole(const char* path, size_t slot) {
  return {CatalogueForm::kWhole, path, slot, 1, 1, 1, 0, 0, {}, 0, 0, 0};
}
// An image cut into count cells of w by h, laid out in columns across and rows down, whose handles
// land in consecutive int32_t slots starting at slot. For example, the first character's sheet has
// 12 cells in 4 columns and 3 rows of 48 by 48, so it fills characterSprites[0] to [11]; that is
// why the second sheet starts at characterSprites[12].
constexpr CatalogueEntry Cut(const char* path, size_t slot, int count, int columns, int rows,
                             int w, int h) {
  return {CatalogueForm::kCut, path, slot, count, columns, rows, w, h, {}, 0, 0, 0};
}
// A sound effect loaded into one handle. It is shaped like Whole and only the form differs, so
// LoadAllAssets sends it to LoadSound instead of LoadImage.
constexpr CatalogueEntry Sound(const char* path, size_t slot) {
  return {CatalogueForm::kSound, path, slot, 1, 1, 1, 0, 0, {}, 0, 0, 0};
}
// The face name goes in path, the size in count and the thickness in columns; these are the fields
// LoadAllAssets passes to CreateFont. Rows and cell size stay 0. Every font row shares the one
// face and differs only in size and thickness.
constexpr CatalogueEntry Font(size_t slot, int size, int thickness) {
  return {CatalogueForm::kFont, "HGPｺﾞｼｯｸE", slot, size, thickness, 0, 0, 0, {}, 0, 0, 0};
}
// No file is read: path is unused and only r, g and b matter. LoadAllAssets packs them into the
// slot in place.
constexpr CatalogueEntry Colour(size_t slot, int r, int g, int b) {
  return {CatalogueForm::kColour, "", slot, 0, 0, 0, 0, 0, {}, r, g, b};
}
// A load step with no file and no handle. Its slot is 0 and is never written for this form, so
// only its position in the table decides when the step runs.
constexpr CatalogueEntry Step(CatalogueStep step) {
  return {CatalogueForm::kStep, "", 0, 0, 0, 0, 0, 0, step, 0, 0, 0};
}

// A character's status images, in the order both loads use.
#define STATUS_SET(set, who, pose)                                              \
  Cut(pose, SLOT(set.attackPoses[0]), 4, 4, 1, 48, 48),                         \
      Whole("dat/img/state/level/" who "/level1.img", SLOT(set.level[0])),      \
      Whole("dat/img/state/level/" who "/level2.img", SLOT(set.level[1])),      \
      Whole("dat/img/state/level/" who "/level3.img", SLOT(set.level[2])),      \
      Whole("dat/img/state/level/" who "/level4.img", SLOT(set.level[3])),      \
      Whole("dat/img/state/level/" who "/level5.img", SLOT(set.level[4])),      \
      Whole("dat/img/state/charge/" who "_charge.img", SLOT(set.charge)),       \
      Whole("dat/img/state/continue/" who "_continue.img", SLOT(set.continueIcon)), \
      Whole("dat/img/state/life/" who "/life1.img", SLOT(set.life[0])),         \
      Whole("dat/img/state/life/" who "/life2.img", SLOT(set.life[1]))

// The same rows as STATUS_SET without the attack-pose cut, for a set that gets no pose sheet of
// its own. It fills statusImages[1] from inside the first character's block.
#define LEVEL_SET(set, who)                                                     \
  Whole("dat/img/state/level/" who "/level1.img", SLOT(set.level[0])),          \
      Whole("dat/img/state/level/" who "/level2.img", SLOT(set.level[1])),      \
      Whole("dat/img/state/level/" who "/level3.img", SLOT(set.level[2])),      \
      Whole("dat/img/state/level/" who "/level4.img", SLOT(set.level[3])),      \
      Whole("dat/img/state/level/" who "/level5.img", SLOT(set.level[4])),      \
      Whole("dat/img/state/charge/" who "_charge.img", SLOT(set.charge)),       \
      Whole("dat/img/state/continue/" who "_continue.img", SLOT(set.continueIcon)), \
      Whole("dat/img/state/life/" who "/life1.img", SLOT(set.life[0])),         \
      Whole("dat/img/state/life/" who "/life2.img", SLOT(set.life[1]))

// Row order is load order, and it matters: the effect-level step comes before the first Sound row,
// and the button-map reset comes before the configuration read, so the reset does not undo the
// read in this pass. Each row fills its own slot, so a file named twice is loaded twice and gets
// two handles; bullet1.img goes to both enemyBulletImages[0] and bossBulletImages[10]. Cut rows
// take blocks sized by their count: the dialogue backgrounds take four cells a stage, so stage 2
// starts at index 4 and stage 6 at index 20.
constexpr CatalogueEntry kCatalogue[] = {
    // Key configuration screen.
    Whole("dat/img/config/b0.img", SLOT(configBack)),
    Whole("dat/img/config/b1.img", SLOT(configFrame)),
    Whole("dat/img/config/b2.img", SLOT(configHighlight)),
    Whole("dat/img/config/text/1p.img", SLOT(configLabels[0])),
    Whole("dat/img/config/text/1psub.img", SLOT(configLabels[1])),
    Whole("dat/img/config/text/2p.img", SLOT(configLabels[2])),
    Whole("dat/img/config/text/2psub.img", SLOT(configLabels[3])),
    Whole("dat/img/config/text/stop.img", SLOT(configLabels[4])),
    Whole("dat/img/config/text/bgm.img", SLOT(configLabels[5])),
    Whole("dat/img/config/text/se.img", SLOT(configLabels[6])),
    Whole("dat/img/config/text/save.img", SLOT(configLabels[7])),
    Whole("dat/img/config/text/return.img", SLOT(configLabels[8])),
    Whole("dat/img/config/number/small/0.img", SLOT(smallDigits[0])),
    Whole("dat/img/config/number/small/1.img", SLOT(smallDigits[1])),
    Whole("dat/img/config/number/small/2.img", SLOT(smallDigits[2])),
    Whole("dat/img/config/number/small/3.img", SLOT(smallDigits[3])),
    Whole("dat/img/config/number/small/4.img", SLOT(smallDigits[4])),
    Whole("dat/img/config/number/small/5.img", SLOT(smallDigits[5])),
    Whole("dat/img/config/number/small/6.img", SLOT(smallDigits[6])),
    Whole("dat/img/config/number/small/7.img", SLOT(smallDigits[7])),
    Whole("dat/img/config/number/small/8.img", SLOT(smallDigits[8])),
    Whole("dat/img/config/number/small/9.img", SLOT(smallDigits[9])),
    Whole("dat/img/config/number/large/1.img", SLOT(largeDigits[0])),
    Whole("dat/img/config/number/large/2.img", SLOT(largeDigits[1])),
    Whole("dat/img/config/number/large/3.img", SLOT(largeDigits[2])),
    Whole("dat/img/config/number/large/4.img", SLOT(largeDigits[3])),
    Whole("dat/img/config/number/large/5.img", SLOT(largeDigits[4])),

    // Screens and menu.
    Whole("dat/img/back/gameover.img", SLOT(gameOverImage)),
    Whole("dat/img/back/zl00.img", SLOT(splashImage)),
    Whole("dat/img/back/tresko_end.img", SLOT(closingImage)),
    Whole("dat/img/title/t01.img", SLOT(menuImages[0])),
    Whole("dat/img/title/t02.img", SLOT(menuImages[1])),
    Whole("dat/img/title/t03.img", SLOT(menuImages[2])),
    Whole("dat/img/title/t04.img", SLOT(menuImages[3])),
    Whole("dat/img/title/t05.img", SLOT(menuImages[4])),
    Whole("dat/img/title/t06.img", SLOT(menuImages[5])),
    Whole("dat/img/title/t07.img", SLOT(menuImages[6])),
    Whole("dat/img/title/t08.img", SLOT(menuImages[7])),

    // Fonts and colours.
    Font(SLOT(smallFont), 15, 2),
    Font(SLOT(mediumFont), 18, 2),
    Font(SLOT(heavyFont), 18, 3),
    Colour(SLOT(white), 255, 255, 255),
    Colour(SLOT(red), 255, 0, 0),
    Colour(SLOT(green), 0, 255, 0),

    // Dialogue.
    Whole("dat/img/adv/black.img", SLOT(pictureImages[1])),
    Whole("dat/img/special/large/ed_a.img", SLOT(pictureImages[2])),
    Whole("dat/img/special/large/ed_s.img", SLOT(pictureImages[3])),
    Whole("dat/img/special/large/ed_ex.img", SLOT(pictureImages[4])),
    Whole("dat/img/adv/bexa.img", SLOT(portraitImages[0])),
    Whole("dat/img/adv/kolva.img", SLOT(portraitImages[1])),
    Whole("dat/img/adv/peltra.img", SLOT(portraitImages[2])),
    Whole("dat/img/adv/wendri.img", SLOT(portraitImages[3])),
    Whole("dat/img/adv/farro.img", SLOT(portraitImages[4])),
    Whole("dat/img/adv/gavix.img", SLOT(portraitImages[5])),
    Whole("dat/img/adv/zolm.img", SLOT(portraitImages[6])),
    Whole("dat/img/adv/tarsa.img", SLOT(portraitImages[7])),
    Whole("dat/img/adv/quenna.img", SLOT(portraitImages[8])),
    Whole("dat/img/adv/elbry.img", SLOT(portraitImages[9])),
    Cut("dat/img/adv/back/stage1.img", SLOT(dialogueBackgrounds[0]), 4, 4, 1, 640, 480),
    Cut("dat/img/adv/back/stage2.img", SLOT(dialogueBackgrounds[4]), 4, 4, 1, 640, 480),
    Cut("dat/img/adv/back/stage3.img", SLOT(dialogueBackgrounds[8]), 4, 4, 1, 640, 480),
    Cut("dat/img/adv/back/stage4.img", SLOT(dialogueBackgrounds[12]), 4, 4, 1, 640, 480),
    Cut("dat/img/adv/back/stage5.img", SLOT(dialogueBackgrounds[16]), 4, 4, 1, 640, 480),
    Cut("dat/img/adv/back/stage6.img", SLOT(dialogueBackgrounds[20]), 4, 4, 1, 640, 480),

    // First character.
    Cut("dat/img/char/chmodel.img", SLOT(characterSprites[0]), 12, 4, 3, 48, 48),
    STATUS_SET(statusImages[0], "bexa", "dat/img/char/bexa_att.img"),
    Cut("dat/img/char/dorrum.img", SLOT(companionImages[0]), 4, 4, 1, 150, 150),
    Cut("dat/img/char/dorrum_at.img", SLOT(companionStrikeImages[0]), 4, 4, 1, 150, 150),
    LEVEL_SET(statusImages[1], "kolva"),
    Whole("dat/img/state/stage/stage1.img", SLOT(stageNameImages[0])),
    Whole("dat/img/state/stage/stage2.img", SLOT(stageNameImages[1])),
    Whole("dat/img/state/stage/stage3.img", SLOT(stageNameImages[2])),
    Whole("dat/img/state/stage/stage4.img", SLOT(stageNameImages[3])),
    Whole("dat/img/state/stage/stage5.img", SLOT(stageNameImages[4])),
    Whole("dat/img/state/stage/stage6.img", SLOT(stageNameImages[5])),
    Whole("dat/img/state/stage/stageex.img", SLOT(stageNameImages[6])),
    Whole("dat/img/char/bexa_shot.img", SLOT(firstShotImages[0])),
    Cut("dat/img/char/bexa_t_shot.img", SLOT(firstSpecialImages[0]), 4, 4, 1, 300, 110),
    Whole("dat/img/char/bexa_opt.img", SLOT(firstOptionImage)),
    Whole("dat/img/char/bexa_opt_shot.img", SLOT(firstOptionShotImage)),

    // Second character.
    Cut("dat/img/char/chmodel2.img", SLOT(characterSprites[12]), 12, 4, 3, 48, 48),
    STATUS_SET(secondCopyImages, "kolva", "dat/img/char/bexa_att.img"),
    Whole("dat/img/char/kolva_shot.img", SLOT(secondShotImages[0])),
    Whole("dat/img/char/anchor.img", SLOT(secondShotImages[1])),
    Whole("dat/img/char/chane.img", SLOT(chainImage)),
    Whole("dat/img/char/kolva_opt.img", SLOT(secondOptionImage)),
    Whole("dat/img/char/kolva_opt_shot.img", SLOT(secondOptionShotImage)),

    // Enemies, the first and the extra stage's backgrounds, boss characters.
    Cut("dat/img/enemy/kedama.img", SLOT(enemyImages[0]), 4, 4, 1, 32, 32),
    Cut("dat/img/enemy/yousei1.img", SLOT(enemyImages[4]), 4, 4, 1, 64, 64),
    Cut("dat/img/enemy/yousei2.img", SLOT(enemyImages[8]), 4, 4, 1, 64, 64),
    Cut("dat/img/enemy/yousei3.img", SLOT(enemyImages[12]), 4, 4, 1, 64, 64),
    Cut("dat/img/enemy/kedama2.img", SLOT(enemyImages[16]), 4, 4, 1, 32, 32),
    Cut("dat/img/bullet/bullet1.img", SLOT(enemyBulletImages[0]), 10, 10, 1, 21, 21),
    Whole("dat/img/stage01/sb1.img", SLOT(stageBackgrounds[0][0])),
    Whole("dat/img/stage01/sb2.img", SLOT(stageBackgrounds[0][1])),
    Whole("dat/img/stageex/sb1.img", SLOT(stageBackgrounds[6][0])),
    Whole("dat/img/stageex/sb2.img", SLOT(stageBackgrounds[6][1])),
    Cut("dat/img/char/peltra.img", SLOT(bossCharacterImages[0][0]), 4, 4, 1, 60, 60),
    Cut("dat/img/char/wendri.img", SLOT(bossCharacterImages[1][0]), 4, 4, 1, 60, 60),
    // The extra-stage boss would otherwise be invisible; it gets a sprite of its own.
    Cut("dat/img/char/quenna.img", SLOT(bossCharacterImages[8][0]), 4, 4, 1, 120, 120),

    // Boss bullets.
    Whole("dat/img/bullet/black.img", SLOT(bossBlackImage)),
    Cut("dat/img/bullet/bullet3.img", SLOT(bossBulletImages[0]), 10, 10, 1, 32, 64),
    Cut("dat/img/bullet/bullet1.img", SLOT(bossBulletImages[10]), 10, 10, 1, 21, 21),
    Cut("dat/img/bullet/bullet6.img", SLOT(bossBulletImages[20]), 10, 5, 2, 64, 32),
    Cut("dat/img/bullet/bullet4.img", SLOT(bossBulletImages[30]), 10, 10, 1, 64, 64),
    Cut("dat/img/bullet/bullet5.img", SLOT(bossBulletImages[40]), 10, 5, 2, 100, 50),
    Cut("dat/img/bullet/bullet7.img", SLOT(bossBulletImages[50]), 10, 10, 1, 256, 256),
    Cut("dat/img/bullet/ufo01.img", SLOT(saucerImages[0]), 4, 4, 1, 80, 80),
    Whole("dat/img/bullet/aofire.img", SLOT(bossBulletImages[60])),
    Whole("dat/img/bullet/lazer.img", SLOT(bossBulletImages[61])),
    Whole("dat/img/bullet/quenna_b.img", SLOT(bossBulletImages[62])),
    Whole("dat/img/bullet/master_back.img", SLOT(bossBulletImages[66])),
    Whole("dat/img/bullet/master_back2.img", SLOT(bossBulletImages[67])),
    Whole("dat/img/bullet/master_back3.img", SLOT(bossBulletImages[68])),
    Whole("dat/img/bullet/back.img", SLOT(bossBulletImages[69])),
    Whole("dat/img/bullet/master_r.img", SLOT(bossBulletImages[70])),
    Whole("dat/img/bullet/master_g.img", SLOT(bossBulletImages[71])),
    Whole("dat/img/bullet/master_b.img", SLOT(bossBulletImages[72])),
    Whole("dat/img/bullet/master_r2.img", SLOT(bossBulletImages[73])),
    Whole("dat/img/bullet/master_g2.img", SLOT(bossBulletImages[74])),
    Whole("dat/img/bullet/master_b2.img", SLOT(bossBulletImages[75])),
    Whole("dat/img/bullet/master_r3.img", SLOT(bossBulletImages[76])),
    Whole("dat/img/bullet/master_g3.img", SLOT(bossBulletImages[77])),
    Whole("dat/img/bullet/master_b3.img", SLOT(bossBulletImages[78])),
    Whole("dat/img/bullet/black2.img", SLOT(bossBulletImages[79])),

    // Effects: strips fill groups 0-10, single images groups 14-16.
    Cut("dat/img/eff/Circle_Hex.img", SLOT(effectImages[0]), 8, 4, 2, 256, 256),
    Cut("dat/img/eff/circle_naname.img", SLOT(effectImages[10]), 8, 4, 2, 256, 256),
    Cut("dat/img/eff/eff1.img", SLOT(effectImages[20]), 10, 10, 1, 32, 32),
    Cut("dat/img/eff/wa.img", SLOT(effectImages[30]), 10, 10, 1, 32, 32),
    Cut("dat/img/eff/Circle_Pnt_ss.img", SLOT(effectImages[40]), 8, 4, 2, 64, 64),
    Cut("dat/img/eff/circle_emp.img", SLOT(effectImages[50]), 10, 5, 2, 128, 128),
    Cut("dat/img/eff/circle_light.img", SLOT(effectImages[60]), 10, 5, 2, 256, 256),
    Cut("dat/img/eff/circle_l1.img", SLOT(effectImages[70]), 8, 4, 2, 128, 128),
    Cut("dat/img/eff/circle_l2.img", SLOT(effectImages[80]), 8, 4, 2, 128, 128),
    Cut("dat/img/bullet/bullet7.img", SLOT(effectImages[90]), 10, 10, 1, 256, 256),
    Cut("dat/img/eff/baku_eff.img", SLOT(effectImages[100]), 10, 10, 1, 76, 256),
    Whole("dat/img/bullet/black.img", SLOT(effectImages[140])),
    Whole("dat/img/bullet/quenna_l.img", SLOT(effectImages[141])),
    Whole("dat/img/bullet/quenna_lback.img", SLOT(effectImages[142])),
    Whole("dat/img/eff/lazer_body_v2.img", SLOT(effectImages[143])),
    Whole("dat/img/eff/kolva_c.img", SLOT(effectImages[144])),
    Whole("dat/img/eff/dust.img", SLOT(effectImages[145])),
    Whole("dat/img/eff/spup.img", SLOT(effectImages[150])),
    Whole("dat/img/eff/moya.img", SLOT(effectImages[151])),
    Whole("dat/img/eff/boss_del.img", SLOT(effectImages[152])),
    Whole("dat/img/eff/anchor_eff2.img", SLOT(effectImages[153])),
    Whole("dat/img/eff/lazer_body_v.img", SLOT(effectImages[154])),
    Whole("dat/img/eff/ossel_baku.img", SLOT(effectImages[155])),
    Whole("dat/img/eff/lazer_light.img", SLOT(effectImages[156])),
    Whole("dat/img/eff/lazer_body_h.img", SLOT(effectImages[157])),
    Whole("dat/img/eff/lazer_head.img", SLOT(effectImages[158])),
    Whole("dat/img/eff/white_out.img", SLOT(effectImages[159])),
    Whole("dat/img/eff/b1.img", SLOT(effectImages[160])),
    Whole("dat/img/eff/b2.img", SLOT(effectImages[161])),
    Whole("dat/img/eff/b3.img", SLOT(effectImages[162])),
    Whole("dat/img/eff/b4.img", SLOT(effectImages[163])),
    Whole("dat/img/eff/b5.img", SLOT(effectImages[164])),
    Whole("dat/img/eff/kolva_eff.img", SLOT(effectImages[165])),

    // Items: two frames per kind.
    Cut("dat/img/item/p0.img", SLOT(itemImages[0]), 2, 2, 1, 35, 35),
    Cut("dat/img/item/p1.img", SLOT(itemImages[2]), 2, 2, 1, 35, 35),
    Cut("dat/img/item/p2.img", SLOT(itemImages[4]), 2, 2, 1, 35, 35),

    // Stage blocks of the first stage, turrets and their bullets.
    Whole("dat/img/stage01/b2.img", SLOT(blockImages[0][0])),
    Whole("dat/img/stage01/tb.img", SLOT(blockImages[0][1])),
    Whole("dat/img/stage01/kb.img", SLOT(blockImages[0][2])),
    Whole("dat/img/stage01/eb.img", SLOT(blockImages[0][3])),
    Cut("dat/img/enemy/yousei.img", SLOT(turretImages[0]), 4, 4, 1, 32, 32),
    Whole("dat/img/bullet/tama1.img", SLOT(blockBulletImage)),

    // Sound effects; the level is set before the first one loads.
    Step(CatalogueStep::kSetEffectLevel),
    Sound("dat/se/bexa_shot.wav", SLOT(soundEffects[kSoundBexaShot])),
    Sound("dat/se/bexa_t_shot.wav", SLOT(soundEffects[kSoundBexaSpecial])),
    Sound("dat/se/ch_death.wav", SLOT(soundEffects[kSoundPlayerDeath])),
    Sound("dat/se/it1up.wav", SLOT(soundEffects[kSoundLifeUp])),
    Sound("dat/se/ch_pup.wav", SLOT(soundEffects[kSoundPowerUp])),
    Sound("dat/se/bexa_charge.wav", SLOT(soundEffects[kSoundBexaCharge])),
    Sound("dat/se/e_death1.wav", SLOT(soundEffects[kSoundEnemyDeath])),
    Sound("dat/se/itpup.wav", SLOT(soundEffects[kSoundItemPower])),
    Sound("dat/se/itsup.wav", SLOT(soundEffects[kSoundItemSpeed])),
    Sound("dat/se/decide.wav", SLOT(soundEffects[kSoundDecide])),
    Sound("dat/se/b1s.wav", SLOT(soundEffects[kSoundBossShot])),
    Sound("dat/se/b_death.wav", SLOT(soundEffects[kSoundBossDeath])),
    Sound("dat/se/e_death1.wav", SLOT(soundEffects[kSoundEnemyDeathCopy])),
    Sound("dat/se/b2nss.wav", SLOT(soundEffects[kSoundBossLines])),
    Sound("dat/se/kolva_charge.wav", SLOT(soundEffects[kSoundKolvaCharge])),
    Sound("dat/se/kolva_t_shot.wav", SLOT(soundEffects[kSoundKolvaSpecial])),
    Sound("dat/se/bdamage.wav", SLOT(soundEffects[kSoundDamage])),
    Sound("dat/se/kabe.wav", SLOT(soundEffects[kSoundWallBreak])),
    Sound("dat/se/cursor.wav", SLOT(soundEffects[kSoundCursor])),
    Sound("dat/se/k_dam.wav", SLOT(soundEffects[kSoundBlockDamage])),
    Sound("dat/se/paper.wav", SLOT(soundEffects[kSoundPaper])),
    Sound("dat/se/ch_pdown.wav", SLOT(soundEffects[kSoundPowerDown])),
    Sound("dat/se/b3nnl.wav", SLOT(soundEffects[kSoundBossLongBeams])),
    Sound("dat/se/goro.wav", SLOT(soundEffects[kSoundPillarRumble])),
    Sound("dat/se/don.wav", SLOT(soundEffects[kSoundPillarThud])),
    Sound("dat/se/b1ks.wav", SLOT(soundEffects[kSoundBossClosingSpiral])),
    Sound("dat/se/b1yl.wav", SLOT(soundEffects[kSoundBossStar])),
    Sound("dat/se/b2nsl.wav", SLOT(soundEffects[kSoundBossOrbitBeams])),
    Sound("dat/se/b3nns1.wav", SLOT(soundEffects[kSoundBossTenShotSpiral])),
    Sound("dat/se/b3nns2.wav", SLOT(soundEffects[kSoundBossComets])),
    Sound("dat/se/b4nhu.wav", SLOT(soundEffects[kSoundBossSaucers])),
    Sound("dat/se/b4nhl1.wav", SLOT(soundEffects[kSoundBossFacingStream])),
    Sound("dat/se/b4nhl2.wav", SLOT(soundEffects[kSoundBossShortBeam])),
    Sound("dat/se/b5hsb.wav", SLOT(soundEffects[kSoundBossFlower])),
    Sound("dat/se/b5hsh.wav", SLOT(soundEffects[kSoundBossGlowingShot])),
    Sound("dat/se/b5hsk.wav", SLOT(soundEffects[kSoundBossPinwheel])),
    Sound("dat/se/b5hss1.wav", SLOT(soundEffects[kSoundBossBurst])),
    Sound("dat/se/b5hss2.wav", SLOT(soundEffects[kSoundBossBurst + 1])),
    Sound("dat/se/b5hss3.wav", SLOT(soundEffects[kSoundBossBurst + 2])),
    Sound("dat/se/b5hss4.wav", SLOT(soundEffects[kSoundBossBurst + 3])),
    Sound("dat/se/b6mm.wav", SLOT(soundEffects[kSoundBossGiantBeam])),
    Sound("dat/se/b6mmc.wav", SLOT(soundEffects[kSoundBossChargeUp])),
    Sound("dat/se/b6mrs.wav", SLOT(soundEffects[kSoundBossShotUp])),
    Sound("dat/se/b6rt.wav", SLOT(soundEffects[kSoundBossDisc])),
    Sound("dat/se/b7kh.wav", SLOT(soundEffects[kSoundBossHomingOrb])),
    Sound("dat/se/b7ks.wav", SLOT(soundEffects[kSoundBossRing])),
    Sound("dat/se/b6rml.wav", SLOT(soundEffects[kSoundBossSideBeam])),

    // Button map and configuration, then the endings screen.
    Step(CatalogueStep::kResetButtonMap),
    Step(CatalogueStep::kReadConfig),
    Whole("dat/img/special/b0.img", SLOT(endingsBack)),
    Whole("dat/img/special/b1.img", SLOT(endingsHighlight)),
    Whole("dat/img/special/end/ex.img", SLOT(endingReached[0])),
    Whole("dat/img/special/end/s.img", SLOT(endingReached[1])),
    Whole("dat/img/special/end/a.img", SLOT(endingReached[2])),
    Whole("dat/img/special/end_secret/ex.img", SLOT(endingSecret[0])),
    Whole("dat/img/special/end_secret/s.img", SLOT(endingSecret[1])),
    Whole("dat/img/special/end_secret/a.img", SLOT(endingSecret[2])),
    Whole("dat/img/special/ret.img", SLOT(endingsReturn)),
    Whole("dat/img/back/tresko_end.img", SLOT(endingsClosingImage)),

    // The English words of the worded pictures.
    Whole("dat/img/en/back/gameover.img", SLOT(englishGameOverImage)),
    Whole("dat/img/en/back/zl00.img", SLOT(englishSplashImage)),
    Whole("dat/img/en/back/tresko_end.img", SLOT(englishClosingImage)),
    Whole("dat/img/en/title/t03.img", SLOT(englishMenuImages[2])),
    Whole("dat/img/en/title/t04.img", SLOT(englishMenuImages[3])),
    Whole("dat/img/en/title/t05.img", SLOT(englishMenuImages[4])),
    Whole("dat/img/en/title/t06.img", SLOT(englishMenuImages[5])),
    Whole("dat/img/en/title/t07.img", SLOT(englishMenuImages[6])),
    Whole("dat/img/en/title/t08.img", SLOT(englishMenuImages[7])),
    Whole("dat/img/en/adv/bexa.img", SLOT(englishPortraitImages[0])),
    Whole("dat/img/en/adv/kolva.img", SLOT(englishPortraitImages[1])),
    Whole("dat/img/en/adv/peltra.img", SLOT(englishPortraitImages[2])),
    Whole("dat/img/en/adv/wendri.img", SLOT(englishPortraitImages[3])),
    Whole("dat/img/en/adv/farro.img", SLOT(englishPortraitImages[4])),
    Whole("dat/img/en/adv/gavix.img", SLOT(englishPortraitImages[5])),
    Whole("dat/img/en/adv/zolm.img", SLOT(englishPortraitImages[6])),
    Whole("dat/img/en/adv/tarsa.img", SLOT(englishPortraitImages[7])),
    Whole("dat/img/en/adv/quenna.img", SLOT(englishPortraitImages[8])),
    Whole("dat/img/en/adv/elbry.img", SLOT(englishPortraitImages[9])),
    Whole("dat/img/en/state/stage/stage1.img", SLOT(englishStageNameImages[0])),
    Whole("dat/img/en/state/stage/stage2.img", SLOT(englishStageNameImages[1])),
    Whole("dat/img/en/state/stage/stage3.img", SLOT(englishStageNameImages[2])),
    Whole("dat/img/en/state/stage/stage4.img", SLOT(englishStageNameImages[3])),
    Whole("dat/img/en/state/stage/stage5.img", SLOT(englishStageNameImages[4])),
    Whole("dat/img/en/state/stage/stage6.img", SLOT(englishStageNameImages[5])),
    Whole("dat/img/en/state/stage/stageex.img", SLOT(englishStageNameImages[6])),
    Whole("dat/img/en/special/b0.img", SLOT(englishEndingsBack)),
    Whole("dat/img/en/special/end/ex.img", SLOT(englishEndingReached[0])),
    Whole("dat/img/en/special/end/s.img", SLOT(englishEndingReached[1])),
    Whole("dat/img/en/special/end/a.img", SLOT(englishEndingReached[2])),
    Whole("dat/img/en/special/end_secret/ex.img", SLOT(englishEndingSecret[0])),
    Whole("dat/img/en/special/end_secret/s.img", SLOT(englishEndingSecret[1])),
    Whole("dat/img/en/special/end_secret/a.img", SLOT(englishEndingSecret[2])),
    Whole("dat/img/en/special/ret.img", SLOT(englishEndingsReturn)),
    Whole("dat/img/en/config/b0.img", SLOT(englishConfigBack)),
    Whole("dat/img/en/config/b1.img", SLOT(englishConfigFrame)),
    Whole("dat/img/en/config/text/1p.img", SLOT(englishConfigLabels[0])),
    Whole("dat/img/en/config/text/1psub.img", SLOT(englishConfigLabels[1])),
    Whole("dat/img/en/config/text/2p.img", SLOT(englishConfigLabels[2])),
    Whole("dat/img/en/config/text/2psub.img", SLOT(englishConfigLabels[3])),
    Whole("dat/img/en/config/text/stop.img", SLOT(englishConfigLabels[4])),
    Whole("dat/img/en/config/text/save.img", SLOT(englishConfigLabels[7])),
    Whole("dat/img/en/config/text/return.img", SLOT(englishConfigLabels[8])),
};

#undef SLOT
#undef STATUS_SET
#undef LEVEL_SET

// Adds the byte offset back onto the start of AssetHandles and treats the result as one 4-byte
// handle. It checks nothing, so the offset must come from SLOT on a member of int32_t size. For a
// Cut row the offset names the first of its consecutive handles.
int32_t* HandleAt(AssetHandles& assets, size_t slot) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&assets) + slot);
}

}  // namespace

// Writes the row count, Step rows included, and returns the namespace-scope table. The table has
// static storage, so the pointer stays valid for the whole program and callers may keep it.
const CatalogueEntry* CatalogueEntries(size_t* count) {
  *count = std::size(kCatalogue);
  return kCatalogue;
}

// std::snprintf truncates to size minus one characters and ends the text with a NUL whenever size
// is above zero. For the word "title" and number 1 the text is "dat/bgm/title_1.dat", which is 19
// characters, so out needs at least 20 bytes to hold it whole.
void MusicPath(char* out, size_t size, const char* word, int number) {
  std::snprintf(out, size, "dat/bgm/%s_%d.dat", word, number);
}

// Walks the table once, top to bottom, and does each row's work in order. File rows go to the
// platform, colour rows are packed in place, and step rows change process or input state. In the
// scene table this is scene 0's step, and the scene moves to the restart scene in the same frame
// once this returns. So everything is loaded before a run is first reset.
void LoadAllAssets(World& world) {
  // world.platform is dereferenced without a check, so it must point at the platform before the
  // first load.
  Platform& platform = *world.platform;
  // Every slot offset is taken inside world.process.assets; apart from the step rows, nothing else
  // in the world is written.
  AssetHandles& assets = world.process.assets;
  // A range-for over the array itself, so rows run exactly in declared order and the count comes
  // from the array. Adding a row needs no change here.
  for (const CatalogueEntry& entry : kCatalogue) {
    // For a Step row the offset is 0, so this points at the first handle of AssetHandles; the step
    // branch never reads or writes it.
    int32_t* slot = HandleAt(assets, entry.slot);
    // A slot that holds a handle keeps it: a world set back to its start (an
    // online session begun from the menu) loads again without a second copy of
    // every image and sound in the platform. Failed loads (-1) are tried again.
    const bool loaded = *slot > 0;
    // A slot holding 0 also counts as not loaded. For a Cut row only the first cell's handle is
    // tested, so if that one holds a handle the whole block is skipped.
    switch (entry.form) {
      case CatalogueForm::kWhole:
        // The platform's return goes straight into the slot, failure value included. That is how a
        // later pass sees -1 and tries again.
        if (!loaded) *slot = platform.LoadImage(entry.path);
        break;
      case CatalogueForm::kCut:
        if (!loaded) {
          // The platform writes count handles starting at slot instead of returning one. For
          // example, the bullet6 row, 10 cells in 5 columns and 2 rows of 64 by 32, fills
          // bossBulletImages[20] to [29]. Likewise baku_eff's 10 cells fill effectImages[100] to
          // [109].
          platform.LoadDivImage(entry.path, entry.count, entry.columns, entry.rows,
                                entry.cellWidth, entry.cellHeight, slot);
        }
        break;
      case CatalogueForm::kSound:
        // Follows the same pattern as a whole image: the handle, or the failure value, goes into
        // the slot.
        if (!loaded) *slot = platform.LoadSound(entry.path);
        break;
      case CatalogueForm::kFont:
        // count carries the size and columns the thickness. The heavy font row, for instance,
        // becomes size 18 with thickness 3, and every font uses kFontAntialiasEdge.
        if (!loaded) {
          *slot = platform.CreateFont(entry.path, entry.count, entry.columns, kFontAntialiasEdge);
        }
        break;
      // Written on every pass whatever the slot holds, since it creates nothing in the platform
      // that could be duplicated. The int32_t slot is reused as a uint32_t; the red row, for
      // instance, packs 255, 0, 0.
      case CatalogueForm::kColour:
        *reinterpret_cast<uint32_t*>(slot) = MakeColor(entry.r, entry.g, entry.b);
        break;
      // Step rows have no loaded test, so they run on every pass. A second call of LoadAllAssets
      // sets the effect level, resets the button map and reads the configuration again, even when
      // no file is reloaded.
      case CatalogueForm::kStep:
        // Each of the three enumerators has a case; any other value would fall through and do
        // nothing.
        switch (entry.step) {
          // Sets the level to 1 on every pass. The row sits in the table just before the first
          // Sound row, so the level is in place before any sound loads.
          case CatalogueStep::kSetEffectLevel: world.process.seVolumeLevel = 1; break;
          case CatalogueStep::kResetButtonMap: ResetButtonMap(world); break;
          // Runs after the button-map reset because of table order, so whatever it reads stands at
          // the end of the load.
          case CatalogueStep::kReadConfig: ReadConfig(world); break;
        }
        break;
    }
  }
}
