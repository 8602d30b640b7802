// The key-configuration screen: the exchange rule, volumes, save and return.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "world/world.h"
#include "front/sound.h"
#include "front/key_config.h"
#include "tests/front_helpers.h"

namespace {

// Bit mask for a pad button index, as the pad words are passed to Frame. Per the cases, indexes 0
// to 3 are directions.
constexpr int32_t Button(int index) { return 1 << index; }

// Opens the key-configuration scene at a row with a given number of joypads. edit() points at the
// six button indexes the screen changes.
struct ConfigGame : FrontGame {
  explicit ConfigGame(int32_t row, int joypads = 1) {
    w().process.sceneState = kSceneKeyConfig;
    w().process.keyConfigRow = row;
    p().SetJoypadCount(joypads);
  }
  const int32_t* edit() { return w().process.keyConfigEdit; }
};

// A held button goes to the cursor row, and whichever row of the same player held it takes that
// row's old button. For example, with shot 4 and skip 6, holding 6 on row 0 gives shot 6 and skip
// 4. The first player's rows read pad 1 and the second player's rows read pad 2, and the other
// player's three indexes never change. With several buttons held, the highest is applied last and
// so is kept.
TEST(KeyConfig, HoldingAButtonExchangesItWithinThePlayersGroup) {
  struct Case {
    const char* name;
    int32_t row;
    int32_t pad1, pad2;
    std::vector<int32_t> before;   // 1P shot, skip, pause; 2P shot, skip, pause
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {"button 2 on shot: free, just taken", 0, Button(5), 0,
       {4, 6, 10, 4, 6, 10}, {5, 6, 10, 4, 6, 10}},
      {"skip's button on shot: skip takes the old shot", 0, Button(6), 0,
       {4, 6, 10, 4, 6, 10}, {6, 4, 10, 4, 6, 10}},
      {"pause's button on skip: pause takes the old skip", 1, Button(10), 0,
       {4, 6, 10, 4, 6, 10}, {4, 10, 6, 4, 6, 10}},
      {"the second player's pause is exchanged too", 2, 0, Button(10),
       {4, 6, 10, 4, 6, 10}, {4, 6, 10, 10, 6, 4}},
      {"the second player's rows listen to joypad 2 only", 3, Button(9), 0,
       {4, 6, 10, 4, 6, 10}, {4, 6, 10, 4, 6, 10}},
      {"directions are never assigned", 0, Button(0) | Button(3), 0,
       {4, 6, 10, 4, 6, 10}, {4, 6, 10, 4, 6, 10}},
      {"several held: each in turn, the highest last", 4, Button(7) | Button(12), 0,
       {4, 6, 10, 4, 6, 10}, {4, 6, 12, 4, 6, 10}},
      {"the other player's group is untouched", 0, Button(6), 0,
       {4, 5, 10, 6, 4, 10}, {6, 5, 10, 6, 4, 10}},
  };
  for (const Case& c : cases) {
    ConfigGame game(c.row, 2);
    std::copy(c.before.begin(), c.before.end(), game.w().process.keyConfigEdit);
    game.Frame({}, c.pad1, c.pad2);
    EXPECT_EQ(std::vector<int32_t>(game.edit(), game.edit() + 6), c.after) << c.name;
  }
}

TEST(KeyConfig, ButtonsCannotChangeWithoutAJoypadEvenFromTheKeyboard) {
  ConfigGame game(1, 0);
  // With no joypad, even a key that stands for a button changes nothing.
  game.Frame({kKeyZ});   // Z counts as index 4, shot's button
  EXPECT_EQ(std::vector<int32_t>(game.edit(), game.edit() + 6),
            (std::vector<int32_t>{4, 6, 10, 4, 6, 10}));
  ConfigGame withPad(1, 1);
  // With one pad, Z counts as index 4, which shot holds. Row 1 (skip) takes 4 and shot takes
  // skip's old 6.
  withPad.Frame({kKeyZ});
  EXPECT_EQ(std::vector<int32_t>(withPad.edit(), withPad.edit() + 3),
            (std::vector<int32_t>{6, 4, 10}));
}

TEST(KeyConfig, RowCursorWrapsWithItsSound) {
  struct Case {
    int32_t from;
    int key;
    int32_t to;
  };
  const Case cases[] = {{0, kKeyUp, 8}, {8, kKeyDown, 0}, {4, kKeyK, 5}, {5, kKeyI, 4}};
  for (const Case& c : cases) {
    ConfigGame game(c.from, 0);
    game.Frame({c.key});
    EXPECT_EQ(game.w().process.keyConfigRow, c.to) << c.from;
    EXPECT_TRUE(game.Requested(kSoundCursor));
  }
}

TEST(KeyConfig, VolumeLevelsStayWithin0To4) {
  struct Case {
    int32_t row;
    int32_t level;
    std::initializer_list<int> keys;
    int32_t expected;
  };
  // Row 5 is music and row 6 is effects. J and L step like Left and Right, and levels are clamped
  // to 0 to 4. Holding Right and Left together from 4 ends at 3, not 4.
  const Case cases[] = {
      {5, 2, {kKeyRight}, 3}, {5, 4, {kKeyRight}, 4}, {5, 0, {kKeyLeft}, 0},
      {5, 3, {kKeyJ}, 2},     {6, 1, {kKeyL}, 2},     {6, 4, {kKeyRight, kKeyLeft}, 3},
  };
  for (const Case& c : cases) {
    ConfigGame game(c.row, 0);
    int32_t& level = c.row == 5 ? game.w().process.bgmVolumeLevel : game.w().process.seVolumeLevel;
    level = c.level;
    game.Frame(c.keys);
    EXPECT_EQ(level, c.expected) << "row " << c.row << " from " << c.level;
  }
}

TEST(KeyConfig, ShotAppliesTheNewLevelAtOnce) {
  ScratchDir dir;
  std::string wav = dir.Write("s.wav", SilentWav(200));
  ConfigGame game(5, 0);
  ProcessState& p = game.w().process;
  p.musicHandle = game.p().LoadSound(wav.c_str());
  p.assets.soundEffects[kSoundDecide] = game.p().LoadSound(wav.c_str());
  p.bgmVolumeLevel = 4;
  // Moving the level alone leaves the playing volume at 255; only the shot key applies it. From 4,
  // Left gives level 3, which Z applies as volume 163.
  game.Frame({kKeyLeft});
  EXPECT_EQ(game.p().SoundVolume(p.musicHandle), 255);   // not yet
  game.Frame({kKeyZ});
  EXPECT_EQ(game.p().SoundVolume(p.musicHandle), 163);

  p.keyConfigRow = 6;
  p.seVolumeLevel = 0;
  // An empty frame releases Z, so the next Z is a new press.
  game.Frame();
  game.Frame({kKeyZ});
  EXPECT_TRUE(game.Requested(kSoundDecide));
  // Effects level 0 applied to the decide sound gives volume 5, and the decide sound is still
  // requested.
  EXPECT_EQ(game.p().SoundVolume(p.assets.soundEffects[kSoundDecide]), 5);
}

TEST(KeyConfig, ReturnAppliesTheButtonsWithoutWritingThem) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  ConfigGame game(8, 0);
  ProcessState& p = game.w().process;
  const int32_t edit[6] = {7, 8, 9, 11, 12, 13};
  std::copy(edit, edit + 6, p.keyConfigEdit);
  // Leaving by Return copies each player's three indexes into buttonMap, resets the cursor to row
  // 0 and writes no config file.
  game.Frame({kKeyX});   // index 5: any button from 4 to 15 leaves
  EXPECT_EQ(p.sceneState, kSceneMainMenu);
  EXPECT_EQ(p.keyConfigRow, 0);
  EXPECT_TRUE(game.Requested(kSoundDecide));
  const int32_t map[2][3] = {{7, 8, 9}, {11, 12, 13}};
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(p.buttonMap[slot][kActionShot], map[slot][0]);
    EXPECT_EQ(p.buttonMap[slot][kActionSkip], map[slot][1]);
    EXPECT_EQ(p.buttonMap[slot][kActionPause], map[slot][2]);
  }
  EXPECT_FALSE(std::filesystem::exists("dat/config/config.cfg"));
}

// Row 7 saves. Each player's shot, pause or skip key applies the buttons and rewrites the config
// line. With shot set to 9, the other indexes at their defaults and levels 3 and 2, the line
// becomes 9,6,4,6,10,3,2: both players' shot and skip, one pause index, then the music and effects
// levels.
TEST(KeyConfig, SaveAppliesAndWritesOnShotPauseOrSkipOfEitherPlayer) {
  for (int key : {kKeyZ, kKeyEscape, kKeyLeftShift, kKeyS, kKeyQ, kKeyA}) {
    ScratchDir dir;
    dir.Write("dat/config/config.cfg", "/old\n4,6,4,6,10,0,1\n");
    WorkingDir cwd(dir.path());
    ConfigGame game(7, 0);
    ProcessState& p = game.w().process;
    p.keyConfigEdit[0] = 9;
    p.bgmVolumeLevel = 3;
    p.seVolumeLevel = 2;
    game.Frame({key});
    EXPECT_EQ(p.buttonMap[0][kActionShot], 9) << key;
    EXPECT_TRUE(game.Requested(kSoundDecide)) << key;
    std::ifstream in("dat/config/config.cfg", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("\n9,6,4,6,10,3,2\n"), std::string::npos) << key;
  }
}

TEST(KeyConfig, DrawsTheKeyAndButtonNamesAndTheLevelMarks) {
  ConfigGame game(6, 0);
  ProcessState& p = game.w().process;
  AssetHandles& a = p.assets;
  for (int d = 0; d < 10; ++d) a.smallDigits[d] = 200 + d;
  for (int d = 0; d < 5; ++d) a.largeDigits[d] = 300 + d;
  a.configBack = 400;
  a.configHighlight = 401;
  a.configFrame = 402;
  const int32_t edit[6] = {4, 15, 10, 7, 6, 10};
  std::copy(edit, edit + 6, p.keyConfigEdit);
  p.bgmVolumeLevel = 2;
  p.seVolumeLevel = 0;
  game.Frame();

  auto drawnAt = [&](int32_t handle, float x, float y) {
    for (const DrawCall& call : game.p().draws()) {
      if (call.op == DrawOp::kImage && call.handle == handle && call.x == x && call.y == y) {
        return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(game.p().draws()[0].trans);   // the background has no transparency
  EXPECT_TRUE(drawnAt(a.configHighlight, 0, 325));
  EXPECT_TRUE(drawnAt(a.configFrame, 320, 40));
  // Row 1 (first player's skip, 15) at y 90; row 2 (second player's shot, 7) at y 130:
  // the key's name at x + 185 and the button's below it, no digits.
  auto textAt = [&](const std::string& text, float x, float y) {
    for (const DrawCall& call : game.Strings()) {
      if (call.text == text && call.x == x && call.y == y) return true;
    }
    return false;
  };
  EXPECT_TRUE(textAt("Left Shift", 35 + 185, 90));
  EXPECT_TRUE(textAt("ボタン12", 35 + 185, 106));
  EXPECT_TRUE(textAt("S", 35 + 185, 130));
  EXPECT_TRUE(textAt("ボタン4", 35 + 185, 146));
  EXPECT_FALSE(drawnAt(a.smallDigits[1], 35 + 185, 85));
  EXPECT_FALSE(drawnAt(a.smallDigits[7], 35 + 210, 125));
  // Music level 2: the third mark is large; effects level 0: the first.
  EXPECT_TRUE(drawnAt(a.largeDigits[2], 285 + 140 - 10, 275));
  EXPECT_TRUE(drawnAt(a.smallDigits[1], 285, 285));
  EXPECT_TRUE(drawnAt(a.largeDigits[0], 285 - 10, 315));
  EXPECT_TRUE(drawnAt(a.smallDigits[3], 285 + 140, 325));
  EXPECT_FALSE(drawnAt(a.smallDigits[1], 285, 325));
}

}  // namespace
