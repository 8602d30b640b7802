// The practice and options screens behind the main menu's second page, driven
// pass by pass on scripted keys as the main loop drives them on live input: a
// practice chosen there is the world the command line's practice options make;
// each option applies at once, is saved where it lives, and shows in the
// language chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "front/options_file.h"
#include "game/command_line.h"
#include "game/front_door.h"
#include "game/main_loop.h"
#include "input/config.h"
#include "replay/input_stream.h"
#include "tests/front_helpers.h"
#include "tests/replay_support.h"
#include "world/hash.h"
#include "world/random.h"

namespace {

// One pass of the main loop as front_door_test drives it: the door's while it
// is open, else a world frame with the menu watched. A pass that shuts the door
// for a practice run returns before the world steps, so that the test steps it.
DoorEnd Pass(TestGame& game, FrontDoor& door, const LoopOptions& loop,
             std::initializer_list<int> keys = {}) {
  game.p().ClearScreen();
  game.p().ReleaseAllKeys();
  for (int key : keys) game.p().SetKey(key, true);
  if (door.open) {
    const DoorEnd end = UpdateFrontDoor(game.w(), door, loop);
    if (door.open) DrawFrontDoor(game.w(), door);
    return end;
  }
  PollInput(game.w(), nullptr);
  StepScene(game.w());
  WatchMainMenu(game.w(), door);
  return DoorEnd::kShut;
}

// A press, then a pass with nothing held so that the next press is a new one.
DoorEnd Press(TestGame& game, FrontDoor& door, const LoopOptions& loop,
              std::initializer_list<int> keys) {
  const DoorEnd end = Pass(game, door, loop, keys);
  Pass(game, door, loop);
  return end;
}

bool Shows(const HeadlessPlatform& p, const std::string& text) {
  for (const DrawCall& call : p.draws()) {
    if (call.op == DrawOp::kString && call.text == text) return true;
  }
  return false;
}

// The second page's row, opened from the waiting main menu.
void OpenPageRow(TestGame& game, FrontDoor& door, const LoopOptions& loop, int row) {
  ProcessState& p = game.w().process;
  for (int i = 0; i < 2000 && !(p.sceneState == kSceneMainMenu && p.menu.phase == kMenuChoosing);
       ++i) {
    Press(game, door, loop, p.sceneState == kSceneTitle ? std::initializer_list<int>{kKeyZ}
                                                        : std::initializer_list<int>{});
  }
  ASSERT_EQ(p.menu.phase, kMenuChoosing);
  Press(game, door, loop, {kKeyRight});
  ASSERT_TRUE(door.open);
  for (int k = 0; k < row; ++k) Press(game, door, loop, {kKeyDown});
  Press(game, door, loop, {kKeyZ});
}

void StepEmpty(World& world) {
  uint8_t keys[256] = {};
  int32_t pads[2] = {};
  LoopOptions loop;
  ASSERT_TRUE(StepGivenFrame(world, loop, MakeFrameInput(keys, pads)));
}

constexpr int kPracticeRow = 1;
constexpr int kOptionsRow = 3;

// Chosen on the screen from the running game's menu, a practice run starts from
// the very world the command line's --practice, --boss, --extra and --players
// start from (the generator aside, which a run from the menu draws on from
// where the menu left it), and stays that world through the run.
TEST(PracticeScreen, APracticeFromTheMenuIsTheCommandLinesRun) {
  const struct {
    const char* rule;
    bool extra, boss;
    int players;
    std::initializer_list<int> keys;  // on the screen, row by row from the top
  } cases[] = {
      {"stage 0 from its start, one player", false, false, 1, {kKeyDown, kKeyDown, kKeyDown}},
      {"stage 0 from its boss, two players", false, true, 2,
       {kKeyDown, kKeyRight, kKeyDown, kKeyLeft, kKeyDown}},
      {"the extra stage from its start, two players", true, false, 2,
       {kKeyRight, kKeyDown, kKeyDown, kKeyRight, kKeyDown}},
      {"the extra stage from its boss, one player", true, true, 1,
       {kKeyLeft, kKeyDown, kKeyRight, kKeyDown, kKeyDown}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    DataFolder data;
    TestGame menu;
    FrontDoor door;
    LoopOptions loop;
    SeedRandom(menu.w(), 11);
    OpenPageRow(menu, door, loop, kPracticeRow);
    ASSERT_EQ(door.screen, DoorScreen::kPractice);
    menu.w().process.extraUnlocked = 1;
    for (int key : c.keys) Press(menu, door, loop, {key});
    EXPECT_EQ(door.practice.extra, c.extra);
    EXPECT_EQ(door.practice.boss, c.boss);
    EXPECT_EQ(door.practice.players, c.players);
    ASSERT_EQ(Pass(menu, door, loop, {kKeyZ}), DoorEnd::kShut);
    EXPECT_FALSE(door.open);

    LaunchOptions options;
    options.practice = true;
    options.boss = c.boss;
    options.extra = c.extra;
    options.players = c.players;
    TestGame command;
    SeedRandom(command.w(), 11);
    command.w().process.random = menu.w().process.random;
    ProcessState& p = command.w().process;
    ASSERT_TRUE(LaunchRun(options, &p.launchPlayerCount, &p.launchStageIndex, &p.practice));
    p.launchPending = 1;
    bool reached = false;  // the stage, or the boss fight, was played
    for (int frame = 0; frame < 400; ++frame) {
      StepEmpty(menu.w());
      StepEmpty(command.w());
      ASSERT_EQ(HashWorld(menu.w()), HashWorld(command.w())) << "frame " << frame;
      reached |= menu.w().process.sceneState == (c.boss ? kSceneBossFight : kSceneStagePlay);
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(menu.w().process.stageIndex, c.extra ? kExtraStage : 0);
    EXPECT_EQ(menu.w().process.playerCount, c.players);
  }
}

struct ScreenGame : FrontGame {
  ScreenGame() : cwd(dir.path()) {
    dir.Write("dat/config/.keep", "");
    w().process.sceneState = kSceneMainMenu;
    w().process.bgmVolumeLevel = 2;
    w().process.seVolumeLevel = 1;
  }
  DoorEnd Press(std::initializer_list<int> keys) { return ::Press(*this, door, loop, keys); }
  ScratchDir dir;
  WorkingDir cwd;
  FrontDoor door;
  LoopOptions loop;
};

TEST(PracticeScreen, TheExtraStageOnlyOnceUnlockedAndTheWaysBack) {
  for (const int unlocked : {0, 1}) {
    SCOPED_TRACE(unlocked ? "unlocked" : "locked");
    ScreenGame game;
    game.w().process.extraUnlocked = unlocked;
    OpenPageRow(game, game.door, game.loop, kPracticeRow);
    ASSERT_EQ(game.door.screen, DoorScreen::kPractice);
    game.Press({kKeyRight});
    EXPECT_EQ(game.door.practice.extra, unlocked == 1);
    EXPECT_TRUE(Shows(game.p(), unlocked ? "エクストラ" : "ステージ1"));
    EXPECT_TRUE(Shows(game.p(), "練習を始める"));
  }
  const struct {
    const char* rule;
    std::initializer_list<int> keys;
  } backs[] = {
      {"Escape", {kKeyEscape}},
      {"skip", {kKeyLeftShift}},
      {"the back row", {kKeyUp}},
  };
  for (const auto& back : backs) {
    SCOPED_TRACE(back.rule);
    ScreenGame game;
    OpenPageRow(game, game.door, game.loop, kPracticeRow);
    const uint64_t before = HashWorld(game.w());
    for (int key : back.keys) game.Press({key});
    if (game.door.screen == DoorScreen::kPractice) game.Press({kKeyZ});
    EXPECT_EQ(game.door.screen, DoorScreen::kPage);
    EXPECT_TRUE(game.door.open);
    EXPECT_EQ(HashWorld(game.w()), before) << "leaving starts nothing";
  }
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each row changed on its own from a fresh screen: what it sets at once, and
// what options.cfg or config.cfg then hold.
TEST(OptionsScreen, EachRowAppliesAtOnceAndIsSaved) {
  const struct {
    const char* rule;
    int row;
    int key;
    const char* optionsLine;  // a line options.cfg then holds; null: no file
    const char* configLine;   // config.cfg's values line; null: not written
    bool (*check)(ScreenGame&);
    const char* note;         // shown under the rows
  } cases[] = {
      {"language to English", kOptionRowLanguage, kKeyRight, "language=en", nullptr,
       [](ScreenGame& g) {
         return g.w().presentation.language == Language::kEnglish && Shows(g.p(), "Options") &&
                Shows(g.p(), "Boss health bar");
       },
       ""},
      {"full screen", kOptionRowScreen, kKeyLeft, nullptr, nullptr,
       [](ScreenGame& g) { return g.p().Fullscreen() && Shows(g.p(), "フルスクリーン"); }, ""},
      {"a larger window", kOptionRowScale, kKeyRight, nullptr, nullptr,
       [](ScreenGame& g) { return g.p().WindowScale() == 2 && Shows(g.p(), "x2"); },
       "フルスクリーンを解除したときの大きさです"},
      {"no window below one", kOptionRowScale, kKeyLeft, nullptr, nullptr,
       [](ScreenGame& g) { return g.p().WindowScale() == 1; }, nullptr},
      {"music up", kOptionRowMusic, kKeyRight, nullptr, "4,6,4,6,10,3,1",
       [](ScreenGame& g) { return g.w().process.bgmVolumeLevel == 3 && Shows(g.p(), "4"); }, ""},
      {"effects down", kOptionRowEffects, kKeyLeft, nullptr, "4,6,4,6,10,2,0",
       [](ScreenGame& g) { return g.w().process.seVolumeLevel == 0; }, ""},
      {"the CPU drawing path", kOptionRowDrawing, kKeyRight, "drawing=cpu", nullptr,
       [](ScreenGame& g) { return g.door.options.drawing == DrawingChoice::kCpu; },
       "描画方式は次回の起動から変わります"},
      {"75 %", kOptionRowSpeed, kKeyLeft, "speed=75", nullptr,
       [](ScreenGame& g) {
         return g.w().presentation.gameSpeedPercent == 75 && Shows(g.p(), "75%");
       },
       "オンライン協力プレイは常に100%です"},
      {"nothing faster than 100 %", kOptionRowSpeed, kKeyRight, nullptr, nullptr,
       [](ScreenGame& g) { return g.w().presentation.gameSpeedPercent == 100; }, nullptr},
      {"the boss's health bar", kOptionRowBossBar, kKeyZ, "bossbar=1", nullptr,
       [](ScreenGame& g) { return g.w().presentation.bossHealthBar && Shows(g.p(), "表示する"); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ScreenGame game;
    OpenPageRow(game, game.door, game.loop, kOptionsRow);
    ASSERT_EQ(game.door.screen, DoorScreen::kOptions);
    for (int k = 0; k < c.row; ++k) game.Press({kKeyDown});
    game.Press({c.key});
    EXPECT_TRUE(c.check(game));
    EXPECT_EQ(game.door.screen, DoorScreen::kOptions);
    const std::string options = ReadText(kOptionsFilePath);
    if (c.optionsLine == nullptr) {
      EXPECT_EQ(options, "");
    } else {
      EXPECT_NE(options.find(std::string(c.optionsLine) + "\n"), std::string::npos) << options;
      // Only what was changed is the player's choice; the language otherwise
      // still follows the system's.
      if (c.row != kOptionRowLanguage) {
        EXPECT_NE(options.find("language=unset\n"), std::string::npos) << options;
      }
    }
    const std::string config = ReadText(kConfigPath);
    if (c.configLine == nullptr) {
      EXPECT_EQ(config, "");
    } else {
      EXPECT_NE(config.find(std::string("\n") + c.configLine + "\n"), std::string::npos)
          << config;
    }
    if (c.note != nullptr && c.note[0] != 0) {
      EXPECT_TRUE(Shows(game.p(), c.note));
    }
  }
}

// The choices saved before come back as the game applies them at start-up; a
// change saves what is shown beside them, and Escape leaves the screen.
TEST(OptionsScreen, SavedChoicesAreKeptAndEscapeGoesBack) {
  ScreenGame game;
  const SavedOptions before{Language::kEnglish, 50, false, DrawingChoice::kGpu};
  ASSERT_TRUE(WriteOptionsFile(kOptionsFilePath, before));
  ApplySavedOptions(game.w().presentation, LoadSavedOptions(kOptionsFilePath));
  OpenPageRow(game, game.door, game.loop, kOptionsRow);
  EXPECT_EQ(game.door.options.drawing, DrawingChoice::kGpu);
  EXPECT_TRUE(Shows(game.p(), "50%"));
  EXPECT_TRUE(Shows(game.p(), "Automatic") == false && Shows(game.p(), "GPU"));
  for (int k = 0; k < kOptionRowBossBar; ++k) game.Press({kKeyDown});
  game.Press({kKeyRight});
  SavedOptions read;
  std::string error;
  ASSERT_TRUE(ReadOptionsFile(kOptionsFilePath, &read, &error)) << error;
  EXPECT_EQ(read, (SavedOptions{Language::kEnglish, 50, true, DrawingChoice::kGpu}));
  game.Press({kKeyEscape});
  EXPECT_EQ(game.door.screen, DoorScreen::kPage);
  game.Press({kKeyEscape});
  EXPECT_FALSE(game.door.open);
}

}  // namespace
