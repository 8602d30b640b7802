// The network under online play: one partner over UDP, with messages that are
// either reliable (each arrives once, in order) or not (may be lost or come
// late, in any order). The ENet backend is the only one; the game's protocol
// lives above this and sees only bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A datagram larger than this is dropped unread.
constexpr size_t kNetLinkMaxBytes = 1024;

enum class NetEventKind { kNone, kConnected, kReceived, kClosed };

struct NetEvent {
  NetEventKind kind = NetEventKind::kNone;
  size_t size = 0;
  uint8_t data[kNetLinkMaxBytes];
};

class NetLink {
 public:
  virtual ~NetLink() = default;
  // The next event, waiting at most waitMs for one; kNone when there is none.
  virtual void Poll(NetEvent* event, int32_t waitMs) = 0;
  // Queues bytes for the partner; false when there is no partner (yet).
  virtual bool Send(const uint8_t* data, size_t size, bool reliable) = 0;
  // Sends what is queued now rather than at the next Poll.
  virtual void Flush() = 0;
  // Tells the partner the session is over and waits up to waitMs for it to hear.
  virtual void Close(int32_t waitMs) = 0;
  // The link's round trip as it measures it (ms), 0 before the partner answers.
  virtual int32_t RoundTripMs() = 0;
  // A real millisecond clock, whatever the platform's frame clock does.
  virtual int32_t NowMs() = 0;
};

// Waits for one partner on the port (all interfaces). Null with why on failure.
std::unique_ptr<NetLink> HostNetLink(uint16_t port, std::string* error);
// Starts connecting to host:port; kConnected follows once the partner answers.
std::unique_ptr<NetLink> JoinNetLink(const char* host, uint16_t port, std::string* error);
