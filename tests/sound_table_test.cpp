// The SDL backend's sound table on the dummy audio device: music (Ogg Vorbis)
// is streamed, one at a time, beside effects decoded whole; handles, playing,
// stopping and deleting behave alike for both.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/sound_table.h"
#include "tests/test_folders.h"
#include "tests/test_support.h"

namespace {

// Resolves a name under the build tree's dat folder, so these cases read the game's built music
// and effect files and need them to be present.
std::string Built(const char* name) { return (BuildDir() / "dat" / name).string(); }

// Every case gets a fresh SoundTable on the mixer's dummy device; the table member is built before
// SetUp and destroyed only after TearDown has cleared it.
class SoundTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads SDL_AUDIODRIVER when the audio subsystem starts, so it is set first; the dummy
    // driver lets the mixer open with no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    // Ogg support is requested for the music pieces. Its result is not checked, so a missing
    // decoder shows up as a failed Load assertion instead.
    Mix_Init(MIX_INIT_OGG);
  }
  void TearDown() override {
    // The table is emptied while the mixer is still open, so its music streams and effect chunks
    // are released before Mix_CloseAudio shuts playback down.
    table.Clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SoundTable table;
};

TEST_F(SoundTableTest, MusicIsStreamedOneAtATimeBesideEffects) {
  // Load answers a positive handle on success and -1 on failure, hence the ASSERT_GT checks that
  // print SDL_GetError when a file cannot be loaded.
  int32_t stage = table.Load(Built("bgm/stg_0.dat").c_str());
  int32_t boss = table.Load(Built("bgm/boss_0.dat").c_str());
  int32_t effect = table.Load(Built("se/b1s.wav").c_str());
  ASSERT_GT(stage, 0) << SDL_GetError();
  ASSERT_GT(boss, 0) << SDL_GetError();
  ASSERT_GT(effect, 0) << SDL_GetError();
  // Loading alone starts nothing.
  EXPECT_FALSE(table.Playing(stage));

  table.Play(stage, true, false);
  table.Play(effect, false, false);
  EXPECT_TRUE(table.Playing(stage));
  EXPECT_TRUE(table.Playing(effect));
  EXPECT_TRUE(Mix_PlayingMusic()) << "the music plays through the mixer's music stream";

  table.Play(boss, true, false);   // the one stream goes to the boss's music
  EXPECT_FALSE(table.Playing(stage));
  EXPECT_TRUE(table.Playing(boss));
  EXPECT_TRUE(table.Playing(effect)) << "music leaves effects alone";

  table.Stop(stage);   // not playing: nothing to stop
  EXPECT_TRUE(table.Playing(boss));
  table.Stop(boss);
  EXPECT_FALSE(table.Playing(boss));
  // Stopping the piece that plays also halts the mixer's single music stream.
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundTableTest, DeletedHandlesAreReusedAndPlayNothing) {
  int32_t stage = table.Load(Built("bgm/stg_0.dat").c_str());
  ASSERT_GT(stage, 0) << SDL_GetError();
  table.Play(stage, true, false);
  table.SetVolume(stage, 128);
  // SetVolume takes 0 to 255 and the mixer 0 to MIX_MAX_VOLUME (128), with the division rounded
  // up: 128 gives (16384 + 127) / 255 = 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), (128 * MIX_MAX_VOLUME + 127) / 255);
  table.Delete(stage);
  EXPECT_FALSE(Mix_PlayingMusic()) << "deleting playing music stops it";
  EXPECT_FALSE(table.Playing(stage));
  table.Play(stage, true, false);   // a deleted handle plays nothing
  EXPECT_FALSE(Mix_PlayingMusic());
  int32_t again = table.Load(Built("bgm/adv_0.dat").c_str());
  EXPECT_EQ(again, stage) << "the freed slot is reused";
}

TEST_F(SoundTableTest, PausingHoldsMusicAndEffectsAndSoundsStartedMeanwhile) {
  int32_t stage = table.Load(Built("bgm/stg_0.dat").c_str());
  int32_t effect = table.Load(Built("se/b1s.wav").c_str());
  ASSERT_GT(stage, 0) << SDL_GetError();
  ASSERT_GT(effect, 0) << SDL_GetError();
  table.Play(stage, true, false);
  table.SetPaused(true);
  EXPECT_TRUE(Mix_PausedMusic()) << "the music stream is paused with the channels";
  table.Play(effect, false, false);
  // Mix_Paused(-1) counts paused channels; the one effect started while paused is that channel, so
  // it does not begin until SetPaused(false).
  EXPECT_EQ(Mix_Paused(-1), 1) << "an effect started while paused waits";
  table.SetPaused(false);
  EXPECT_FALSE(Mix_PausedMusic());
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(table.Playing(stage));
}

TEST_F(SoundTableTest, AMissingOrDamagedFileLoadsNothing) {
  ScratchDir dir;
  // The file begins with the Ogg signature but holds no Vorbis stream, so opening fails and Load
  // must answer -1 rather than a handle.
  std::string cut = dir.Write("cut.ogg", "OggS but nothing of Vorbis follows");
  EXPECT_EQ(table.Load(cut.c_str()), -1);
  EXPECT_EQ(table.Load((dir.path() + "/missing.ogg").c_str()), -1);
}

}  // namespace
