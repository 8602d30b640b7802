// Sessions over sealed links on the in-memory network: a host and a joiner (or
// several) at made-up addresses, pumped in turn on the network's clock, and
// the frames of a lockstep played without a world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/code_key.h"
#include "net/sealed_link.h"
#include "net/session.h"
#include "tests/fake_network.h"

// The code key of the tests' sessions (made up: the links are what is tested,
// not Argon2id), and one that a stranger without the code holds.
CodeKey TestCodeKey();
CodeKey WrongCodeKey();

Hello MakeHelloFor(const char* build, uint64_t data);

// One game's end of a session: its socket, sealed link and session, and the
// lines its link logged.
struct Peer {
  std::unique_ptr<DatagramSocket> socket;
  std::unique_ptr<SealedLink> link;
  std::unique_ptr<Session> session;
  std::vector<std::string> log;

  // Each side in turn: Pump(waitMs) on the session.
  void Pump(int32_t waitMs) { session->Pump(waitMs); }
  bool LogSays(const std::string& words) const;
};

constexpr int kHostAt = 1;
constexpr int kJoinerAt = 2;

// A host at FakeAddress(kHostAt), or a joiner at FakeAddress(at) joining it.
std::unique_ptr<Peer> MakeHost(FakeNetwork& network, const Hello& hello,
                               const CodeKey& key = TestCodeKey());
std::unique_ptr<Peer> MakeJoiner(FakeNetwork& network, const Hello& hello, int at = kJoinerAt,
                                 const CodeKey& key = TestCodeKey(), NetRole role = kRoleJoiner);
// The link alone (no session), for a joiner that says only what a test makes it say.
std::unique_ptr<Peer> MakeBareJoiner(FakeNetwork& network, int at,
                                     const CodeKey& key = TestCodeKey());

// A host and a joiner of the same game.
struct Pair {
  FakeNetwork network;
  std::unique_ptr<Peer> host;
  std::unique_ptr<Peer> joiner;

  explicit Pair(uint32_t startMs = 1000);
  Pair(const Hello& hostHello, const Hello& joinHello, NetRole joinRole = kRoleJoiner);
  // Each side in turn, 10 ms a turn on the shared clock.
  void Pump(int times);
  // Pumps until both play (or a few seconds pass); true when both do.
  bool Start();
  // Plays frames on the sides given (both by default), a pump of each after
  // each frame; hashes are the frame number (equal worlds). False when a side
  // could not advance.
  bool PlayFrames(int32_t frames, bool hostPlays = true, bool joinerPlays = true);
};
