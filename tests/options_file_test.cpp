// The player's options file: what is written reads back, a missing file or line
// is the default, every kind of bad line is refused whole with its line and
// why, and the saved language is there for whoever settles the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "front/options_file.h"
#include "tests/test_support.h"

namespace {

// Each case is written to one path and read back into a record whose every field differs from the
// defaults, so equality proves the reader set every field; the empty braces are the default record
// and the last case has no saved language.
TEST(OptionsFile, WhatIsWrittenReadsBack) {
  ScratchDir dir;
  const std::string path = dir.path() + "/options.cfg";
  const SavedOptions cases[] = {
      {},
      {Language::kEnglish, 75, true, DrawingChoice::kCpu},
      {Language::kJapanese, 50, false, DrawingChoice::kGpu},
      {std::nullopt, 100, true, DrawingChoice::kAuto},
  };
  for (const SavedOptions& written : cases) {
    SCOPED_TRACE(FormatOptionsFile(written));
    ASSERT_TRUE(WriteOptionsFile(path.c_str(), written));
    SavedOptions read{Language::kEnglish, 50, true, DrawingChoice::kGpu};
    std::string error;
    ASSERT_TRUE(ReadOptionsFile(path.c_str(), &read, &error)) << error;
    EXPECT_EQ(read, written);
    // SavedLanguage opens the same file on its own and must agree, including std::nullopt when no
    // language was written.
    EXPECT_EQ(SavedLanguage(path.c_str()), written.language);
  }
  // Checked once, after all four writes: none of them may leave a file at path + ".tmp".
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file stays behind";
}

TEST(OptionsFile, MissingLinesAndFilesAreTheDefaults) {
  const struct {
    const char* rule;
    std::string text;
    SavedOptions expected;
  } cases[] = {
      {"an empty file", "", {}},
      {"only a comment", "# velmora options\n", {}},
      {"unset follows the system", "language=unset\nspeed=50\n", {std::nullopt, 50}},
      {"CR LF, unknown names, blank lines", "bossbar=1\r\nvoice=on\r\n\r\nlanguage=en\r\n",
       {Language::kEnglish, 100, true}},
      {"a last line without its end", "drawing=gpu", {std::nullopt, 100, false, DrawingChoice::kGpu}},
      {"the later of two lines", "speed=75\nspeed=50\n", {std::nullopt, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Every field starts at a value no case expects, so each pass shows that parsing first returns
    // every field to its default and only then applies the lines, skipping unknown names such as
    // voice.
    SavedOptions read{Language::kJapanese, 75, true, DrawingChoice::kCpu};
    std::string error;
    // The text is given by pointer and length, so it is parsed exactly as sized.
    ASSERT_TRUE(ParseOptionsFile(c.text.data(), c.text.size(), &read, &error)) << error;
    EXPECT_EQ(read, c.expected);
  }
  ScratchDir dir;
  const std::string missing = dir.path() + "/options.cfg";
  SavedOptions kept{Language::kEnglish};
  std::string error;
  // A missing file fails with the text "no such file" and leaves the caller's record as it was.
  EXPECT_FALSE(ReadOptionsFile(missing.c_str(), &kept, &error));
  EXPECT_EQ(error, "no such file");
  EXPECT_EQ(kept, SavedOptions{Language::kEnglish});
  // LoadSavedOptions and SavedLanguage turn the same failure into the default options and no
  // language.
  EXPECT_EQ(LoadSavedOptions(missing.c_str()), SavedOptions{});
  EXPECT_EQ(SavedLanguage(missing.c_str()), std::nullopt);
}

TEST(OptionsFile, EveryBadLineIsRefusedWholeWithItsLineAndWhy) {
  const struct {
    const char* rule;
    std::string text;
    const char* error;
  } cases[] = {
      {"no equals sign", "speed=75\nbossbar\n", "line 2: is not name=value"},
      {"a language the game has not", "language=fr\n", "line 1: language takes unset, ja, en"},
      {"a language in capitals", "language=EN\n", "line 1: language takes"},
      {"a speed the screen does not offer", "\nspeed=60\n", "line 2: speed takes 100, 75, 50"},
      {"a speed with a sign", "speed=+75\n", "line 1: speed takes"},
      {"a speed with a space", "speed= 75\n", "line 1: speed takes"},
      {"a flag other than 0 or 1", "bossbar=2\n", "line 1: bossbar takes 0, 1"},
      {"an empty flag", "bossbar=\n", "line 1: bossbar takes"},
      {"an unknown drawing path", "drawing=vulkan\n", "line 1: drawing takes auto, cpu, gpu"},
      {"a zero byte in a value", std::string("drawing=cpu\0\n", 13), "line 1: drawing takes"},
      {"a bad line after good ones", "language=en\nspeed=50\nbossbar=yes\n", "line 3: bossbar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // read must still equal untouched after the refusal, so a refused text applies no line at all,
    // not even the good lines before the bad one in the last case.
    const SavedOptions untouched{Language::kEnglish, 75, true, DrawingChoice::kCpu};
    SavedOptions read = untouched;
    std::string error;
    EXPECT_FALSE(ParseOptionsFile(c.text.data(), c.text.size(), &read, &error));
    // rfind from position 0 matches only at the start, so this is a prefix test that fixes the
    // line number and as much of the reason as the case names.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(read, untouched);
  }
}

TEST(OptionsFile, AFileOverTheLimitOrBadIsRefusedNamingWhy) {
  ScratchDir dir;
  // One byte over kOptionsFileMaxBytes; the message expected below ties that limit to 1024.
  const std::string big = dir.Write("big/options.cfg", std::string(kOptionsFileMaxBytes + 1, '#'));
  const std::string bad = dir.Write("bad/options.cfg", "language=en\nspeed=33\n");
  SavedOptions read;
  std::string error;
  EXPECT_FALSE(ReadOptionsFile(big.c_str(), &read, &error));
  EXPECT_EQ(error, "longer than 1024 bytes");
  EXPECT_FALSE(ReadOptionsFile(bad.c_str(), &read, &error));
  EXPECT_EQ(error.rfind("line 2: speed takes", 0), 0u) << error;
  // A bad file saves no language and starts the options at their defaults.
  EXPECT_EQ(SavedLanguage(bad.c_str()), std::nullopt);
  EXPECT_EQ(LoadSavedOptions(bad.c_str()), SavedOptions{});
  // kOptionsFileMaxBytes - 9 hashes plus the 9 characters of "\nspeed=50" make exactly the limit,
  // which is still read, with a last line that has no end of line.
  const std::string exact = dir.Write("exact/options.cfg",
                                      std::string(kOptionsFileMaxBytes - 9, '#') + "\nspeed=50");
  ASSERT_TRUE(ReadOptionsFile(exact.c_str(), &read, &error)) << error;
  EXPECT_EQ(read.speedPercent, 50);
}

// ApplySavedOptions copies the speed and the boss bar every time but the language only when one is
// saved; SavedOptions{Language::kJapanese} also brings back speed 100 and no boss bar.
TEST(OptionsFile, SavedOptionsShowInThePresentation) {
  Presentation shown;
  shown.language = Language::kEnglish;
  ApplySavedOptions(shown, SavedOptions{std::nullopt, 50, true});
  EXPECT_EQ(shown.language, Language::kEnglish) << "no saved language leaves it as it is";
  EXPECT_EQ(shown.gameSpeedPercent, 50);
  EXPECT_TRUE(shown.bossHealthBar);
  ApplySavedOptions(shown, SavedOptions{Language::kJapanese});
  EXPECT_EQ(shown.language, Language::kJapanese);
  EXPECT_EQ(shown.gameSpeedPercent, 100);
  EXPECT_FALSE(shown.bossHealthBar);
}

}  // namespace
