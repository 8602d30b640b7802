// Sessions without sockets: two sessions over sealed links on the in-memory
// network and its made-up clock, through the handshake, the refusals and the
// ways a session breaks off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/session.h"
#include "tests/session_support.h"

namespace {

TEST(Session, AHandshakeBetweenMatchingGamesStartsBothWithTheSameDelay) {
  // Start succeeds only once both sessions are playing.
  Pair pair;
  ASSERT_TRUE(pair.Start());
  EXPECT_EQ(pair.host->session->delay(), 1);
  EXPECT_EQ(pair.joiner->session->delay(), pair.host->session->delay());
  // Each side learns the other's role and address from the handshake.
  EXPECT_EQ(pair.joiner->session->partner().role, kRoleHost);
  EXPECT_EQ(pair.host->link->partner(), FakeAddress(kJoinerAt));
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
    // Each case differs from the host's hello in exactly one respect. Both sides must refuse with
    // the same reason, and each must say why in its message.
    Pair pair(MakeHelloFor("trial-1 abc", 42), c.joiner, c.joinRole);
    pair.Pump(10);
    for (const Peer* side : {pair.host.get(), pair.joiner.get()}) {
      EXPECT_EQ(side->session->end(), SessionEnd::kRefused) << c.name;
      EXPECT_EQ(side->session->refuseReason(), c.reason) << c.name;
      EXPECT_NE(side->session->message().find(c.says), std::string::npos)
          << c.name << ": " << side->session->message();
    }
  }
}

TEST(Session, APartnerOfAnotherProtocolVersionIsRefused) {
  FakeNetwork network;
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  std::unique_ptr<Peer> host = MakeHost(network, hello);
  // A joiner without a session sends nothing by itself, so the test can put raw bytes on the link.
  std::unique_ptr<Peer> partner = MakeBareJoiner(network, kJoinerAt);
  LinkEvent event;
  // Pumps the host and polls the bare link for at most 20 rounds, until the link connects.
  for (int i = 0; i < 20 && !partner->link->connected(); ++i) {
    host->Pump(10);
    partner->link->Poll(&event, 10);
  }
  ASSERT_TRUE(partner->link->connected());
  // The partner speaks version 9: the same header with another number.
  const uint8_t future[] = {'V', 'N', 9, 0, 1, 0, 0, 0, 0, 9, 9, 9};
  ASSERT_TRUE(partner->link->Send(future, sizeof future, true));
  for (int i = 0; i < 5; ++i) host->Pump(10);
  EXPECT_EQ(host->session->end(), SessionEnd::kRefused);
  EXPECT_NE(host->session->message().find("version 9"), std::string::npos)
      << host->session->message();
}

// Also where the millisecond clock wraps: at 2^31 a signed difference turns
// negative, at 2^32 the clock itself starts again from 0.
TEST(Session, FiveSilentSecondsEndTheSessionWhereverTheClockStands) {
  // The last two starts lie 8192 ms below 2^31 and 2^32.
  for (const uint32_t start : {1000u, 0x7fffe000u, 0xffffe000u}) {
    SCOPED_TRACE(start);
    Pair pair(start);
    ASSERT_TRUE(pair.Start());
    ASSERT_TRUE(pair.PlayFrames(10));
    // The joiner is gone without a word: only the host is pumped.
    const uint32_t gone = pair.network.now();
    while (pair.host->session->phase() == SessionPhase::kPlaying &&
           ElapsedMs(pair.network.now(), gone) < 10000) {
      pair.host->Pump(100);
    }
    EXPECT_EQ(pair.host->session->end(), SessionEnd::kSilent);
    EXPECT_EQ(pair.host->session->message(), "nothing from the partner for 5 seconds");
    EXPECT_GE(ElapsedMs(pair.network.now(), gone), kPartnerSilenceMs - 100);
    EXPECT_LE(ElapsedMs(pair.network.now(), gone), kPartnerSilenceMs + 200);
  }
}

TEST(Session, AJoinerWithNoHostGivesUpInBoundedTimeAndSaysWhy) {
  const struct {
    const char* name;
    bool nameKnown;
    uint32_t fromMs, byMs;
    SessionEnd end;
    const char* says;
  } cases[] = {
      {"nobody on the port", true, kConnectTimeoutMs, kConnectTimeoutMs + 100,
       SessionEnd::kUnreachable, "the host does not answer"},
      {"no such name", false, 0, 0, SessionEnd::kNotFound, "no host of that name is known"},
  };
  for (const auto& c : cases) {
    FakeNetwork network;
    auto peer = std::make_unique<Peer>();
    peer->socket = network.Open(FakeAddress(kJoinerAt));
    peer->link = SealedLink::Join(*peer->socket, FakeLookup(FakeAddress(kHostAt), c.nameKnown),
                                  ReadyCodeKey(TestCodeKey()), nullptr);
    Session joiner(*peer->link, kRoleJoiner, MakeHelloFor("trial-1 abc", 42), 1);
    const uint32_t start = network.now();
    while (joiner.phase() == SessionPhase::kWaiting && ElapsedMs(network.now(), start) < 60000) {
      joiner.Pump(50);
    }
    EXPECT_EQ(joiner.end(), c.end) << c.name;
    EXPECT_EQ(joiner.message(), c.says) << c.name;
    EXPECT_GE(ElapsedMs(network.now(), start), c.fromMs) << c.name;
    EXPECT_LE(ElapsedMs(network.now(), start), c.byMs) << c.name;
  }
}

TEST(Session, APartnerThatClosesAfterItsLastFrameLeavesItsInputsToBePlayed) {
  Pair pair;
  ASSERT_TRUE(pair.Start());
  // Frames 1 to 9 are played on both sides.
  ASSERT_TRUE(pair.PlayFrames(9));
  Session& host = *pair.host->session;
  // The joiner sends its input for frame 11 and leaves before the host plays 10.
  pair.joiner->session->OfferLocal({});
  pair.joiner->session->Cancel();
  host.Pump(0);
  WireInput bySlot[2];
  for (int32_t frame = 10; frame <= 11; ++frame) {
    ASSERT_EQ(host.phase(), SessionPhase::kPlaying) << frame;
    host.OfferLocal({});
    ASSERT_TRUE(host.CanAdvance()) << frame;
    host.Advance(bySlot);
    // Pumping after each frame lets the host take in the joiner's input and then the close. The
    // close ends the session only after both frames have been played.
    host.Pump(0);
  }
  EXPECT_EQ(host.end(), SessionEnd::kClosed);
  EXPECT_EQ(host.message(), "the partner closed the session");
}

TEST(Session, DifferentWorldsStopBothSidesNamingTheFrame) {
  Pair pair;
  ASSERT_TRUE(pair.Start());
  Peer* sides[2] = {pair.host.get(), pair.joiner.get()};
  // Frames 1 .. 119 are played: the world hashes after 60 and 120 frames.
  for (int32_t frame = 1; frame < 120; ++frame) {
    for (int s = 0; s < 2; ++s) {
      Session& side = *sides[s]->session;
      side.OfferLocal({});
      ASSERT_TRUE(side.CanAdvance()) << "frame " << frame;
      WireInput bySlot[2];
      side.Advance(bySlot);
      // Equal worlds up to frame 60, different from then on.
      side.AfterFrame(frame < 60 ? 7 : 7 + static_cast<uint64_t>(s));
    }
    pair.Pump(1);
  }
  // Five more rounds let each side receive the other's hash and stop.
  pair.Pump(5);
  for (const Peer* side : sides) {
    EXPECT_EQ(side->session->end(), SessionEnd::kDesync);
    EXPECT_NE(side->session->message().find("after frame 120 (they agreed after frame 60)"),
              std::string::npos)
        << side->session->message();
  }
}

// Every reliable message (hellos, the start, the hashes) gets through a network
// that loses a fifth of the datagrams and reorders the rest.
TEST(Session, ALossyNetworkDelaysTheSessionButBreaksNothing) {
  Pair pair;
  // 20% of datagrams are lost and up to 40 ms of jitter reorders the rest.
  pair.network.lossPercent = 20;
  pair.network.jitterMs = 40;
  ASSERT_TRUE(pair.Start());
  ASSERT_TRUE(pair.PlayFrames(400));
  for (const Peer* side : {pair.host.get(), pair.joiner.get()}) {
    EXPECT_EQ(side->session->phase(), SessionPhase::kPlaying);
    // Hashes were compared through at least frame 300 of the 400 played, with no datagram refused.
    EXPECT_GE(side->session->lockstep().checkedFrame, 300);
    EXPECT_EQ(side->session->refusedPackets(), 0);
  }
}

}  // namespace
