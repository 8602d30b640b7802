// The online screens' remembered settings: what is written reads back, every
// kind of bad line is refused whole with its line and why, and a refused or
// missing file leaves the settings as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "front/online_settings.h"
#include "front/text_field.h"
#include "tests/test_support.h"

namespace {

// Each case is written, then read into settings already holding other values, so a field the file
// failed to set would show as a mismatch. The cases cover empty fields with the default port, both
// port bounds 1 and 65535, a bracketed IPv6 address, and both fields exactly at their length
// limits.
TEST(OnlineSettings, WhatIsWrittenReadsBack) {
  ScratchDir dir;
  const std::string path = dir.path() + "/online.cfg";
  const OnlineSettings cases[] = {
      {"", "", kDefaultOnlinePort},
      {"192.0.2.7:7781", "7KQ2M-XH9TD", 1},
      {"[2001:db8::7]:65535", "7kq2mxh9td", 65535},
      {std::string(kAddressFieldLimit, 'a'), std::string(kCodeFieldLimit, 'Z'), 7800},
  };
  for (const OnlineSettings& written : cases) {
    SCOPED_TRACE(written.address);
    ASSERT_TRUE(WriteOnlineSettings(path.c_str(), written));
    OnlineSettings read{"x", "y", 9};
    std::string error;
    ASSERT_TRUE(ReadOnlineSettings(path.c_str(), &read, &error)) << error;
    EXPECT_EQ(read, written);
  }
  // Checked once after all four writes: no file named path plus ".tmp" may be left in the folder.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file stays behind";
}

// The text has CR LF endings, a # line, a blank line, an unknown name (voice), code before address
// and no port line. It must still parse, with port falling back to kDefaultOnlinePort.
TEST(OnlineSettings, CrLfCommentsUnknownNamesAndMissingFieldsAreAccepted) {
  const std::string text = "# by hand\r\ncode=ABCDE\r\nvoice=on\r\n\r\naddress=example.org\r\n";
  OnlineSettings read;
  std::string error;
  ASSERT_TRUE(ParseOnlineSettings(text.data(), text.size(), &read, &error)) << error;
  EXPECT_EQ(read.address, "example.org");
  EXPECT_EQ(read.code, "ABCDE");
  EXPECT_EQ(read.port, kDefaultOnlinePort);
}

TEST(OnlineSettings, EveryBadLineIsRefusedWithItsLineAndWhy) {
  const std::string longest(kAddressFieldLimit, 'a');
  const struct {
    const char* rule;
    std::string text;
    const char* error;
  } cases[] = {
      {"no equals sign", "address=a\nport 7781\n", "line 2: is not name=value"},
      {"an address one too long", "address=" + longest + "a\n",
       "line 1: address takes at most 64 letters, digits and . : - [ ]"},
      {"a space in the address", "address=a b\n", "line 1: address takes"},
      {"a slash in the address", "address=a/b\n", "line 1: address takes"},
      {"a zero byte in the address", std::string("address=a\0b\n", 12), "line 1: address takes"},
      {"a code one too long", "code=ABCDE-FGHJKL\n", "line 1: code takes at most 11 letters"},
      {"a dot in the code", "\ncode=ABCDE.FGHJK\n", "line 2: code takes"},
      {"a port of 0", "port=0\n", "line 1: port is a number 1 .. 65535"},
      {"a port of 65536", "port=65536\n", "line 1: port is"},
      {"an empty port", "port=\n", "line 1: port is"},
      {"a signed port", "port=+7781\n", "line 1: port is"},
      {"a port with a tail", "port=7781x\n", "line 1: port is"},
      {"a long run of digits", "port=0007781\n", "line 1: port is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    OnlineSettings read{"kept", "KEPT", 9};
    std::string error;
    EXPECT_FALSE(ParseOnlineSettings(c.text.data(), c.text.size(), &read, &error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // The settings must be untouched even when an earlier line was good, like address=a in the
    // first case: a bad line refuses the file whole.
    EXPECT_EQ(read, (OnlineSettings{"kept", "KEPT", 9})) << "a refused file changed the settings";
  }
}

// A missing file gives "no such file". Padded with newlines to exactly kOnlineSettingsMaxBytes,
// the file still reads. One more byte is refused with a message that gives the limit as 1024.
TEST(OnlineSettings, AMissingFileOrOneOverTheLimitIsNotRead) {
  ScratchDir dir;
  OnlineSettings read{"kept", "KEPT", 9};
  std::string error;
  EXPECT_FALSE(ReadOnlineSettings((dir.path() + "/none.cfg").c_str(), &read, &error));
  EXPECT_EQ(error, "no such file");

  std::string text = "address=a\n";
  text.resize(kOnlineSettingsMaxBytes, '\n');
  const std::string exact = dir.Write("exact.cfg", text);
  EXPECT_TRUE(ReadOnlineSettings(exact.c_str(), &read, &error)) << error;
  EXPECT_EQ(read.address, "a");

  // The read of exact.cfg set the address to "a". Resetting it here lets the final check show that
  // the file over the limit changed nothing.
  read = OnlineSettings{"kept", "KEPT", 9};
  const std::string over = dir.Write("over.cfg", text + "\n");
  EXPECT_FALSE(ReadOnlineSettings(over.c_str(), &read, &error));
  EXPECT_EQ(error, "longer than 1024 bytes");
  EXPECT_EQ(read, (OnlineSettings{"kept", "KEPT", 9}));
}

}  // namespace
