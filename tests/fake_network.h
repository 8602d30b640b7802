// An in-memory network for the online tests: datagram sockets at made-up
// addresses on one made-up clock, in one thread. A datagram may be lost,
// delayed, seen or changed on its way, and anyone may send from any address
// (a spoofer), so that the tests can play every stranger the real network has.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/datagram_socket.h"

// 10.0.0.N, port 7000 + N.
NetAddress FakeAddress(int n);

class FakeNetwork {
 public:
  struct Datagram {
    NetAddress from, to;
    std::vector<uint8_t> bytes;
    uint32_t dueMs = 0;
  };

  explicit FakeNetwork(uint32_t startMs = 1000) : now_(startMs) {}

  // A socket at the address; the network must outlive it.
  std::unique_ptr<DatagramSocket> Open(const NetAddress& address);

  // A datagram from any address at all, as a spoofer sends it.
  void Inject(const NetAddress& from, const NetAddress& to, std::vector<uint8_t> bytes);

  // Sees every datagram sent (not injected); false drops it. May change it.
  std::function<bool(Datagram&)> tap;
  int lossPercent = 0;       // of datagrams between sockets, dropped at random
  uint32_t delayMs = 0;      // every datagram waits this long
  uint32_t jitterMs = 0;     // and up to this much more (so that some overtake)

  uint32_t now() const { return now_; }
  void Advance(uint32_t ms) { now_ += ms; }
  // Datagrams sent to an address so far (injected ones too).
  int64_t sentTo(const NetAddress& address) const;
  int64_t bytesTo(const NetAddress& address) const;

 private:
  friend class FakeSocket;
  void Deliver(Datagram datagram);
  bool Take(const NetAddress& at, Datagram* out);

  uint32_t now_;
  std::deque<Datagram> inFlight_;
  std::map<std::vector<uint8_t>, int64_t> sent_, bytes_;  // by address key
  std::mt19937 random_{7};
};

// A stand-in for the host's name: found at once, or not at all.
std::unique_ptr<AddressLookup> FakeLookup(const NetAddress& address, bool found = true);
