/*
 * Implements the in-memory network the header declares. Sockets from Open share the network's
 * clock, its queue of datagrams in flight and its per-address counters. SendTo passes each
 * datagram to the optional tap, then Deliver counts it, may drop it at random, stamps its due time
 * from the delay and jitter, and queues it. Inject queues a datagram due at once and skips the
 * tap, the loss and the delay. Receive asks Take for the earliest due datagram addressed to its
 * socket, and moves the clock on by the wait when none is due yet.
 */
#include "tests/fake_network.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The 16 address bytes, then the family, then the port low byte first. Two addresses share a key
// only when all three match, and the vector gives the std::map counters their ordering.
std::vector<uint8_t> Key(const NetAddress& a) {
  std::vector<uint8_t> key(a.bytes, a.bytes + 16);
  key.push_back(a.family);
  key.push_back(static_cast<uint8_t>(a.port));
  key.push_back(static_cast<uint8_t>(a.port >> 8));
  return key;
}

// Answers every poll at once: kNotFound when built with found false, otherwise kFound with the
// stored address copied out.
class FoundLookup final : public AddressLookup {
 public:
  FoundLookup(const NetAddress& address, bool found) : address_(address), found_(found) {}
  State Poll(NetAddress* found) override {
    if (!found_) return State::kNotFound;
    *found = address_;
    return State::kFound;
  }

 private:
  NetAddress address_;
  bool found_;
};

}  // namespace

class FakeSocket final : public DatagramSocket {
 public:
  FakeSocket(FakeNetwork& network, const NetAddress& address)
      : network_(network), address_(address) {}

  // Datagrams over kMaxDatagramBytes are counted in droppedLarge_ and skipped, and the next due
  // one is taken instead. A positive wait moves the shared clock only once, because waitMs is
  // zeroed after the first advance, so later passes of the loop do not wait again.
  bool Receive(uint8_t* data, size_t* size, NetAddress* from, int32_t waitMs) override {
    FakeNetwork::Datagram datagram;
    for (;;) {
      // Nothing due: the made-up clock moves on by the wait, as a real wait would.
      if (!network_.Take(address_, &datagram)) {
        if (waitMs > 0) network_.Advance(static_cast<uint32_t>(waitMs));
        waitMs = 0;
        if (!network_.Take(address_, &datagram)) return false;
      }
      if (datagram.bytes.size() <= kMaxDatagramBytes) break;
      ++droppedLarge_;
    }
    *size = datagram.bytes.size();
    std::memcpy(data, datagram.bytes.data(), datagram.bytes.size());
    *from = datagram.from;
    return true;
  }

  bool SendTo(const NetAddress& to, const uint8_t* data, size_t size) override {
    // Deliver overwrites the due time set here.
    FakeNetwork::Datagram datagram{address_, to, std::vector<uint8_t>(data, data + size), 0};
    // A tap that returns false drops the datagram before it is counted, yet the sender still sees
    // success.
    if (network_.tap && !network_.tap(datagram)) return true;
    network_.Deliver(std::move(datagram));
    return true;
  }

  uint16_t LocalPort() const override { return address_.port; }
  int64_t droppedLarge() const override { return droppedLarge_; }
  uint32_t NowMs() override { return network_.now(); }

 private:
  FakeNetwork& network_;
  NetAddress address_;
  int64_t droppedLarge_ = 0;
};

// Only the low byte of n reaches the address, while the port takes 7000 + n in 16 bits; for
// example, n = 300 gives address byte 44 and port 7300.
NetAddress FakeAddress(int n) {
  NetAddress address;
  address.family = 4;
  address.bytes[0] = 10;
  address.bytes[3] = static_cast<uint8_t>(n);
  address.port = static_cast<uint16_t>(7000 + n);
  return address;
}

std::unique_ptr<DatagramSocket> FakeNetwork::Open(const NetAddress& address) {
  return std::make_unique<FakeSocket>(*this, address);
}

void FakeNetwork::Inject(const NetAddress& from, const NetAddress& to,
                         std::vector<uint8_t> bytes) {
  // Counted like a sent datagram but stamped due now, so Take can hand it over in the same
  // millisecond.
  sent_[Key(to)] += 1;
  bytes_[Key(to)] += static_cast<int64_t>(bytes.size());
  inFlight_.push_back({from, to, std::move(bytes), now_});
}

void FakeNetwork::Deliver(Datagram datagram) {
  sent_[Key(datagram.to)] += 1;
  bytes_[Key(datagram.to)] += static_cast<int64_t>(datagram.bytes.size());
  // The counters are bumped before the loss roll, so sentTo and bytesTo include lost datagrams.
  // With lossPercent 30, rolls 0 to 29 drop the datagram.
  if (lossPercent > 0 && static_cast<int>(random_() % 100) < lossPercent) return;
  // Jitter draws from 0 to jitterMs inclusive; now 1000, delay 50 and jitter 20 give a due time
  // from 1050 to 1070.
  datagram.dueMs = now_ + delayMs + (jitterMs > 0 ? static_cast<uint32_t>(random_() % (jitterMs + 1)) : 0);
  inFlight_.push_back(std::move(datagram));
}

bool FakeNetwork::Take(const NetAddress& at, Datagram* out) {
  // The earliest due first: a datagram held longer is overtaken.
  auto best = inFlight_.end();
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    // The differences are read as signed 32-bit values, so the comparisons still hold when the
    // clock wraps past 2^32 ms. Datagrams not yet due are passed over.
    if (!(it->to == at) || static_cast<int32_t>(now_ - it->dueMs) < 0) continue;
    // Only a strictly earlier due time replaces the best, so among equal due times the one queued
    // first wins.
    if (best == inFlight_.end() || static_cast<int32_t>(it->dueMs - best->dueMs) < 0) best = it;
  }
  if (best == inFlight_.end()) return false;
  *out = std::move(*best);
  inFlight_.erase(best);
  return true;
}

// An unknown address counts zero, and find is used so that no map entry is added and the method
// stays const.
int64_t FakeNetwork::sentTo(const NetAddress& address) const {
  auto it = sent_.find(Key(address));
  return it == sent_.end() ? 0 : it->second;
}

int64_t FakeNetwork::bytesTo(const NetAddress& address) const {
  auto it = bytes_.find(Key(address));
  return it == bytes_.end() ? 0 : it->second;
}

std::unique_ptr<AddressLookup> FakeLookup(const NetAddress& address, bool found) {
  return std::make_unique<FoundLookup>(address, found);
}
