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

// Each line names the file, so that whoever reads the log knows which one.
TEST(FileErrors, EveryReaderOfAMissingFileSaysSoOnTheDebugLog) {
  struct Case {
    const char* file;
    void (*read)(World&);
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"configuration", ReadConfig,
       {"error: コンフィグファイルが見つかりません (dat/config/config.cfg)\n"}},
      {"unlock record", ReadUnlockRecord,
       {"error: エクストラファイルが見つかりません (dat/control/extra.cnt)\n"}},
      {"endings record", ReadEndingsRecord,
       {"readError: the endings record dat/control/sp.cnt is missing\n"}},
      {"stage map", ReadStageMap,
       {"error: ステージデータが見つかりません (dat/blockmat/stage0.map)\n"}},
      {"stage control", ReadStageControl,
       {"stc read error\n", "dat/stc/stage_0.stc: cannot be opened\n"}},
      {"wave table", LoadWaveTable,
       {"enemy read error\n", "dat/csv/stage_0.stg: cannot be opened\n"}},
      {"dialogue script", [](World& world) { LoadDialogue(world, 0, 1); },
       {"adv read_error\n", "dat/adv/0_1.str: cannot be opened\n"}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WorkingDir cwd(dir.path());
    TestGame game;
    testing::internal::CaptureStdout();
    c.read(game.w());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.p().debugLines(), c.lines) << c.file;
  }
}

}  // namespace
