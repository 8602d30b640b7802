// keys.cfg: the players' keyboard keys, written and read back, and what a bad
// file does (refused whole, with its line, the keys left as they were).
#include <gtest/gtest.h>

#include <string>

#include "front/keys_file.h"
#include "input/key_bindings.h"
#include "tests/test_support.h"

namespace {

// A set that differs from the defaults in all four slots. The second player's shot reuses the
// first player's default skip key, so a key can move between players.
KeyBindings Chosen() {
  KeyBindings b;
  b.keys[kBoundFirstShot] = kKeyC;
  b.keys[kBoundFirstSkip] = kKeySpace;
  b.keys[kBoundSecondShot] = kKeyLeftShift;   // the first player's old skip
  b.keys[kBoundSecondSkip] = kKeyTab;
  return b;
}

TEST(KeysFile, WrittenKeysReadBackTheSameAndTheFileNamesThem) {
  ScratchDir dir;
  const std::string path = dir.Write("dat/config/keys.cfg", "");
  // The file is named after KeyName's text, one name=value line per action under a comment header,
  // so reading it back must rebuild identical bindings.
  ASSERT_TRUE(WriteKeysFile(path.c_str(), Chosen()));
  EXPECT_EQ(FormatKeysFile(Chosen()),
            "# velmora keys\n1p_shot=C\n1p_skip=Space\n2p_shot=Left Shift\n2p_skip=Tab\n");
  KeyBindings read;
  std::string error;
  ASSERT_TRUE(ReadKeysFile(path.c_str(), &read, &error)) << error;
  EXPECT_EQ(read, Chosen());
}

TEST(KeysFile, GoodAndBadFiles) {
  KeyBindings usualButTab;
  usualButTab.keys[kBoundSecondSkip] = kKeyTab;
  const struct {
    const char* name;
    std::string text;
    bool read;
    const char* error;          // the start of the reason, for a refused file
    KeyBindings keys;           // for a file read
  } cases[] = {
      {"empty: the usual keys", "", true, "", KeyBindings{}},
      {"one line, CR LF, names in any case, unknown names passed over",
       "# mine\r\n2p_skip=tab\r\nvolume=3\r\n", true, "", usualButTab},
      {"no equals sign", "1p_shot C\n", false, "line 1: is not name=value", {}},
      {"an unknown key name", "\n1p_shot=Hyper\n", false, "line 2: 1p_shot names no key", {}},
      {"a movement key", "1p_shot=Left\n", false, "line 1: 1p_shot names no key", {}},
      {"Escape", "2p_shot=Escape\n", false, "line 1: 2p_shot names no key", {}},
      {"an empty key", "1p_skip=\n", false, "line 1: 1p_skip names no key", {}},
      {"a very long value", "1p_skip=" + std::string(100, 'x') + "\n", false,
       "line 1: 1p_skip names no key", {}},
      {"a key given twice", "1p_shot=C\n1p_shot=V\n", false, "line 2: 1p_shot is given twice", {}},
      {"two actions on one key", "1p_shot=A\n", false, "two actions share one key", {}},
      {"over the size limit", std::string(kKeysFileMaxBytes + 1, '#'), false, "longer than", {}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.Write("keys.cfg", c.text);
    // Starting from Chosen shows two things: a refused file leaves the bindings untouched, and an
    // accepted one replaces all four slots, because even an empty file reads as KeyBindings{}.
    KeyBindings keys = Chosen();
    std::string error;
    EXPECT_EQ(ReadKeysFile(path.c_str(), &keys, &error), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(keys, c.keys) << c.name;
    } else {
      EXPECT_EQ(keys, Chosen()) << c.name << ": a refused file changes nothing";
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
  }
}

// A missing file makes ReadKeysFile fail with "no such file". LoadKeysFile turns both a missing
// and a refused file into the default keys, and for a refused file it writes the path and the line
// at fault to stderr.
TEST(KeysFile, AMissingFileIsTheUsualKeysAndABadOneIsNamed) {
  ScratchDir dir;
  std::string error;
  KeyBindings keys = Chosen();
  EXPECT_FALSE(ReadKeysFile((dir.path() + "/none.cfg").c_str(), &keys, &error));
  EXPECT_EQ(error, "no such file");
  EXPECT_EQ(LoadKeysFile((dir.path() + "/none.cfg").c_str()), KeyBindings{});

  const std::string bad = dir.Write("keys.cfg", "1p_shot=Left\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadKeysFile(bad.c_str()), KeyBindings{});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(bad), std::string::npos) << said;
  EXPECT_NE(said.find("line 1"), std::string::npos) << said;
}

}  // namespace
