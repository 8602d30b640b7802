// The join screen's fields as a session reads them: each way of writing a host
// and its port, and each fault with the words the screen shows and the field
// it goes back to.
#include <gtest/gtest.h>

#include <string>

#include "game/join_fields.h"

namespace {

constexpr char kCode[] = "7KQ2M-XH9TD";

TEST(JoinFields, EachWayOfWritingTheHostReads) {
  const struct {
    const char* address;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"example.org", "example.org", 7781},
      {"example.org:7800", "example.org", 7800},
      {"192.0.2.7:1", "192.0.2.7", 1},
      {"192.0.2.7:65535", "192.0.2.7", 65535},
      {"[2001:db8::7]", "2001:db8::7", 7781},
      {"[2001:db8::7]:7800", "2001:db8::7", 7800},
      {"2001:db8::7", "2001:db8::7", 7781},  // bare IPv6: the default port
      {"my-host", "my-host", 7781},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    JoinFields read;
    MenuText why = MenuText::kNone;
    int field = -1;
    ASSERT_TRUE(ReadJoinFields(c.address, kCode, 7781, &read, &why, &field));
    EXPECT_EQ(read.host, c.host);
    EXPECT_EQ(read.port, c.port);
    JoinCode expected;
    ASSERT_TRUE(ParseJoinCode(kCode, &expected));
    EXPECT_EQ(read.code, expected);
  }
}

TEST(JoinFields, AFaultSaysWhyAndPointsAtItsField) {
  const struct {
    const char* address;
    const char* code;
    MenuText why;
    int field;
  } cases[] = {
      {"", kCode, MenuText::kAddressEmpty, 0},
      {":7781", kCode, MenuText::kAddressEmpty, 0},
      {"host:", kCode, MenuText::kAddressPort, 0},
      {"host:0", kCode, MenuText::kAddressPort, 0},
      {"host:65536", kCode, MenuText::kAddressPort, 0},
      {"host:77a1", kCode, MenuText::kAddressPort, 0},
      {"[2001:db8::7]:", kCode, MenuText::kAddressPort, 0},
      {"[2001:db8::7]7781", kCode, MenuText::kAddressPort, 0},
      {"[2001:db8::7", kCode, MenuText::kAddressBrackets, 0},
      {"2001:db8::7]", kCode, MenuText::kAddressBrackets, 0},
      {"[]", kCode, MenuText::kAddressBrackets, 0},
      {"[[::1]]", kCode, MenuText::kAddressBrackets, 0},
      {"[::1]:7781]", kCode, MenuText::kAddressBrackets, 0},
      {"host", "", MenuText::kCodeLength, 1},
      {"host", "7KQ2M-XH9T", MenuText::kCodeLength, 1},
      {"host", "7KQ2MXH9TDA", MenuText::kCodeLength, 1},
      {"host", "7KQ2M-XH9T0", MenuText::kCodeLetters, 1},
      {"host", "IKQ2M-XH9TD", MenuText::kCodeLetters, 1},
      // The address is read first: with both wrong, the address is named.
      {"host:0", "", MenuText::kAddressPort, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.code);
    JoinFields read;
    read.host = "untouched";
    MenuText why = MenuText::kNone;
    int field = -1;
    EXPECT_FALSE(ReadJoinFields(c.address, c.code, 7781, &read, &why, &field));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(read.host, "untouched");
  }
}

}  // namespace
