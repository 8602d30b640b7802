/*
 * Tests a datagram socket wrapper by sending real traffic over loopback. They cover exchange
 * between sockets, IPv4 and IPv6 on one socket, the size limit, timed waits and open errors. They
 * also cover name lookup, address formatting and the machine's own addresses. The helpers build
 * NetAddress values byte by byte and wrap text sends and receives around the raw byte calls. Each
 * socket is opened on port 0, so the tests never depend on a fixed free port. Each lookup is
 * polled until it leaves kLooking, with a 30-second cap shared by the whole test.
 */
#include "platform/datagram_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fills only the family, the first four bytes and the port; every other field keeps its NetAddress
// default.
NetAddress Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) {
  NetAddress address;
  address.family = 4;
  address.bytes[0] = a;
  address.bytes[1] = b;
  address.bytes[2] = c;
  address.bytes[3] = d;
  address.port = port;
  return address;
}

// Expects eight groups and writes each one high byte first, so group 0x2001 becomes bytes 0x20,
// 0x01 and ::1 ends in bytes 0x00, 0x01.
NetAddress Ipv6(std::vector<uint16_t> groups, uint16_t port) {
  NetAddress address;
  address.family = 6;
  for (size_t i = 0; i < 8; ++i) {
    address.bytes[2 * i] = static_cast<uint8_t>(groups[i] >> 8);
    address.bytes[2 * i + 1] = static_cast<uint8_t>(groups[i]);
  }
  address.port = port;
  return address;
}

NetAddress Loopback(const DatagramSocket& socket) { return Ipv4(127, 0, 0, 1, socket.LocalPort()); }

// Port 0 lets the system pick a free port. On failure this records a non-fatal failure carrying
// the error text and still returns the null pointer, so callers assert before using it.
std::unique_ptr<DatagramSocket> Open(const std::string& bindAddress) {
  std::string error;
  auto socket = OpenDatagramSocket(0, bindAddress, &error);
  EXPECT_NE(socket, nullptr) << bindAddress << ": " << error;
  return socket;
}

// Whole milliseconds, truncated toward zero.
int64_t MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

struct Received {
  bool got = false;
  std::string text;
  NetAddress from;
};

// The buffer holds exactly kMaxDatagramBytes; text is filled only when a datagram came, so a
// timeout leaves it empty.
Received ReceiveText(DatagramSocket& socket, int32_t waitMs) {
  uint8_t data[kMaxDatagramBytes];
  size_t size = 0;
  Received r;
  r.got = socket.Receive(data, &size, &r.from, waitMs);
  if (r.got) r.text.assign(reinterpret_cast<const char*>(data), size);
  return r;
}

bool SendText(DatagramSocket& socket, const NetAddress& to, const std::string& text) {
  return socket.SendTo(to, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Replying to the address seen on arrival, not one rebuilt by hand, checks that the seen address
// can be used to reach the sender.
TEST(DatagramSocket, TwoSocketsExchangeDatagramsAndSeeEachOthersAddress) {
  auto a = Open("127.0.0.1");
  auto b = Open("127.0.0.1");
  ASSERT_TRUE(a && b);
  ASSERT_NE(a->LocalPort(), 0);
  ASSERT_NE(a->LocalPort(), b->LocalPort());

  ASSERT_TRUE(SendText(*a, Loopback(*b), "ping"));
  const Received atB = ReceiveText(*b, 1000);
  ASSERT_TRUE(atB.got);
  EXPECT_EQ(atB.text, "ping");
  EXPECT_EQ(atB.from, Loopback(*a));

  ASSERT_TRUE(SendText(*b, atB.from, "pong"));
  const Received atA = ReceiveText(*a, 1000);
  ASSERT_TRUE(atA.got);
  EXPECT_EQ(atA.text, "pong");
  EXPECT_EQ(atA.from, Loopback(*b));
  // A zero wait returns at once; false here shows no stray or duplicate datagram is left queued.
  EXPECT_FALSE(ReceiveText(*a, 0).got);
}

// Binding to the empty string puts the host on every interface, so one socket must serve both
// address families.
TEST(DatagramSocket, TheSocketOnEveryInterfaceMeetsIpv4AndIpv6Partners) {
  auto host = Open("");
  auto partner4 = Open("127.0.0.1");
  auto partner6 = Open("::1");
  ASSERT_TRUE(host && partner4 && partner6);

  // An IPv4 partner is shown as IPv4, not as the mapped IPv6 address, and
  // the answer sent to what was seen reaches it.
  ASSERT_TRUE(SendText(*partner4, Ipv4(127, 0, 0, 1, host->LocalPort()), "four"));
  Received r = ReceiveText(*host, 1000);
  ASSERT_TRUE(r.got);
  EXPECT_EQ(r.text, "four");
  EXPECT_EQ(r.from, Loopback(*partner4));
  ASSERT_TRUE(SendText(*host, r.from, "back to four"));
  EXPECT_EQ(ReceiveText(*partner4, 1000).text, "back to four");

  const NetAddress ipv6Loopback = Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, host->LocalPort());
  ASSERT_TRUE(SendText(*partner6, ipv6Loopback, "six"));
  r = ReceiveText(*host, 1000);
  ASSERT_TRUE(r.got);
  EXPECT_EQ(r.text, "six");
  EXPECT_EQ(r.from, Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, partner6->LocalPort()));
  ASSERT_TRUE(SendText(*host, r.from, "back to six"));
  EXPECT_EQ(ReceiveText(*partner6, 1000).text, "back to six");

  // A socket bound to an IPv4 address has no way to an IPv6 one.
  EXPECT_FALSE(SendText(*partner4, ipv6Loopback, "nowhere"));
}

// A datagram one byte over the limit must not be delivered, even truncated; only the one of
// exactly the limit arrives, and the socket counts the other.
TEST(DatagramSocket, ALargerDatagramIsDroppedAndCountedTheLargestArrives) {
  auto sender = Open("127.0.0.1");
  auto receiver = Open("127.0.0.1");
  ASSERT_TRUE(sender && receiver);
  std::vector<uint8_t> large(kMaxDatagramBytes + 1);
  // The i * 7 pattern, kept to its low byte, makes a one-byte shift visible in the memcmp below.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(sender->SendTo(Loopback(*receiver), large.data(), large.size()));
  // Starts one byte into the buffer so its contents differ from the dropped datagram's first
  // kMaxDatagramBytes.
  ASSERT_TRUE(sender->SendTo(Loopback(*receiver), large.data() + 1, kMaxDatagramBytes));

  uint8_t data[kMaxDatagramBytes];
  size_t size = 0;
  NetAddress from;
  ASSERT_TRUE(receiver->Receive(data, &size, &from, 1000));
  ASSERT_EQ(size, kMaxDatagramBytes);
  EXPECT_EQ(std::memcmp(data, large.data() + 1, kMaxDatagramBytes), 0);
  EXPECT_EQ(receiver->droppedLarge(), 1);
  EXPECT_FALSE(receiver->Receive(data, &size, &from, 0));
}

// Each wait must take at least as long as asked and at most 500 ms more, so a zero wait finishes
// within half a second.
TEST(DatagramSocket, ReceiveWaitsAsLongAsAskedWhenNothingComes) {
  auto socket = Open("127.0.0.1");
  ASSERT_TRUE(socket);
  for (int32_t wait : {0, 40, 250}) {
    SCOPED_TRACE(wait);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReceiveText(*socket, wait).got);
    const int64_t took = MsSince(start);
    EXPECT_GE(took, wait);
    EXPECT_LT(took, wait + 500);
  }
}

TEST(DatagramSocket, ADatagramEndsTheWaitWhenItArrives) {
  auto sender = Open("127.0.0.1");
  auto receiver = Open("127.0.0.1");
  ASSERT_TRUE(sender && receiver);
  // Sends after 50 ms so that Receive is already blocked when the datagram comes.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SendText(*sender, Loopback(*receiver), "late");
  });
  const auto start = std::chrono::steady_clock::now();
  const Received r = ReceiveText(*receiver, 5000);
  const int64_t took = MsSince(start);
  // Joined before any ASSERT can return, because the thread holds references to both sockets.
  late.join();
  ASSERT_TRUE(r.got);
  EXPECT_EQ(r.text, "late");
  EXPECT_LT(took, 2500);
}

// Binding a port another socket already holds must fail, and the message must name that port; an
// unparsable bind address must also fail with some text.
TEST(DatagramSocket, APortInUseIsRefusedWithWhy) {
  auto first = Open("127.0.0.1");
  ASSERT_TRUE(first);
  std::string error;
  EXPECT_EQ(OpenDatagramSocket(first->LocalPort(), "127.0.0.1", &error), nullptr);
  EXPECT_NE(error.find(std::to_string(first->LocalPort())), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(OpenDatagramSocket(0, "not an address", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

struct LookupCase {
  const char* host;
  bool found;
  NetAddress address;  // when found
};

TEST(DatagramSocket, NamesAndNumbersAreLookedUp) {
  const LookupCase cases[] = {
      {"localhost", true, Ipv4(127, 0, 0, 1, 7781)},  // IPv4 before ::1
      {"127.0.0.1", true, Ipv4(127, 0, 0, 1, 7781)},
      {"[::1]", true, Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, 7781)},
      {"::1", true, Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, 7781)},
      {"no-such-host.invalid", false, {}},
      {"", false, {}},
  };
  std::vector<std::unique_ptr<AddressLookup>> lookups;
  // Every lookup starts before any is polled, so they run at the same time and share the single
  // deadline below.
  for (const LookupCase& c : cases) lookups.push_back(LookUpAddress(c.host, 7781));
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].host);
    NetAddress found;
    AddressLookup::State state;
    while ((state = lookups[i]->Poll(&found)) == AddressLookup::State::kLooking &&
           MsSince(start) < 30000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // If the deadline passes first, the state is still kLooking and this assertion fails.
    ASSERT_EQ(state, cases[i].found ? AddressLookup::State::kFound : AddressLookup::State::kNotFound);
    if (cases[i].found) {
      // Compares formatted text, so a mismatch prints readable addresses.
      EXPECT_EQ(FormatNetAddress(found), FormatNetAddress(cases[i].address));
    }
  }
}

TEST(DatagramSocket, ALookupDroppedBeforeItsAnswerIsSafe) {
  // The lookup's thread still runs when its owner is gone; it must not write
  // into freed memory (the sanitizer builds catch that).
  for (int i = 0; i < 8; ++i) LookUpAddress("localhost", 1);
  // The eight lookups above are dropped at once; only this one is kept and polled.
  auto kept = LookUpAddress("localhost", 2);
  NetAddress found;
  const auto start = std::chrono::steady_clock::now();
  while (kept->Poll(&found) == AddressLookup::State::kLooking && MsSince(start) < 30000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The found address carries the port given to the lookup.
  EXPECT_EQ(found.port, 2);
}

TEST(DatagramSocket, AddressesAreWrittenInTheirShortestForm) {
  const struct {
    NetAddress address;
    const char* text;
  } cases[] = {
      {Ipv4(192, 0, 2, 1, 7781), "192.0.2.1:7781"},
      {Ipv4(0, 0, 0, 0, 0), "0.0.0.0:0"},
      {Ipv4(255, 255, 255, 255, 65535), "255.255.255.255:65535"},
      {Ipv6({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}, 7781), "[2001:db8::1]:7781"},
      {Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, 1), "[::1]:1"},
      {Ipv6({0, 0, 0, 0, 0, 0, 0, 0}, 2), "[::]:2"},
      {Ipv6({1, 0, 0, 0, 0, 0, 0, 0}, 3), "[1::]:3"},
      // Of two equal runs the first is shortened; one zero group stays.
      {Ipv6({0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}, 4), "[2001:db8::1:0:0:1]:4"},
      {Ipv6({0x2001, 0xdb8, 0, 1, 0, 0, 0, 1}, 5), "[2001:db8:0:1::1]:5"},
      {Ipv6({0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}, 6), "[2001:db8:0:1:1:1:1:1]:6"},
      {Ipv6({0xfe80, 0, 0, 0, 0xabcd, 0xef01, 0x2345, 0x6789}, 7), "[fe80::abcd:ef01:2345:6789]:7"},
      {Ipv6({0, 0, 0, 0, 0, 0xffff, 0xc000, 0x0201}, 8), "[::ffff:192.0.2.1]:8"},
      {NetAddress{}, ""},
  };
  // A default NetAddress has no valid family and must format as an empty string.
  for (const auto& c : cases) EXPECT_EQ(FormatNetAddress(c.address), c.text);
}

TEST(DatagramSocket, LocalAddressesAreTheOnesAPartnerCanReach) {
  const std::vector<NetAddress> addresses = LocalAddresses();
  bool seenIpv6 = false;
  for (const NetAddress& address : addresses) {
    SCOPED_TRACE(FormatNetAddress(address));
    // Each address must be IPv4 or IPv6, and each is listed with port 0.
    ASSERT_TRUE(address.family == 4 || address.family == 6);
    EXPECT_EQ(address.port, 0);
    if (address.family == 4) {
      // Once an IPv6 address is seen, a later IPv4 one fails this check.
      EXPECT_FALSE(seenIpv6) << "IPv4 first";
      EXPECT_NE(address.bytes[0], 127);
    } else {
      seenIpv6 = true;
      EXPECT_NE(address, Ipv6({0, 0, 0, 0, 0, 0, 0, 1}, 0));
      // Rejects link-local fe80::/10: 0xfe80 gives 0x80 & 0xc0 = 0x80 and 0xfebf gives 0xbf & 0xc0
      // = 0x80, but 0xfec0 gives 0xc0 and is kept.
      EXPECT_FALSE(address.bytes[0] == 0xfe && (address.bytes[1] & 0xc0) == 0x80);
    }
  }
  // Each address can be bound: it is the machine's own.
  for (const NetAddress& address : addresses) {
    std::string text = FormatNetAddress(address);
    text.resize(text.rfind(':'));
    std::string error;
    EXPECT_NE(OpenDatagramSocket(0, text, &error), nullptr) << text << ": " << error;
  }
}

}  // namespace
