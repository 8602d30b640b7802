// The link that plays: one partner over a datagram socket, every datagram
// sealed with a key only holders of the join code can make (net/sealed_datagram.h).
//
// The host answers a JOIN whose tag holds with a WELCOME and takes as its
// partner the first joiner that then sends a sealed DATA datagram; later JOINs
// with the code are told it is busy, and anything else is dropped without an
// answer. Both sides keep a window over the partner's sequences, resend their
// reliable messages until acknowledged, and leave with a sealed goodbye: a
// datagram that does not prove itself changes nothing and is only counted.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "net/code_key.h"
#include "net/partner_link.h"
#include "net/sealed_datagram.h"
#include "platform/datagram_socket.h"

// Reliable messages waiting for their acknowledgement at most.
constexpr int kReliableWindow = 32;
// JOINs the host keeps answered but not yet proven by a DATA datagram.
constexpr int kPendingJoins = 4;
// Datagrams one Poll reads at most, so that a flood cannot hold the game's loop.
constexpr int kDatagramsPerPoll = 256;
constexpr uint32_t kJoinEveryMs = 250;
constexpr uint32_t kResendEveryMs = 100;

// Lines for the log ("a join with the wrong code from 192.0.2.7:41000"), at
// most one a second of each kind.
using LinkLog = std::function<void(const std::string& line)>;

// What was dropped, by why.
struct LinkCounts {
  int64_t strangers = 0;   // from an address that is not the partner's
  int64_t wrongCode = 0;   // JOINs whose tag does not hold
  int64_t forged = 0;      // from the partner's address, but not sealed by it
  int64_t replayed = 0;    // sealed by the partner, but seen before or too old
  int64_t turnedAway = 0;  // JOINs with the code while a partner plays
  int64_t oversized = 0;   // larger than any datagram of ours (or of the socket)
};

class SealedLink final : public PartnerLink {
 public:
  // The host's side: waits on the socket for a joiner with the code.
  static std::unique_ptr<SealedLink> Host(DatagramSocket& socket,
                                          std::shared_future<DerivedKey> key, LinkLog log);
  // The joiner's side: JOINs the host once its address is known.
  static std::unique_ptr<SealedLink> Join(DatagramSocket& socket,
                                          std::unique_ptr<AddressLookup> host,
                                          std::shared_future<DerivedKey> key, LinkLog log);

  void Poll(LinkEvent* event, int32_t waitMs) override;
  bool Send(const uint8_t* data, size_t size, bool reliable) override;
  bool AllAcknowledged() const override { return acked_ == nextReliable_; }
  void Close(int32_t waitMs) override;
  uint32_t NowMs() override { return socket_.NowMs(); }

  const LinkCounts& counts() const { return counts_; }
  // Every datagram dropped unread or unproven.
  int64_t dropped() const;
  bool connected() const { return state_ == State::kConnected; }
  const NetAddress& partner() const { return partner_; }

 private:
  enum class State { kNoKey, kLooking, kJoining, kListening, kConnected, kTurnedAway, kClosed };
  struct Pending {  // host: a JOIN answered, not yet proven
    bool used = false;
    NetAddress from;
    uint8_t joinerNonce[kNonceBytes];
    SessionKey key;
    uint8_t welcome[kWelcomeBytes];
    uint32_t answeredMs = 0;
  };
  struct Outgoing {  // a reliable message not yet acknowledged
    uint32_t sequence = 0;
    uint16_t size = 0;
    uint8_t bytes[kMaxMessageBytes];
    uint32_t sentMs = 0;
  };
  enum LogKind { kLogWrongCode, kLogTurnedAway, kLogVersion, kLogKinds };

  SealedLink(DatagramSocket& socket, NetRole role, std::shared_future<DerivedKey> key,
             std::unique_ptr<AddressLookup> lookup, LinkLog log);

  bool KeyReady(int32_t waitMs);
  void Prepare();
  bool Receive(int32_t waitMs);
  void Handle(const uint8_t* data, size_t size, const NetAddress& from);
  void HandleJoin(const uint8_t* data, size_t size, const NetAddress& from);
  bool PromotePending(const uint8_t* data, size_t size, const NetAddress& from);
  void HandleAnswer(const uint8_t* data, size_t size);
  void HandleData(const DataDatagram& data);
  void SendJoin();
  void Transmit(uint8_t flags, uint32_t reliableSequence, const uint8_t* message, size_t size);
  void ResendDue();
  void Push(LinkEventKind kind, const uint8_t* data = nullptr, size_t size = 0);
  void Log(LogKind kind, const std::string& line);

  DatagramSocket& socket_;
  NetRole role_;
  std::shared_future<DerivedKey> keyFuture_;
  std::unique_ptr<AddressLookup> lookup_;
  LinkLog log_;
  State state_;
  CodeKey codeKey_;
  bool keyReady_ = false;
  NetAddress partner_;
  SessionKey sessionKey_;
  uint8_t joinerNonce_[kNonceBytes] = {};  // joiner: this join's; host: the partner's
  uint8_t welcome_[kWelcomeBytes] = {};    // host: the answer, sent again to a repeated JOIN
  Pending pending_[kPendingJoins];
  uint32_t lastJoinMs_ = 0;
  uint64_t nextSequence_ = 1;
  SequenceWindow window_;
  // Reliable messages: those sent are numbered from 0; the partner has the
  // first acked_ of them; nextReliable_ is the next number. expected_ is the
  // number of the partner's reliable messages received in order.
  Outgoing outgoing_[kReliableWindow];
  uint32_t nextReliable_ = 0;
  uint32_t acked_ = 0;
  uint32_t expected_ = 0;
  bool partnerLeft_ = false;
  LinkEvent events_[2];
  int eventCount_ = 0;
  LinkCounts counts_;
  uint32_t lastLogMs_[kLogKinds] = {};
  int64_t unloggedSince_[kLogKinds] = {};
  bool logged_[kLogKinds] = {};
  uint8_t buffer_[kMaxDatagramBytes];
};
