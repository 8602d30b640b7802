// Every reader of the game's files names its trouble on the on-screen debug log,
// where a level designer looks for it; the message boxes stay as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/wave_file.h"
#include "field/stage_files.h"
#include "front/dialogue.h"
#include "front/records.h"
#include "input/config.h"
#include "tests/test_support.h"

namespace {

TEST(FileErrors, EveryReaderOfAMissingFileSaysSoOnTheDebugLog) {
  struct Case {
    const char* file;
    void (*read)(World&);
    const char* line;
  };
  const Case cases[] = {
      {"configuration", ReadConfig, "error: コンフィグファイルが見つかりません\n"},
      {"unlock record", ReadUnlockRecord, "error: エクストラファイルが見つかりません\n"},
      {"endings record", ReadEndingsRecord,
       "readError: the endings record dat/control/sp.cnt is missing\n"},
      {"stage map", ReadStageMap, "error: ステージデータが見つかりません\n"},
      {"stage control", ReadStageControl, "stc read error\n"},
      {"wave table", LoadWaveTable, "enemy read error\n"},
      {"dialogue script", [](World& world) { LoadDialogue(world, 0, 1); }, "adv read_error\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WorkingDir cwd(dir.path());
    TestGame game;
    testing::internal::CaptureStdout();
    c.read(game.w());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.p().debugLines(), std::vector<std::string>{c.line}) << c.file;
  }
}

}  // namespace
