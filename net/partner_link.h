// The session's view of its partner: messages that are either reliable (each
// arrives once, in order) or not (may be lost or come late, in any order), and
// the few things a link itself learns. Everything a link reports comes from the
// partner proven as such; what a stranger sends never becomes an event. The
// sealed link (net/sealed_link.h) is the one that plays; tests put their own
// links in its place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/packet.h"

enum class LinkEventKind {
  kNone,
  kConnected,  // the partner has proven it holds the join code
  kReceived,   // a message from the partner
  kMalformed,  // a datagram the partner sealed whose fields are not ours
  kClosed,     // the partner said goodbye
  kNotFound,   // joiner: no host of that name is known
  kBusy,       // joiner: the host already plays with someone else
  kVersion,    // joiner: the host speaks another protocol version (in version)
  kNoKey,      // the join code's key could not be made (no memory for it)
};

struct LinkEvent {
  LinkEventKind kind = LinkEventKind::kNone;
  uint16_t version = 0;  // kVersion
  size_t size = 0;       // kReceived
  uint8_t data[kMaxPacketBytes];
};

class PartnerLink {
 public:
  virtual ~PartnerLink() = default;
  // The next event, waiting at most waitMs for one; kNone when there is none.
  virtual void Poll(LinkEvent* event, int32_t waitMs) = 0;
  // Sends a message (at most kMaxPacketBytes) to the partner; false when there
  // is none (yet) or too many reliable ones wait for their acknowledgement.
  virtual bool Send(const uint8_t* data, size_t size, bool reliable) = 0;
  // Whether the partner has acknowledged every reliable message sent so far.
  virtual bool AllAcknowledged() const = 0;
  // Tells the partner the session is over, after giving the reliable messages
  // still unacknowledged up to waitMs to arrive.
  virtual void Close(int32_t waitMs) = 0;
  // A real millisecond clock that wraps: compare with ElapsedMs.
  virtual uint32_t NowMs() = 0;
};
