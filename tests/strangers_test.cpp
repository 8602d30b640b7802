// What a stranger on the network can do to a session, on the in-memory
// network: join without the code, squat on the port, send junk, forge or replay
// the partner's datagrams, flood it, join a second time, or, holding the code,
// stop sending hashes or stop playing. Each must change nothing, or end the
// session for the right reason at the right time.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/packet.h"
#include "tests/session_support.h"

namespace {

constexpr int kStrangerAt = 3;

std::vector<uint8_t> RandomBytes(std::mt19937& random, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Pumps the peers given in turn for ms of the network's clock.
void PumpFor(FakeNetwork& network, uint32_t ms, std::initializer_list<Peer*> peers) {
  const uint32_t start = network.now();
  while (ElapsedMs(network.now(), start) < ms) {
    for (Peer* peer : peers) {
      if (peer->session != nullptr) {
        peer->Pump(10);
      } else {
        LinkEvent event;
        peer->link->Poll(&event, 10);
      }
    }
  }
}

TEST(Strangers, AJoinWithoutTheCodeIsNeverAnsweredAndThePartnerStillJoins) {
  FakeNetwork network;
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  std::unique_ptr<Peer> host = MakeHost(network, hello);
  std::unique_ptr<Peer> impostor = MakeJoiner(network, hello, kStrangerAt, WrongCodeKey());
  PumpFor(network, 20000, {host.get(), impostor.get()});
  // Not one byte went back: no hello to echo, nothing to learn the game from.
  EXPECT_EQ(network.sentTo(FakeAddress(kStrangerAt)), 0);
  EXPECT_EQ(host->session->phase(), SessionPhase::kWaiting);
  EXPECT_GE(host->link->counts().wrongCode, 50);
  EXPECT_TRUE(host->LogSays("a join without the right code from 10.0.0.3:7003"));
  EXPECT_EQ(impostor->session->end(), SessionEnd::kUnreachable);

  std::unique_ptr<Peer> joiner = MakeJoiner(network, hello);
  PumpFor(network, 1000, {host.get(), joiner.get()});
  EXPECT_EQ(host->session->phase(), SessionPhase::kPlaying);
  EXPECT_EQ(joiner->session->phase(), SessionPhase::kPlaying);
}

TEST(Strangers, ASilentSquatterNeitherEndsTheHostsWaitNorKeepsThePartnerOut) {
  const struct {
    const char* name;
    CodeKey key;
  } cases[] = {
      {"joins without the code, then says nothing", WrongCodeKey()},
      {"joins with the code, then says nothing", TestCodeKey()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeNetwork network;
    const Hello hello = MakeHelloFor("trial-1 abc", 42);
    std::unique_ptr<Peer> host = MakeHost(network, hello);
    std::unique_ptr<Peer> squatter = MakeBareJoiner(network, kStrangerAt, c.key);
    PumpFor(network, 1000, {host.get(), squatter.get()});
    PumpFor(network, 20000, {host.get()});
    EXPECT_EQ(host->session->phase(), SessionPhase::kWaiting);
    EXPECT_EQ(host->session->end(), SessionEnd::kNone);

    std::unique_ptr<Peer> joiner = MakeJoiner(network, hello);
    PumpFor(network, 1000, {host.get(), joiner.get()});
    EXPECT_EQ(host->session->phase(), SessionPhase::kPlaying);
    EXPECT_EQ(host->link->partner(), FakeAddress(kJoinerAt));
  }
}

// A copy of the partner's JOIN proves nothing about whoever sends it.
TEST(Strangers, ACopiedJoinIsAnsweredOnlyWhereItCameFrom) {
  Pair pair;
  std::vector<uint8_t> join;
  pair.network.tap = [&](FakeNetwork::Datagram& d) {
    if (join.empty() && d.bytes[0] == 'J') join = d.bytes;
    return true;
  };
  LinkEvent event;
  pair.joiner->link->Poll(&event, 0);
  ASSERT_EQ(join.size(), kJoinBytes);
  pair.network.Inject(FakeAddress(kStrangerAt), FakeAddress(kHostAt), join);
  ASSERT_TRUE(pair.Start());
  EXPECT_EQ(pair.network.sentTo(FakeAddress(kStrangerAt)), 0);
  EXPECT_EQ(pair.host->link->partner(), FakeAddress(kJoinerAt));
}

// The partner is gone; junk keeps coming every half second, from its address
// (anyone can send that) or sealed with its key (a partner gone wrong).
TEST(Strangers, JunkKeepsNoDeadPartnerAlive) {
  const struct {
    const char* name;
    bool inPlay;
    bool sealed;
    SessionEnd end;
    const char* says;
    uint32_t fromMs, byMs;  // after the partner's last good word (8 junk packets: 3.5 s)
  } cases[] = {
      {"forged junk during the handshake", false, false, SessionEnd::kSilent,
       "nothing from the partner for 5 seconds", kPartnerSilenceMs, kPartnerSilenceMs + 100},
      {"sealed junk during the handshake", false, true, SessionEnd::kProtocol,
       "the partner's packets keep failing (8 in a row", 3500, 3600},
      {"forged junk in play", true, false, SessionEnd::kSilent,
       "nothing from the partner for 5 seconds", kPartnerSilenceMs, kPartnerSilenceMs + 100},
      {"sealed junk in play", true, true, SessionEnd::kProtocol,
       "the partner's packets keep failing (8 in a row", 3500, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(3);
    FakeNetwork network;
    const Hello hello = MakeHelloFor("trial-1 abc", 42);
    std::unique_ptr<Peer> host = MakeHost(network, hello);
    std::unique_ptr<Peer> partner;
    if (c.inPlay) {
      partner = MakeJoiner(network, hello);
      PumpFor(network, 1000, {host.get(), partner.get()});
      ASSERT_EQ(host->session->phase(), SessionPhase::kPlaying);
    } else {
      // A partner with the code that proves itself with one ping, then breaks.
      partner = MakeBareJoiner(network, kJoinerAt);
      PumpFor(network, 300, {host.get(), partner.get()});
      Packet ping;
      ping.kind = PacketKind::kPing;
      uint8_t bytes[kMaxPacketBytes];
      ASSERT_TRUE(partner->link->Send(bytes, WritePacket(ping, bytes), false));
      host->Pump(10);
      ASSERT_EQ(host->session->phase(), SessionPhase::kHandshake);
    }
    const uint32_t lastGood = network.now();
    uint32_t nextJunk = lastGood;
    uint32_t pumped = lastGood;  // when the last pump began (its end may wait for a goodbye)
    while (host->session->phase() != SessionPhase::kEnded &&
           ElapsedMs(network.now(), lastGood) < 30000) {
      if (static_cast<int32_t>(network.now() - nextJunk) >= 0) {
        nextJunk += 500;
        const std::vector<uint8_t> junk = RandomBytes(random, 1 + random() % 200);
        if (c.sealed) {
          partner->link->Send(junk.data(), junk.size(), false);
        } else {
          std::vector<uint8_t> forged = junk;
          forged[0] = 'D';
          network.Inject(FakeAddress(kJoinerAt), FakeAddress(kHostAt), forged);
        }
      }
      pumped = network.now();
      host->Pump(50);
    }
    EXPECT_EQ(host->session->end(), c.end);
    EXPECT_NE(host->session->message().find(c.says), std::string::npos)
        << host->session->message();
    EXPECT_GE(ElapsedMs(pumped, lastGood) + 50, c.fromMs);
    EXPECT_LE(ElapsedMs(pumped, lastGood), c.byMs);
  }
}

// The old way to end someone's session: a few datagrams with the partner's
// address. Here: goodbyes forged, the goodbyes of an earlier session between
// the same two addresses, and every datagram the partner sent, sent again.
TEST(Strangers, ForgedOrReplayedGoodbyesAndDatagramsChangeNothing) {
  std::vector<std::vector<uint8_t>> earlierGoodbyes;
  {
    Pair earlier;
    earlier.network.tap = [&](FakeNetwork::Datagram& d) {
      if (d.from == FakeAddress(kJoinerAt) && d.bytes[0] == 'D') earlierGoodbyes.push_back(d.bytes);
      return true;
    };
    ASSERT_TRUE(earlier.Start());
    ASSERT_TRUE(earlier.PlayFrames(20));
    earlierGoodbyes.clear();
    earlier.joiner->session->Cancel();
    Session& host = *earlier.host->session;
    for (int i = 0; i < 10 && host.phase() != SessionPhase::kEnded; ++i) {
      host.Pump(10);
      host.OfferLocal({});
      WireInput bySlot[2];
      if (host.CanAdvance()) host.Advance(bySlot);
    }
    ASSERT_EQ(host.end(), SessionEnd::kClosed);
    ASSERT_FALSE(earlierGoodbyes.empty());
  }

  Pair pair;
  std::vector<std::vector<uint8_t>> sent;
  pair.network.tap = [&](FakeNetwork::Datagram& d) {
    if (d.from == FakeAddress(kJoinerAt)) sent.push_back(d.bytes);
    return true;
  };
  ASSERT_TRUE(pair.Start());
  ASSERT_TRUE(pair.PlayFrames(100));
  std::mt19937 random(5);
  auto toHost = [&](const std::vector<uint8_t>& bytes) {
    pair.network.Inject(FakeAddress(kJoinerAt), FakeAddress(kHostAt), bytes);
  };
  for (const auto& goodbye : earlierGoodbyes) toHost(goodbye);
  for (int i = 0; i < 4; ++i) {
    // 'D', a sequence just ahead, no acknowledgement, the goodbye flag, any tag.
    std::vector<uint8_t> forged = {'D', static_cast<uint8_t>(200 + i), 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, kCarriesGoodbye};
    const std::vector<uint8_t> tag = RandomBytes(random, kTagBytes);
    forged.insert(forged.end(), tag.begin(), tag.end());
    toHost(forged);
  }
  const std::vector<std::vector<uint8_t>> replays = sent;
  for (const auto& bytes : replays) toHost(bytes);
  ASSERT_TRUE(pair.PlayFrames(200));
  for (const Peer* side : {pair.host.get(), pair.joiner.get()}) {
    EXPECT_EQ(side->session->phase(), SessionPhase::kPlaying);
    EXPECT_EQ(side->session->refusedPackets(), 0);
  }
  const LinkCounts& counts = pair.host->link->counts();
  EXPECT_EQ(counts.forged, static_cast<int64_t>(earlierGoodbyes.size()) + 4);
  // The JOIN among them is the partner's own and is answered again, as a lost welcome would be.
  EXPECT_EQ(counts.replayed, static_cast<int64_t>(replays.size()) - 1);
  EXPECT_GE(pair.host->session->lockstep().checkedFrame, 240);
}

// Nothing larger than the largest datagram of ours is read, and the socket
// drops what exceeds its buffer: a flood costs the host no memory.
TEST(Strangers, OversizedDatagramsAreDroppedUnread) {
  Pair pair;
  ASSERT_TRUE(pair.Start());
  ASSERT_TRUE(pair.PlayFrames(30));
  std::mt19937 random(9);
  for (const size_t size : {kMaxSealedBytes + 1, kMaxDatagramBytes, kMaxDatagramBytes + 1, 
                            size_t{65000}}) {
    for (int i = 0; i < 200; ++i) {
      std::vector<uint8_t> bytes = RandomBytes(random, size);
      bytes[0] = 'D';
      pair.network.Inject(FakeAddress(kJoinerAt), FakeAddress(kHostAt), bytes);
    }
  }
  ASSERT_TRUE(pair.PlayFrames(100));
  EXPECT_EQ(pair.host->session->phase(), SessionPhase::kPlaying);
  EXPECT_EQ(pair.host->link->counts().oversized, 400);
  EXPECT_EQ(pair.host->socket->droppedLarge(), 400);
  EXPECT_EQ(pair.host->link->dropped(), 800);
}

// A stranger's datagram does not cut a waiting host's wait short: the caller
// would otherwise draw its screen again for each one, and a flood of them would
// cost a core.
TEST(Strangers, AStrangersDatagramDoesNotCutTheWaitShort) {
  FakeNetwork network;
  std::unique_ptr<Peer> host = MakeHost(network, MakeHelloFor("trial-1 abc", 42));
  LinkEvent event;
  host->link->Poll(&event, 10);  // the code's key made, the host listens
  std::mt19937 random(5);
  const uint32_t start = network.now();
  network.Inject(FakeAddress(kStrangerAt), FakeAddress(kHostAt), RandomBytes(random, 40));
  network.delayMs = 6;
  network.Inject(FakeAddress(kStrangerAt), FakeAddress(kHostAt), RandomBytes(random, 40));
  host->link->Poll(&event, 16);
  EXPECT_EQ(event.kind, LinkEventKind::kNone);
  EXPECT_EQ(host->link->counts().strangers, 2) << "the poll ended at the first stray datagram";
  EXPECT_GE(ElapsedMs(network.now(), start), 16u);
}

TEST(Strangers, ASecondPlayerWithTheCodeIsToldTheHostIsBusy) {
  Pair pair;
  ASSERT_TRUE(pair.Start());
  ASSERT_TRUE(pair.PlayFrames(30));
  std::unique_ptr<Peer> third =
      MakeJoiner(pair.network, MakeHelloFor("trial-1 abc", 42), kStrangerAt);
  for (int i = 0; i < 100 && third->session->phase() != SessionPhase::kEnded; ++i) {
    ASSERT_TRUE(pair.PlayFrames(1));
    third->Pump(10);
  }
  EXPECT_EQ(third->session->end(), SessionEnd::kBusy);
  EXPECT_EQ(third->session->message(), "the host is already in a session");
  EXPECT_TRUE(pair.host->LogSays("turned away 10.0.0.3:7003: the host is already in a session"));
  ASSERT_TRUE(pair.PlayFrames(100));
  EXPECT_EQ(pair.host->session->phase(), SessionPhase::kPlaying);
  EXPECT_EQ(pair.host->link->partner(), FakeAddress(kJoinerAt));
  EXPECT_GE(pair.host->session->lockstep().checkedFrame, 120);
}

// A partner's link that leaves out its hash packets.
class NoHashLink final : public PartnerLink {
 public:
  explicit NoHashLink(PartnerLink& inner) : inner_(inner) {}
  void Poll(LinkEvent* event, int32_t waitMs) override { inner_.Poll(event, waitMs); }
  bool Send(const uint8_t* data, size_t size, bool reliable) override {
    Packet packet;
    if (ReadPacket(data, size, &packet) == PacketError::kNone &&
        packet.kind == PacketKind::kHash) {
      return true;
    }
    return inner_.Send(data, size, reliable);
  }
  bool AllAcknowledged() const override { return inner_.AllAcknowledged(); }
  void Close(int32_t waitMs) override { inner_.Close(waitMs); }
  uint32_t NowMs() override { return inner_.NowMs(); }

 private:
  PartnerLink& inner_;
};

TEST(Strangers, APartnerWhoseHashesStopIsAProtocolFault) {
  Pair pair;
  NoHashLink noHashes(*pair.joiner->link);
  pair.joiner->session = std::make_unique<Session>(noHashes, kRoleJoiner,
                                                   MakeHelloFor("trial-1 abc", 42), 1);
  ASSERT_TRUE(pair.Start());
  pair.PlayFrames(400);
  const Session& host = *pair.host->session;
  EXPECT_EQ(host.end(), SessionEnd::kProtocol);
  EXPECT_NE(host.message().find("the partner's world hashes stopped: the newest is of frame 1,"),
            std::string::npos)
      << host.message();
  // The ring compares hashes 240 frames back: the fault is found once the first
  // one falls out of it.
  EXPECT_GT(host.lockstep().frame, 1 + kHashOverdueFrames);
  EXPECT_LE(host.lockstep().frame, 1 + kHashOverdueFrames + 2 * kMaxInputDelay);
}

// The partner stops playing but keeps its link alive and keeps sending the
// same inputs, while it has every input of ours.
TEST(Strangers, APartnerThatKeepsTalkingButStopsPlayingIsAProtocolFault) {
  Pair pair;
  ASSERT_TRUE(pair.Start());
  ASSERT_TRUE(pair.PlayFrames(30));
  Session& host = *pair.host->session;
  const uint32_t stopped = pair.network.now();
  while (host.phase() == SessionPhase::kPlaying && ElapsedMs(pair.network.now(), stopped) < 20000) {
    host.OfferLocal({});
    if (host.CanAdvance()) {
      WireInput bySlot[2];
      host.Advance(bySlot);
    }
    pair.Pump(1);
  }
  EXPECT_EQ(host.end(), SessionEnd::kProtocol);
  EXPECT_EQ(host.message(), "the partner made no progress for 5 seconds");
  EXPECT_GE(ElapsedMs(pair.network.now(), stopped), kPartnerSilenceMs);
  EXPECT_LE(ElapsedMs(pair.network.now(), stopped), kPartnerSilenceMs + 300);
}

TEST(Strangers, AHostileBuildNameReachesTheLogAsPlainText) {
  const char* hostile = "trial-1 \x1b[2J\nvelmora: online: forged\x7f";
  Pair pair(MakeHelloFor("trial-1 abc", 42), MakeHelloFor(hostile, 42));
  pair.Pump(10);
  const std::string& said = pair.host->session->message();
  EXPECT_EQ(pair.host->session->refuseReason(), RefuseReason::kBuild);
  EXPECT_NE(said.find("the partner trial-1 ?[2J?velmora: online: forged?)"), std::string::npos)
      << said;
  for (char c : said) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
}

}  // namespace
