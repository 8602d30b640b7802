// Sessions without sockets: two sessions joined by an in-memory link on one
// made-up clock, through the handshake, the refusals and the ways a session
// breaks off.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "net/session.h"
#include "platform/net_link.h"

namespace {

struct Wire {
  int32_t now = 1000;
  std::deque<NetEvent> inbox[2];
  bool open = true;
};

// One end of the wire: what one side sends arrives at the other, in order.
class MemoryLink final : public NetLink {
 public:
  MemoryLink(Wire& wire, int side) : wire_(wire), side_(side) {}
  void Poll(NetEvent* event, int32_t waitMs) override {
    std::deque<NetEvent>& inbox = wire_.inbox[side_];
    if (inbox.empty()) {
      event->kind = NetEventKind::kNone;
      wire_.now += waitMs;
      return;
    }
    *event = inbox.front();
    inbox.pop_front();
  }
  bool Send(const uint8_t* data, size_t size, bool) override {
    if (!wire_.open) return false;
    NetEvent event;
    event.kind = NetEventKind::kReceived;
    event.size = size;
    std::memcpy(event.data, data, size);
    wire_.inbox[1 - side_].push_back(event);
    return true;
  }
  void Flush() override {}
  void Close(int32_t) override {
    if (!wire_.open) return;
    wire_.open = false;
    NetEvent event;
    event.kind = NetEventKind::kClosed;
    wire_.inbox[1 - side_].push_back(event);
  }
  int32_t RoundTripMs() override { return 0; }
  int32_t NowMs() override { return wire_.now; }

 private:
  Wire& wire_;
  int side_;
};

Hello MakeHelloFor(const char* build, uint64_t data) {
  Hello hello;
  hello.buildLength = static_cast<uint8_t>(std::strlen(build));
  std::memcpy(hello.build, build, hello.buildLength);
  hello.dataChecksum = data;
  return hello;
}

struct Pair {
  Wire wire;
  MemoryLink hostLink{wire, 0};
  MemoryLink joinLink{wire, 1};
  Session host;
  Session joiner;

  Pair(const Hello& hostHello, const Hello& joinHello, NetRole joinRole = kRoleJoiner)
      : host(hostLink, kRoleHost, hostHello, 1), joiner(joinLink, joinRole, joinHello, 1) {
    NetEvent connected;
    connected.kind = NetEventKind::kConnected;
    wire.inbox[0].push_back(connected);
    wire.inbox[1].push_back(connected);
  }
  // Each side in turn, 10 ms a turn on the shared clock.
  void Pump(int times) {
    for (int i = 0; i < times; ++i) {
      host.Pump(10);
      joiner.Pump(10);
    }
  }
};

TEST(Session, AHandshakeBetweenMatchingGamesStartsBothWithTheSameDelay) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  Pair pair(hello, hello);
  pair.Pump(40);
  ASSERT_EQ(pair.host.phase(), SessionPhase::kPlaying);
  ASSERT_EQ(pair.joiner.phase(), SessionPhase::kPlaying);
  EXPECT_EQ(pair.host.delay(), 1);
  EXPECT_EQ(pair.joiner.delay(), pair.host.delay());
  EXPECT_EQ(pair.joiner.partner().role, kRoleHost);
}

TEST(Session, DifferentGamesAreRefusedOnBothSidesWithTheReason) {
  const struct {
    const char* name;
    Hello joiner;
    NetRole joinRole;
    const char* says;
    RefuseReason reason;
  } cases[] = {
      {"another build", MakeHelloFor("trial-1 def", 42), kRoleJoiner, "different builds",
       RefuseReason::kBuild},
      {"other data", MakeHelloFor("trial-1 abc", 43), kRoleJoiner, "different game data",
       RefuseReason::kData},
      {"two hosts", MakeHelloFor("trial-1 abc", 42), kRoleHost, "both games host",
       RefuseReason::kRole},
  };
  for (const auto& c : cases) {
    Pair pair(MakeHelloFor("trial-1 abc", 42), c.joiner, c.joinRole);
    pair.Pump(5);
    for (const Session* side : {&pair.host, &pair.joiner}) {
      EXPECT_EQ(side->end(), SessionEnd::kRefused) << c.name;
      EXPECT_EQ(side->refuseReason(), c.reason) << c.name;
      EXPECT_NE(side->message().find(c.says), std::string::npos)
          << c.name << ": " << side->message();
    }
  }
}

TEST(Session, APartnerOfAnotherProtocolVersionIsRefused) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  Pair pair(hello, hello);
  pair.host.Pump(0);  // the host is connected and has said hello
  // The partner answers in version 2: the same header with another number.
  NetEvent event;
  event.kind = NetEventKind::kReceived;
  const uint8_t future[] = {'V', 'N', 2, 0, 1, 0, 0, 0, 0, 9, 9, 9};
  event.size = sizeof future;
  std::memcpy(event.data, future, sizeof future);
  pair.wire.inbox[0].push_back(event);
  pair.host.Pump(0);
  EXPECT_EQ(pair.host.end(), SessionEnd::kRefused);
  EXPECT_NE(pair.host.message().find("version 2"), std::string::npos) << pair.host.message();
}

TEST(Session, FiveSilentSecondsEndTheSession) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  Pair pair(hello, hello);
  pair.Pump(40);
  ASSERT_EQ(pair.host.phase(), SessionPhase::kPlaying);
  // The joiner is gone without a word: only the host is pumped.
  for (int ms = 0; ms < kPartnerSilenceMs - 100; ms += 100) pair.host.Pump(100);
  EXPECT_EQ(pair.host.phase(), SessionPhase::kPlaying);
  for (int ms = 0; ms < 200; ms += 100) pair.host.Pump(100);
  EXPECT_EQ(pair.host.end(), SessionEnd::kSilent);
}

TEST(Session, AJoinerWithNoHostGivesUpInBoundedTimeAndSaysWhy) {
  const struct {
    const char* name;
    NetEventKind heard;  // kNone: nothing at all
    int32_t fromMs, byMs;
    SessionEnd end;
    const char* says;
  } cases[] = {
      {"nobody on the port", NetEventKind::kNone, kConnectTimeoutMs, kConnectTimeoutMs + 50,
       SessionEnd::kUnreachable, "the host does not answer"},
      {"no such name", NetEventKind::kNotFound, 0, 0, SessionEnd::kNotFound,
       "no host of that name is known"},
  };
  for (const auto& c : cases) {
    Wire wire;
    MemoryLink link(wire, 1);
    Session joiner(link, kRoleJoiner, MakeHelloFor("trial-1 abc", 42), 1);
    if (c.heard != NetEventKind::kNone) {
      NetEvent event;
      event.kind = c.heard;
      wire.inbox[1].push_back(event);
    }
    const int32_t start = wire.now;
    while (joiner.phase() == SessionPhase::kWaiting && wire.now - start < 60000) joiner.Pump(50);
    EXPECT_EQ(joiner.end(), c.end) << c.name;
    EXPECT_EQ(joiner.message(), c.says) << c.name;
    EXPECT_GE(wire.now - start, c.fromMs) << c.name;
    EXPECT_LE(wire.now - start, c.byMs) << c.name;
  }
}

TEST(Session, APartnerThatClosesAfterItsLastFrameLeavesItsInputsToBePlayed) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  Pair pair(hello, hello);
  pair.Pump(40);
  Session* sides[2] = {&pair.host, &pair.joiner};
  WireInput bySlot[2];
  for (int32_t frame = 1; frame < 10; ++frame) {
    for (Session* side : sides) {
      side->OfferLocal({});
      ASSERT_TRUE(side->CanAdvance());
      side->Advance(bySlot);
    }
    pair.Pump(1);
  }
  // The joiner sends its input for frame 11 and leaves before the host plays 10.
  pair.joiner.OfferLocal({});
  pair.joiner.Cancel();
  pair.host.Pump(0);
  for (int32_t frame = 10; frame <= 11; ++frame) {
    ASSERT_EQ(pair.host.phase(), SessionPhase::kPlaying) << frame;
    pair.host.OfferLocal({});
    ASSERT_TRUE(pair.host.CanAdvance()) << frame;
    pair.host.Advance(bySlot);
    pair.host.Pump(0);
  }
  EXPECT_EQ(pair.host.end(), SessionEnd::kClosed);
}

TEST(Session, DifferentWorldsStopBothSidesNamingTheFrame) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  Pair pair(hello, hello);
  pair.Pump(40);
  Session* sides[2] = {&pair.host, &pair.joiner};
  // Frames 1 .. 119 are played: the world hashes after 60 and 120 frames.
  for (int32_t frame = 1; frame < 120; ++frame) {
    for (int s = 0; s < 2; ++s) {
      sides[s]->OfferLocal({});
      ASSERT_TRUE(sides[s]->CanAdvance()) << "frame " << frame;
      WireInput bySlot[2];
      sides[s]->Advance(bySlot);
      // Equal worlds up to frame 60, different from then on.
      sides[s]->AfterFrame(frame < 60 ? 7 : 7 + static_cast<uint64_t>(s));
    }
    pair.Pump(1);
  }
  pair.Pump(1);
  for (const Session* side : sides) {
    EXPECT_EQ(side->end(), SessionEnd::kDesync);
    EXPECT_NE(side->message().find("after frame 120 (they agreed after frame 60)"),
              std::string::npos)
        << side->message();
  }
}

}  // namespace
