// The remembered window: the file read back as written, and every kind of bad
// file refused whole with the line it failed on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/sdl/window_settings.h"

namespace {

// The third case puts every field at its range limit, including the negative x bound.
TEST(WindowSettings, WhatIsWrittenReadsBack) {
  const WindowSettings cases[] = {
      {1280, 960, 320, 60, false},
      {1000, 750, -1200, -5, true},
      {kWindowMinSide, kWindowMaxSide, -kWindowMaxOffset, kWindowMaxOffset, true},
  };
  for (const WindowSettings& written : cases) {
    // The file is removed first so each round trip starts from nothing; the call's result is
    // ignored when the file is absent.
    std::remove("window.cfg");
    ASSERT_TRUE(WriteWindowSettings("window.cfg", written));
    WindowSettings read;
    std::string error;
    ASSERT_TRUE(ReadWindowSettings("window.cfg", &read, &error)) << error;
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.x, written.x);
    EXPECT_EQ(read.y, written.y);
    EXPECT_EQ(read.fullscreen, written.fullscreen);
  }
  // After the writes, no file named window.cfg.tmp may remain.
  std::FILE* leftover = std::fopen("window.cfg.tmp", "rb");
  EXPECT_EQ(leftover, nullptr) << "the temporary file stays behind";
  if (leftover != nullptr) std::fclose(leftover);
}

TEST(WindowSettings, CrLfCommentsAndUnknownNamesAreAccepted) {
  // Keys in any order, CRLF line ends, a '#' comment, a blank line, an unknown zoom key and a last
  // line without its line end are all accepted. x is absent and reads as 0.
  std::string text = "# by hand\r\nheight=480\r\nwidth=640\r\nzoom=3\r\n\r\nfullscreen=1";
  WindowSettings read;
  std::string error;
  ASSERT_TRUE(ParseWindowSettings(text.data(), text.size(), &read, &error)) << error;
  EXPECT_EQ(read.width, 640);
  EXPECT_EQ(read.height, 480);
  EXPECT_EQ(read.x, 0);
  EXPECT_TRUE(read.fullscreen);
}

TEST(WindowSettings, ABadFileIsRefusedWithItsLine) {
  struct Case {
    const char* rule;
    std::string text;
    const char* error;
  };
  // Each error starts with the failing line's number, or names the missing size. The zero-byte
  // case passes length 21 so the embedded \0 stays in the text.
  const Case cases[] = {
      {"no equals sign", "width=640\nheight 480\n", "line 2 is not"},
      {"too narrow", "width=159\nheight=480\n", "line 1 is not"},
      {"too tall", "width=640\nheight=16385\n", "line 2 is not"},
      {"off the desktop", "width=640\nheight=480\nx=40000\n", "line 3 is not"},
      {"full screen is 0 or 1", "width=640\nheight=480\nfullscreen=2\n", "line 3 is not"},
      {"a number with a tail", "width=640px\nheight=480\n", "line 1 is not"},
      {"an empty value", "width=\nheight=480\n", "line 1 is not"},
      {"a sign or space before digits", "width= 640\nheight=480\n", "line 1 is not"},
      {"a long run of digits", "width=0000000640\nheight=480\n", "line 1 is not"},
      {"a zero byte", std::string("width=64\0\nheight=480\n", 21), "line 1 is not"},
      {"no height", "width=640\n", "width or height is missing"},
      {"empty", "", "width or height is missing"},
  };
  for (const Case& c : cases) {
    // The settings are seeded with 1,2,3,4 so that a refused parse which wrote anything shows in
    // width.
    WindowSettings read{1, 2, 3, 4, false};
    std::string error;
    EXPECT_FALSE(ParseWindowSettings(c.text.data(), c.text.size(), &read, &error)) << c.rule;
    // A starts-with check: the error must begin with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.rule << ": " << error;
    EXPECT_EQ(read.width, 1) << c.rule << ": a refused file changed the settings";
  }
}

// Every field at both ends of its range reads back; one beyond either end is
// refused with the field's line.
TEST(WindowSettings, EveryRangeHoldsAtBothEndsAndIsRefusedOneBeyond) {
  // A pointer to member lets one loop check all four int fields. fullscreen is a bool, so it gets
  // nullptr and is compared separately.
  const struct {
    const char* name;
    int low, high;
    int WindowSettings::*field;
  } ranges[] = {
      {"width", kWindowMinSide, kWindowMaxSide, &WindowSettings::width},
      {"height", kWindowMinSide, kWindowMaxSide, &WindowSettings::height},
      {"x", -kWindowMaxOffset, kWindowMaxOffset, &WindowSettings::x},
      {"y", -kWindowMaxOffset, kWindowMaxOffset, &WindowSettings::y},
      {"fullscreen", 0, 1, nullptr},
  };
  for (const auto& range : ranges) {
    // One below the range, both ends, and one above; only the two ends may pass.
    for (int value : {range.low - 1, range.low, range.high, range.high + 1}) {
      // The field on line 3, after a width and a height it may replace.
      const std::string text = "width=640\nheight=480\n" + std::string(range.name) + "=" +
                               std::to_string(value) + "\n";
      WindowSettings read{1, 2, 3, 4, false};
      std::string error;
      const bool inside = value >= range.low && value <= range.high;
      ASSERT_EQ(ParseWindowSettings(text.data(), text.size(), &read, &error), inside)
          << range.name << "=" << value << ": " << error;
      if (!inside) {
        EXPECT_EQ(error.rfind("line 3 is not", 0), 0u) << range.name << "=" << value;
      } else if (range.field != nullptr) {
        EXPECT_EQ(read.*range.field, value) << range.name;
      } else {
        EXPECT_EQ(read.fullscreen, value == 1);
      }
    }
  }
}

// The text is padded with line ends to one byte over the limit. Blank lines parse on their own, so
// the file is refused for its size alone.
TEST(WindowSettings, AFileLongerThanTheLimitIsNotRead) {
  std::string text = "width=640\nheight=480\n";
  text.resize(kWindowSettingsMaxBytes + 1, '\n');
  std::FILE* file = std::fopen("window-long.cfg", "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  WindowSettings read;
  std::string error;
  EXPECT_FALSE(ReadWindowSettings("window-long.cfg", &read, &error));
  EXPECT_EQ(error, "longer than 1024 bytes");
  // A file of exactly the limit is read.
  text.resize(kWindowSettingsMaxBytes);
  file = std::fopen("window-long.cfg", "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  EXPECT_TRUE(ReadWindowSettings("window-long.cfg", &read, &error)) << error;
  EXPECT_EQ(read.height, 480);
  EXPECT_FALSE(ReadWindowSettings("no-such-window.cfg", &read, &error));
  EXPECT_EQ(error, "no such file");
}

}  // namespace
