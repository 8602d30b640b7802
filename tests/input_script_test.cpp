// Input script files as players and tools write them: CR LF line ends from a
// Windows editor and folder or file names outside ASCII read as plain LF files do.
#include <gtest/gtest.h>

#include <string>

#include "game/input_script.h"
#include "platform/keycodes.h"
#include "tests/test_support.h"

namespace {

const char kScript[] =
    "# both players\n"
    "0:\n"
    "60: Z Right PAD2:4\n"
    "90: Left Shift Up   # two-word key name\n"
    "120:\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The keys and pads held on each frame where the script changes, and around it.
std::string Trace(const InputScript& script) {
  std::string trace;
  for (int64_t frame : {0, 59, 60, 61, 90, 119, 120}) {
    uint8_t keys[256];
    int32_t pads[2];
    script.StateAt(frame, keys, pads);
    trace += std::to_string(frame) + ':';
    for (int code = 0; code < 256; ++code) {
      if (keys[code] != 0) trace += ' ' + std::to_string(code);
    }
    trace += " pads " + std::to_string(pads[0]) + ',' + std::to_string(pads[1]) + '\n';
  }
  return trace;
}

TEST(InputScriptFile, CrLfLinesAndAJapaneseFolderReadAsThePlainFile) {
  ScratchDir dir;
  InputScript plain;
  InputScript windows;
  std::string error;
  ASSERT_TRUE(plain.Load(dir.Write("plain.txt", kScript).c_str(), &error)) << error;
  ASSERT_TRUE(windows.Load(dir.Write("入力 フォルダ/通し プレイ.txt", WithCrLf(kScript)).c_str(),
                           &error))
      << error;
  EXPECT_EQ(Trace(windows), Trace(plain));
  // And the plain file holds what it says, so the two agree on something.
  uint8_t keys[256];
  int32_t pads[2];
  windows.StateAt(60, keys, pads);
  EXPECT_TRUE(keys[KeyCodeFromName("Z")] && keys[KeyCodeFromName("Right")]);
  EXPECT_EQ(pads[1], 1 << 4);
  windows.StateAt(90, keys, pads);
  EXPECT_TRUE(keys[KeyCodeFromName("Left Shift")] && keys[KeyCodeFromName("Up")]);
  EXPECT_FALSE(keys[KeyCodeFromName("Z")]);
}

// A pad token names pad 1 or 2 and a bit from 0 to 15; anything beyond is no
// key, and a frame is never negative.
TEST(InputScriptFile, PadTokensHoldForBothPadsAtBothEndsOfTheirBits) {
  for (int pad : {1, 2}) {
    for (int bit : {0, 15}) {
      InputScript script;
      std::string error;
      const std::string token = "PAD" + std::to_string(pad) + ":" + std::to_string(bit);
      ASSERT_TRUE(script.Parse("5: " + token + "\n", &error)) << token << ": " << error;
      uint8_t keys[256];
      int32_t pads[2];
      script.StateAt(5, keys, pads);
      EXPECT_EQ(pads[pad - 1], 1 << bit) << token;
      EXPECT_EQ(pads[2 - pad], 0) << token;
    }
  }
  const struct {
    const char* line;
    const char* error;
  } refused[] = {
      {"5: PAD1:16\n", "input script line 1: unknown key \"PAD1:16\""},
      {"5: PAD2:-1\n", "input script line 1: unknown key \"PAD2:-1\""},
      {"5: PAD0:0\n", "input script line 1: unknown key \"PAD0:0\""},
      {"5: PAD3:0\n", "input script line 1: unknown key \"PAD3:0\""},
      {"-1: Z\n", "input script line 1: bad frame number"},
  };
  for (const auto& c : refused) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.line, &error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse("0: Z\n", &error)) << error;
}

TEST(InputScriptFile, AMissingFileIsNamed) {
  ScratchDir dir;
  InputScript script;
  std::string error;
  const std::string path = dir.path() + "/ない.txt";
  EXPECT_FALSE(script.Load(path.c_str(), &error));
  EXPECT_EQ(error, "cannot read the input script " + path);
}

}  // namespace
