// Sound requests, the effect player, volumes and the music sequencer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/sound.h"
#include "tests/test_support.h"

namespace {

// Counts recorded sound calls with the given op and handle; each comparison's bool adds 0 or 1.
int CountCalls(const HeadlessPlatform& p, SoundOp op, int32_t handle) {
  int n = 0;
  for (const SoundCall& call : p.soundCalls()) n += call.op == op && call.handle == handle;
  return n;
}

// Each case writes one silent WAV and loads it three times, so effect slots 2, 3 and 8 each hold
// their own handle; the load calls are then wiped from the record so every case sees only the
// calls it causes.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("dat/se/a.wav", SilentWav(1000));
    for (int slot : {2, 3, 8}) {
      game.w().process.assets.soundEffects[slot] = game.p().LoadSound("dat/se/a.wav");
    }
    game.p().ClearRecords();
  }
  int32_t handle(int slot) { return game.w().process.assets.soundEffects[slot]; }

  // Declaration order is construction order: the scratch folder exists before the working
  // directory moves into it, so the relative dat/ paths written and loaded in each case resolve
  // inside it, and the game is built last.
  ScratchDir dir;
  WorkingDir cwd{dir.path()};
  TestGame game;
};

// Two requests in one frame mark one slot and yield one play; after ClearSoundRequests the marks
// are gone and a further PlaySoundRequests plays nothing.
TEST_F(Sound, RequestsOfOneFramePlayOnce) {
  RequestSound(game.w(), 3);
  RequestSound(game.w(), 3);
  PlaySoundRequests(game.w());
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(3)), 1);
  ClearSoundRequests(game.w());
  game.p().ClearRecords();
  PlaySoundRequests(game.w());
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(3)), 0);
}

TEST_F(Sound, PlayingEffectRestartsExceptTheSpeedPickUp) {
  for (int slot : {2, 8}) RequestSound(game.w(), slot);
  PlaySoundRequests(game.w());
  game.p().AdvanceClock(100);
  game.p().ClearRecords();
  // The requests were not cleared, so this second PlaySoundRequests finds both effects still
  // sounding 100 clock units in: slot 2 is stopped and restarted, while slot 8 is left to sound
  // on.
  PlaySoundRequests(game.w());
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kStop, handle(2)), 1);
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(2)), 1);
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kStop, handle(8)), 0);
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(8)), 0);
  // Once it has ended, the speed pick-up plays again.
  game.p().AdvanceClock(1000);
  PlaySoundRequests(game.w());
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(8)), 1);
}

TEST_F(Sound, StopAllSilencesEveryEffectAtTheEndOfTheFrame) {
  for (int slot : {2, 3, 8}) RequestSound(game.w(), slot);
  PlaySoundRequests(game.w());
  ClearSoundRequests(game.w());
  // RequestAllSoundsStop only marks the stop; every effect keeps sounding until PlaySoundRequests
  // carries it out.
  RequestAllSoundsStop(game.w());
  for (int slot : {2, 3, 8}) EXPECT_TRUE(game.p().IsSoundPlaying(handle(slot))) << slot;
  PlaySoundRequests(game.w());
  for (int slot : {2, 3, 8}) EXPECT_FALSE(game.p().IsSoundPlaying(handle(slot))) << slot;
}

// A stop and a play of one frame: the stop comes first, whatever order they were
// asked in, so the effect sounds from its start; the speed pick-up too.
TEST_F(Sound, AStopAndAPlayOfOneFrameRestartTheEffect) {
  for (int slot : {2, 8}) RequestSound(game.w(), slot);
  PlaySoundRequests(game.w());
  ClearSoundRequests(game.w());
  game.p().AdvanceClock(100);
  game.p().ClearRecords();
  RequestSound(game.w(), 2);
  RequestSoundStop(game.w(), 2);
  RequestSoundStop(game.w(), 8);
  RequestSound(game.w(), 8);
  PlaySoundRequests(game.w());
  // Exactly four calls: one stop and one play for each slot, whichever order the requests came in.
  ASSERT_EQ(game.p().soundCalls().size(), 4u);
  for (int slot : {2, 8}) {
    EXPECT_EQ(CountCalls(game.p(), SoundOp::kStop, handle(slot)), 1) << slot;
    EXPECT_EQ(CountCalls(game.p(), SoundOp::kPlay, handle(slot)), 1) << slot;
    // The stop is carried out and forgotten; the play stays marked for the dump.
    EXPECT_EQ(game.w().process.soundRequests[slot].requested, kSoundPlay) << slot;
  }
}

// The expected volumes fit base * (level + 1)^2 / 25 with the fraction dropped: base 255 at level
// 2 gives 255 * 9 / 25 = 91.8, so 91; in every row level 4 yields the base itself.
TEST(SoundVolume, FormulaForEachBaseAndLevel) {
  struct Case {
    int base;
    int volumes[5];
  };
  const Case cases[] = {
      {255, {10, 40, 91, 163, 255}},
      {128, {5, 20, 46, 81, 128}},
      {90, {3, 14, 32, 57, 90}},
      {32, {1, 5, 11, 20, 32}},
  };
  for (const Case& c : cases) {
    for (int level = 0; level < 5; ++level) {
      EXPECT_EQ(VolumeFor(c.base, level), c.volumes[level]) << c.base << " " << level;
    }
  }
  EXPECT_EQ(SoundEffectBase(0), 90);
  EXPECT_EQ(SoundEffectBase(19), 32);
  EXPECT_EQ(SoundEffectBase(23), 128);
  EXPECT_EQ(SoundEffectBase(22), 255);
}

// At level 2 slot 2 lands on 91 and slot 8 on 46, the level-2 entries for bases 255 and 128 in the
// table of the previous case.
TEST_F(Sound, EffectVolumesFollowTheLevel) {
  game.w().process.seVolumeLevel = 2;
  ApplySoundEffectVolumes(game.w());
  EXPECT_EQ(game.p().SoundVolume(handle(2)), 91);
  EXPECT_EQ(game.p().SoundVolume(handle(8)), 46);
}

// Each StepMusic call moves the sequencer by one phase at most: a piece is loaded on the step
// where its loading phase meets the matching scene and played on the next, and the pause scene
// leaves the boss load waiting. The files hold only the Ogg signature; the headless platform
// records the loads and plays.
TEST_F(Sound, MusicFollowsTheScenes) {
  for (const char* piece : {"ttl_0", "adv_0", "stg_6", "boss_6"}) {
    dir.Write(std::string("dat/bgm/") + piece + ".dat", "OggS");
  }
  ProcessState& p = game.w().process;
  // Stage 6 selects the stg_6 and boss_6 pieces expected in the steps.
  p.stageIndex = 6;
  // At the top level 4 the volume is the full base, hence every volume call expects 255.
  p.bgmVolumeLevel = 4;
  struct Step {
    SceneStateNumber scene;
    int32_t phaseAfter;
    const char* loaded;  // the piece loaded on this step, or null
    bool plays;
  };
  const Step steps[] = {
      {kSceneTitle, kMusicPlayTitle, "dat/bgm/ttl_0.dat", false},
      {kSceneTitle, kMusicPlayTitle, nullptr, false},
      {kSceneMainMenu, kMusicLoadDialogue, nullptr, true},
      {kSceneLoadDialogue1, kMusicPlayDialogue, "dat/bgm/adv_0.dat", false},
      {kSceneDialogue1, kMusicLoadStage, nullptr, true},
      {kSceneLoadStage, kMusicPlayStage, "dat/bgm/stg_6.dat", false},
      {kSceneStagePlay, kMusicLoadBoss, nullptr, true},
      {kScenePauseStage, kMusicLoadBoss, nullptr, false},
      {kSceneBossEntry, kMusicPlayBoss, "dat/bgm/boss_6.dat", false},
      {kSceneBossFight, kMusicLoadDialogue, nullptr, true},
  };
  for (const Step& step : steps) {
    game.p().ClearRecords();
    p.sceneState = step.scene;
    StepMusic(game.w());
    EXPECT_EQ(p.musicPhase, step.phaseAfter) << "scene " << step.scene;
    bool loaded = false;
    bool played = false;
    for (const SoundCall& call : game.p().soundCalls()) {
      if (call.op == SoundOp::kLoad) {
        loaded = true;
        EXPECT_EQ(call.path, step.loaded);
      }
      if (call.op == SoundOp::kVolume) {
        EXPECT_EQ(call.value, 255);
      }
      if (call.op == SoundOp::kLoopPos) {
        EXPECT_EQ(call.value, 0);
      }
      if (call.op == SoundOp::kPlay) {
        played = true;
        EXPECT_EQ(call.value, kPlayLoop);
      }
    }
    EXPECT_EQ(loaded, step.loaded != nullptr) << "scene " << step.scene;
    EXPECT_EQ(played, step.plays) << "scene " << step.scene;
  }
  // The boss piece started by the last step is still sounding.
  EXPECT_TRUE(game.p().IsSoundPlaying(p.musicHandle));
}

// Game over stops and deletes the piece that plays and sends the sequencer back to loading the
// title music.
TEST_F(Sound, GameOverSilencesAndReleasesTheMusic) {
  dir.Write("dat/bgm/stg_0.dat", "OggS");
  ProcessState& p = game.w().process;
  p.musicPhase = kMusicLoadStage;
  p.sceneState = kSceneLoadStage;
  StepMusic(game.w());
  p.sceneState = kSceneStagePlay;
  StepMusic(game.w());
  int32_t music = p.musicHandle;
  ASSERT_TRUE(game.p().IsSoundPlaying(music));
  p.sceneState = kSceneGameOver;
  StepMusic(game.w());
  EXPECT_FALSE(game.p().IsSoundPlaying(music));
  EXPECT_EQ(CountCalls(game.p(), SoundOp::kDelete, music), 1);
  EXPECT_EQ(p.musicPhase, kMusicLoadTitle);
}

TEST_F(Sound, MissingMusicLeavesTheSequencerMovingOn) {
  ProcessState& p = game.w().process;
  p.sceneState = kSceneTitle;
  StepMusic(game.w());
  // No title file was written, so the load yields -1, yet the next scene still advances the phase.
  EXPECT_EQ(p.musicHandle, -1);
  p.sceneState = kSceneMainMenu;
  StepMusic(game.w());
  EXPECT_EQ(p.musicPhase, kMusicLoadDialogue);
}

}  // namespace
