// Sound files are opened and closed by the game, not by the mixer: the mixer
// kept the file open when it did not recognise the format (the fixture is the
// file the sound fuzz target found), an open file lost for every load.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/sound_file.h"
#include "tests/test_folders.h"
#include "tests/test_support.h"

namespace {

std::string Fixture(const char* name) {
  return (SourceDir() / "tests/fixtures/media" / name).string();
}

int OpenFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

// A mono 16-bit WAV of a few samples.
std::string TinyWav() {
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
    return s;
  };
  std::string samples(64, '\0');
  return "RIFF" + le(36 + 64, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
         le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(64, 4) + samples;
}

class SoundFile : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(SoundFile, AFileOfNoKnownFormatIsRefusedAndClosed) {
  std::string path = Fixture("sound_of_no_known_format.wav");
  int before = OpenFiles();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(LoadSoundFile(path.c_str()), nullptr);
  EXPECT_EQ(OpenFiles(), before);
}

TEST_F(SoundFile, AWholeWavLoadsAndAMissingFileDoesNot) {
  ScratchDir dir;
  std::string wav = dir.Write("beep.wav", TinyWav());
  Mix_Chunk* chunk = LoadSoundFile(wav.c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  EXPECT_GT(chunk->alen, 0u);
  Mix_FreeChunk(chunk);
  EXPECT_EQ(LoadSoundFile((dir.path() + "/missing.wav").c_str()), nullptr);
}

}  // namespace

// The file the sound fuzz target found: its data chunk claims nearly 4 GiB in a
// file of 1 272 bytes, and the mixer allocated what the header claimed.
TEST_F(SoundFile, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeTheMixer) {
  EXPECT_EQ(LoadSoundFile(Fixture("wav_chunk_past_end.wav").c_str()), nullptr);
  EXPECT_NE(std::string(SDL_GetError()).find("runs past the end"), std::string::npos);
}

TEST(WavChunks, EachChunkMustLieInsideTheBytes) {
  // RIFF header, then a "data" chunk whose length field is the case's.
  struct Case { uint32_t length; size_t bodyBytes; bool whole; };
  const Case cases[] = {{4, 4, true}, {5, 5, true}, {5, 4, false}, {0xffff1f00u, 16, false}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                        'd', 'a', 't', 'a'};
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(c.length >> (8 * k)));
    bytes.resize(bytes.size() + c.bodyBytes, 0);
    EXPECT_EQ(WavChunksWhole(bytes.data(), bytes.size()), c.whole) << c.length << " " << c.bodyBytes;
  }
  const unsigned char ogg[] = {'O', 'g', 'g', 'S'};
  EXPECT_TRUE(WavChunksWhole(ogg, sizeof ogg));
}
