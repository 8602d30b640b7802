// Plain UDP datagrams for online play: one socket, the addresses it meets, a
// host name looked up without freezing the window, and the machine's own
// addresses. What a datagram means (sealing, sessions) lives above, in net/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An IPv4 or IPv6 address with its port, as the socket saw it.
struct NetAddress {
  uint8_t family = 0;      // 4 or 6; 0 for none
  uint8_t bytes[16] = {};  // IPv4 in the first 4
  uint16_t port = 0;
  bool operator==(const NetAddress&) const = default;
};

// "192.0.2.1:7781", "[2001:db8::1]:7781" (IPv6 in its shortest form); "" for none.
std::string FormatNetAddress(const NetAddress& address);

constexpr size_t kMaxDatagramBytes = 1200;  // larger datagrams are dropped unread

// Milliseconds from then to now on a clock that wraps at 2^32: the unsigned
// subtraction is right across the wrap, a signed one is not.
inline uint32_t ElapsedMs(uint32_t now, uint32_t then) { return now - then; }

class DatagramSocket {
 public:
  virtual ~DatagramSocket() = default;
  // The next datagram, waiting at most waitMs (0: only what is there); false when none.
  // A datagram larger than kMaxDatagramBytes is dropped and counted (droppedLarge()).
  virtual bool Receive(uint8_t* data, size_t* size, NetAddress* from, int32_t waitMs) = 0;  // data holds kMaxDatagramBytes
  // Hands one datagram to the system; false when it takes none (no route, full
  // buffer, or an address of a family the socket cannot reach).
  virtual bool SendTo(const NetAddress& to, const uint8_t* data, size_t size) = 0;
  virtual uint16_t LocalPort() const = 0;
  virtual int64_t droppedLarge() const = 0;
  // A real millisecond clock (steady), as uint32 that wraps: compare with
  // ElapsedMs(now, then) = uint32 subtraction, never a signed subtraction.
  virtual uint32_t NowMs() = 0;
};

// Bound to port (0: any free one) on bindAddress (empty: every interface, IPv4
// and IPv6 where the system allows; otherwise a numeric address). Null with why
// on failure.
std::unique_ptr<DatagramSocket> OpenDatagramSocket(uint16_t port, const std::string& bindAddress,
                                                   std::string* error);

// A host name looked up on a thread of its own (the window stays live): Poll until done.
class AddressLookup {
 public:
  virtual ~AddressLookup() = default;
  enum class State { kLooking, kFound, kNotFound };
  // found is written only with kFound.
  virtual State Poll(NetAddress* found) = 0;
};
// host is a name or a numeric address ("[::1]" as well as "::1"). Where a name
// has both, the IPv4 address is taken: every host socket accepts IPv4, while
// one that fell back from dual stack takes no IPv6.
std::unique_ptr<AddressLookup> LookUpAddress(const std::string& host, uint16_t port);

// The machine's own addresses a partner might reach (no loopback, no IPv6
// link-local, port 0; IPv4 first), for the host screen.
std::vector<NetAddress> LocalAddresses();
