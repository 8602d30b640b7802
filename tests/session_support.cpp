/*
 * Builds the test peers on the in-memory network. Each Peer gets a socket at FakeAddress(at), a
 * sealed link (a host, or a joiner that looks the host's address up), and, unless bare, a Session
 * over that link. Every line the link logs is appended to the Peer's own log. Pair joins a host
 * and a joiner on one FakeNetwork, pumps them in turn on its clock, and drives lockstep frames
 * with hashes that both sides agree on.
 */
#include "tests/session_support.h"

#include <cstring>

namespace {

// Every byte gets the same value, so two different fills give one key the sessions share and one
// that does not match.
CodeKey FilledKey(uint8_t value) {
  CodeKey key;
  std::memset(key.bytes, value, sizeof key.bytes);
  return key;
}

std::unique_ptr<Peer> MakePeer(FakeNetwork& network, int at) {
  auto peer = std::make_unique<Peer>();
  peer->socket = network.Open(FakeAddress(at));
  return peer;
}

LinkLog LogInto(Peer& peer) {
  // The lambda keeps a reference to the Peer. That holds while the Peer lives, because the Peer is
  // on the heap and does not move when its unique_ptr does, and the link is destroyed with it.
  return [&peer](const std::string& line) { peer.log.push_back(line); };
}

}  // namespace

CodeKey TestCodeKey() { return FilledKey(0x5a); }
CodeKey WrongCodeKey() { return FilledKey(0xa5); }

Hello MakeHelloFor(const char* build, uint64_t data) {
  Hello hello;
  hello.buildLength = static_cast<uint8_t>(std::strlen(build));
  // Exactly buildLength bytes are copied, with no terminating zero.
  std::memcpy(hello.build, build, hello.buildLength);
  hello.dataChecksum = data;
  return hello;
}

bool Peer::LogSays(const std::string& words) const {
  for (const std::string& line : log) {
    if (line.find(words) != std::string::npos) return true;
  }
  return false;
}

std::unique_ptr<Peer> MakeHost(FakeNetwork& network, const Hello& hello, const CodeKey& key) {
  std::unique_ptr<Peer> peer = MakePeer(network, kHostAt);
  peer->link = SealedLink::Host(*peer->socket, ReadyCodeKey(key), LogInto(*peer));
  // Members are destroyed in reverse order of declaration, so the session goes before the link it
  // refers to, and the link before the socket.
  peer->session = std::make_unique<Session>(*peer->link, kRoleHost, hello, 1);
  return peer;
}

std::unique_ptr<Peer> MakeJoiner(FakeNetwork& network, const Hello& hello, int at,
                                 const CodeKey& key, NetRole role) {
  std::unique_ptr<Peer> peer = MakeBareJoiner(network, at, key);
  peer->session = std::make_unique<Session>(*peer->link, role, hello, 1);
  return peer;
}

std::unique_ptr<Peer> MakeBareJoiner(FakeNetwork& network, int at, const CodeKey& key) {
  std::unique_ptr<Peer> peer = MakePeer(network, at);
  peer->link = SealedLink::Join(*peer->socket, FakeLookup(FakeAddress(kHostAt)),
                                ReadyCodeKey(key), LogInto(*peer));
  return peer;
}

Pair::Pair(uint32_t startMs) : network(startMs) {
  const Hello hello = MakeHelloFor("trial-1 abc", 42);
  host = MakeHost(network, hello);
  // Both sides use the same hello, so the handshake can succeed.
  joiner = MakeJoiner(network, hello);
}

Pair::Pair(const Hello& hostHello, const Hello& joinHello, NetRole joinRole) {
  host = MakeHost(network, hostHello);
  joiner = MakeJoiner(network, joinHello, kJoinerAt, TestCodeKey(), joinRole);
}

void Pair::Pump(int times) {
  for (int i = 0; i < times; ++i) {
    host->Pump(10);
    joiner->Pump(10);
  }
}

bool Pair::Start() {
  // 300 rounds at 10 ms per side is at most 6000 ms on the shared clock.
  for (int i = 0; i < 300; ++i) {
    if (host->session->phase() == SessionPhase::kPlaying &&
        joiner->session->phase() == SessionPhase::kPlaying) {
      return true;
    }
    Pump(1);
  }
  return false;
}

bool Pair::PlayFrames(int32_t frames, bool hostPlays, bool joinerPlays) {
  // A side that does not play is null here, so it neither advances nor gets pumped.
  Peer* sides[2] = {hostPlays ? host.get() : nullptr, joinerPlays ? joiner.get() : nullptr};
  for (int32_t f = 0; f < frames; ++f) {
    for (Peer* side : sides) {
      if (side == nullptr) continue;
      Session& s = *side->session;
      // A side waits for the other's input as the game does: pumping.
      for (int tries = 0; tries < 50 && s.phase() == SessionPhase::kPlaying; ++tries) {
        s.OfferLocal({});
        if (s.CanAdvance()) break;
        for (Peer* other : sides) {
          if (other != nullptr) other->Pump(1);
        }
      }
      if (!s.CanAdvance()) return false;
      WireInput bySlot[2];
      s.Advance(bySlot);
      // The frame number serves as the world hash, so two sides at the same frame always match.
      s.AfterFrame(static_cast<uint64_t>(s.lockstep().frame));
    }
    for (Peer* side : sides) {
      if (side != nullptr) side->Pump(1);
    }
  }
  return true;
}
