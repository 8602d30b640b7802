// The start-up load: which file lands in which slot, files loaded twice, missing
// files, and the steps that run between the loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/catalogue.h"
#include "front/sound.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteCatalogueStandIns(dir);
    // The text is converted with Utf8ToCp932 and has a line starting with '/' before seven values.
    // The configuration test reads back 2 and 3 as the music and effect levels, and 4 and 10 as
    // player one's shot and pause buttons.
    dir.Write("dat/config/config.cfg", Utf8ToCp932("/コメント\n4,6,4,6,10,2,3\n"));
  }

  // Declaration order matters: dir is built before cwd enters it, and members are destroyed in
  // reverse, so cwd goes before dir.
  ScratchDir dir;
  WorkingDir cwd{dir.path()};
  TestGame game;
  const AssetHandles& assets() { return game.w().process.assets; }
};

// Each listed handle must map back, through the test platform's record of loads, to the path
// beside it. The cases sample several slots from every table, including strips, boss sets and the
// shared bullet folder.
TEST_F(Catalogue, SlotsHoldTheirFiles) {
  LoadAllAssets(game.w());
  const AssetHandles& a = assets();
  struct Case {
    int32_t handle;
    const char* path;
  };
  const Case cases[] = {
      {a.configBack, "dat/img/config/b0.img"},
      {a.configLabels[8], "dat/img/config/text/return.img"},
      {a.largeDigits[0], "dat/img/config/number/large/1.img"},
      {a.menuImages[0], "dat/img/title/t01.img"},
      {a.menuImages[7], "dat/img/title/t08.img"},
      {a.pictureImages[4], "dat/img/special/large/ed_ex.img"},
      {a.portraitImages[9], "dat/img/adv/elbry.img"},
      {a.dialogueBackgrounds[23], "dat/img/adv/back/stage6.img"},
      {a.characterSprites[11], "dat/img/char/chmodel.img"},
      {a.characterSprites[12], "dat/img/char/chmodel2.img"},
      {a.statusImages[0].level[4], "dat/img/state/level/bexa/level5.img"},
      {a.statusImages[1].life[1], "dat/img/state/life/kolva/life2.img"},
      {a.secondCopyImages.attackPoses[3], "dat/img/char/bexa_att.img"},
      {a.stageNameImages[6], "dat/img/state/stage/stageex.img"},
      {a.secondShotImages[1], "dat/img/char/anchor.img"},
      {a.enemyImages[19], "dat/img/enemy/kedama2.img"},
      {a.stageBackgrounds[0][1], "dat/img/stage01/sb2.img"},
      {a.stageBackgrounds[6][0], "dat/img/stageex/sb1.img"},
      {a.stageBackgrounds[6][1], "dat/img/stageex/sb2.img"},
      {a.bossCharacterImages[1][3], "dat/img/char/wendri.img"},
      {a.bossCharacterImages[8][0], "dat/img/char/quenna.img"},
      {a.bossBulletImages[29], "dat/img/bullet/bullet6.img"},
      {a.bossBulletImages[62], "dat/img/bullet/quenna_b.img"},
      {a.bossBulletImages[69], "dat/img/bullet/back.img"},
      {a.bossBulletImages[79], "dat/img/bullet/black2.img"},
      {a.saucerImages[3], "dat/img/bullet/ufo01.img"},
      {a.effectImages[77], "dat/img/eff/circle_l1.img"},
      {a.effectImages[99], "dat/img/bullet/bullet7.img"},
      {a.effectImages[145], "dat/img/eff/dust.img"},
      {a.effectImages[159], "dat/img/eff/white_out.img"},
      {a.effectImages[165], "dat/img/eff/kolva_eff.img"},
      {a.itemImages[5], "dat/img/item/p2.img"},
      {a.blockImages[0][3], "dat/img/stage01/eb.img"},
      {a.turretImages[3], "dat/img/enemy/yousei.img"},
      {a.endingSecret[2], "dat/img/special/end_secret/a.img"},
      {a.endingsClosingImage, "dat/img/back/tresko_end.img"},
  };
  for (const Case& c : cases) EXPECT_EQ(game.p().PathOf(c.handle), c.path) << c.path;
  // Eight-cell strips leave the last two slots of their group of ten empty.
  EXPECT_EQ(a.effectImages[8], 0);
  EXPECT_EQ(a.effectImages[9], 0);
  // Slots the edition never fills stay 0 and draw nothing.
  EXPECT_EQ(a.pictureImages[0], 0);
  EXPECT_EQ(a.stageBackgrounds[1][0], 0);
  EXPECT_EQ(a.bossBulletImages[63], 0);
  EXPECT_EQ(game.p().SoundPathOf(a.soundEffects[46]), "dat/se/b6rml.wav");
  EXPECT_EQ(a.soundEffects[47], 0);
}

TEST_F(Catalogue, CutImagesAreCutRowByRow) {
  LoadAllAssets(game.w());
  int w = 0;
  int h = 0;
  // One cell of a cut image is 100 by 50, while the dialogue background keeps the full 640 by 480.
  ASSERT_TRUE(game.p().ImageSize(assets().bossBulletImages[40], &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  ASSERT_TRUE(game.p().ImageSize(assets().dialogueBackgrounds[5], &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Consecutive cells get consecutive handles.
  EXPECT_EQ(assets().enemyImages[5], assets().enemyImages[4] + 1);
}

// The same file loaded into two tables gets two distinct handles that record the same path.
// Playing one sound handle leaves its twin silent, so the two are independent voices.
TEST_F(Catalogue, FilesLoadedTwiceGetIndependentHandles) {
  LoadAllAssets(game.w());
  const AssetHandles& a = assets();
  EXPECT_NE(a.enemyBulletImages[0], a.bossBulletImages[10]);
  EXPECT_EQ(game.p().PathOf(a.bossBulletImages[10]), game.p().PathOf(a.enemyBulletImages[0]));
  EXPECT_NE(a.bossBulletImages[50], a.effectImages[90]);
  EXPECT_NE(a.bossBlackImage, a.effectImages[140]);
  EXPECT_NE(a.closingImage, a.endingsClosingImage);
  ASSERT_NE(a.soundEffects[6], a.soundEffects[12]);
  game.p().PlaySound(a.soundEffects[6], 1, true);
  EXPECT_TRUE(game.p().IsSoundPlaying(a.soundEffects[6]));
  EXPECT_FALSE(game.p().IsSoundPlaying(a.soundEffects[12]));
}

// Each removed file leaves only its own slots at -1. The enemy strip yousei2 covers cells 8 to 11,
// so all four fail, while t06 and yousei3 still land in their slots. A missing asset raises no
// message box.
TEST_F(Catalogue, MissingFileLeavesMinusOneAndNothingElseChanges) {
  std::filesystem::remove(dir.path() + "/dat/img/title/t05.img");
  std::filesystem::remove(dir.path() + "/dat/img/enemy/yousei2.img");
  std::filesystem::remove(dir.path() + "/dat/se/cursor.wav");
  LoadAllAssets(game.w());
  const AssetHandles& a = assets();
  EXPECT_EQ(a.menuImages[4], -1);
  for (int i = 8; i < 12; ++i) EXPECT_EQ(a.enemyImages[i], -1) << i;
  EXPECT_EQ(a.soundEffects[kSoundCursor], -1);
  EXPECT_EQ(game.p().PathOf(a.menuImages[5]), "dat/img/title/t06.img");
  EXPECT_EQ(game.p().PathOf(a.enemyImages[12]), "dat/img/enemy/yousei3.img");
  EXPECT_TRUE(game.p().messageBoxes().empty());
  // Drawing and playing the failed handles does nothing.
  game.p().PlaySound(a.soundEffects[kSoundCursor], 1, true);
  EXPECT_FALSE(game.p().IsSoundPlaying(a.soundEffects[kSoundCursor]));
}

TEST_F(Catalogue, ButtonMapAndConfigurationFollowTheSounds) {
  LoadAllAssets(game.w());
  const ProcessState& p = game.w().process;
  EXPECT_EQ(p.bgmVolumeLevel, 2);
  EXPECT_EQ(p.seVolumeLevel, 3);
  EXPECT_EQ(p.buttonMap[0][kActionShot], 4);
  EXPECT_EQ(p.buttonMap[0][kActionPause], 10);
  EXPECT_EQ(p.buttonMap[1][kActionLeft], 1);
}

// Without the configuration file the effect level falls back to 1 and the music level to 0, and
// exactly one message box reports the missing file.
TEST_F(Catalogue, WithoutConfigurationTheEffectLevelIsOneAndABoxSaysSo) {
  std::filesystem::remove(dir.path() + "/dat/config/config.cfg");
  LoadAllAssets(game.w());
  EXPECT_EQ(game.w().process.seVolumeLevel, 1);
  EXPECT_EQ(game.w().process.bgmVolumeLevel, 0);
  ASSERT_EQ(game.p().messageBoxes().size(), 1u);
  EXPECT_EQ(game.p().messageBoxes()[0], "error: コンフィグファイルが見つかりません");
}

// With no data at all, every handle is -1, nothing is drawn during the load, and the load
// completes without stopping.
TEST(CatalogueWithoutData, EverySlotFailsQuietly) {
  ScratchDir empty;
  WorkingDir cwd(empty.path());
  TestGame game;
  LoadAllAssets(game.w());
  const AssetHandles& a = game.w().process.assets;
  EXPECT_EQ(a.splashImage, -1);
  EXPECT_EQ(a.soundEffects[0], -1);
  EXPECT_EQ(a.characterSprites[23], -1);
  EXPECT_EQ(game.p().draws().size(), 0u);
}

}  // namespace
