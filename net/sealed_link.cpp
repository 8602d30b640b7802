#include "net/sealed_link.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

constexpr int kGoodbyes = 3;
constexpr uint32_t kLogEveryMs = 1000;

bool SameNonce(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, kNonceBytes) == 0; }

}  // namespace

std::unique_ptr<SealedLink> SealedLink::Host(DatagramSocket& socket,
                                             std::shared_future<DerivedKey> key, LinkLog log) {
  return std::unique_ptr<SealedLink>(
      new SealedLink(socket, kRoleHost, std::move(key), nullptr, std::move(log)));
}

std::unique_ptr<SealedLink> SealedLink::Join(DatagramSocket& socket,
                                             std::unique_ptr<AddressLookup> host,
                                             std::shared_future<DerivedKey> key, LinkLog log) {
  return std::unique_ptr<SealedLink>(
      new SealedLink(socket, kRoleJoiner, std::move(key), std::move(host), std::move(log)));
}

SealedLink::SealedLink(DatagramSocket& socket, NetRole role, std::shared_future<DerivedKey> key,
                       std::unique_ptr<AddressLookup> lookup, LinkLog log)
    : socket_(socket),
      role_(role),
      keyFuture_(std::move(key)),
      lookup_(std::move(lookup)),
      log_(std::move(log)),
      state_(role == kRoleHost ? State::kListening : State::kLooking) {
  randombytes_buf(joinerNonce_, sizeof joinerNonce_);
}

int64_t SealedLink::dropped() const {
  return counts_.strangers + counts_.wrongCode + counts_.forged + counts_.replayed +
         counts_.turnedAway + counts_.oversized + socket_.droppedLarge();
}

// The code key is made on a thread of its own; until it is there nothing can
// be proven, so nothing is read.
bool SealedLink::KeyReady(int32_t waitMs) {
  if (keyReady_) return true;
  if (keyFuture_.wait_for(std::chrono::milliseconds(std::max(waitMs, 0))) !=
      std::future_status::ready) {
    return false;
  }
  const DerivedKey& derived = keyFuture_.get();
  if (!derived.ok) {
    state_ = State::kNoKey;
    return false;
  }
  codeKey_ = derived.key;
  keyReady_ = true;
  return true;
}

void SealedLink::Poll(LinkEvent* event, int32_t waitMs) {
  event->kind = LinkEventKind::kNone;
  if (eventCount_ == 0 && state_ != State::kClosed && state_ != State::kNoKey) {
    const bool waited = !keyReady_;
    if (KeyReady(waitMs)) {
      Prepare();
      // A datagram that proves nothing does not end the wait: else a stranger's
      // flood would have the caller redraw its screen once a datagram.
      const uint32_t start = socket_.NowMs();
      for (int i = 0; i < kDatagramsPerPoll && eventCount_ == 0; ++i) {
        const uint32_t spent = ElapsedMs(socket_.NowMs(), start);
        const bool timeLeft = !waited && waitMs > 0 && spent < static_cast<uint32_t>(waitMs);
        if (!Receive(timeLeft ? waitMs - static_cast<int32_t>(spent) : 0)) break;
      }
    } else if (state_ == State::kNoKey) {
      Push(LinkEventKind::kNoKey);
    }
  }
  if (eventCount_ == 0) return;
  *event = events_[0];
  if (--eventCount_ > 0) events_[0] = events_[1];
}

// What is due before reading: the host's name, a JOIN again, reliable
// messages again.
void SealedLink::Prepare() {
  if (state_ == State::kLooking) {
    NetAddress found;
    const AddressLookup::State looked = lookup_->Poll(&found);
    if (looked == AddressLookup::State::kNotFound) {
      state_ = State::kClosed;
      Push(LinkEventKind::kNotFound);
    } else if (looked == AddressLookup::State::kFound) {
      lookup_.reset();
      partner_ = found;
      state_ = State::kJoining;
      SendJoin();
    }
    return;
  }
  const uint32_t now = socket_.NowMs();
  if (state_ == State::kJoining && ElapsedMs(now, lastJoinMs_) >= kJoinEveryMs) SendJoin();
  if (state_ == State::kConnected) ResendDue();
}

bool SealedLink::Receive(int32_t waitMs) {
  if (state_ == State::kLooking) {
    // Nothing to read until the host's address is known; the window waits a little.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 10)));
    return false;
  }
  size_t size = 0;
  NetAddress from;
  if (!socket_.Receive(buffer_, &size, &from, waitMs)) return false;
  Handle(buffer_, size, from);
  return true;
}

void SealedLink::Handle(const uint8_t* data, size_t size, const NetAddress& from) {
  if (size == 0 || size > kMaxSealedBytes) {
    ++counts_.oversized;
    return;
  }
  if (role_ == kRoleHost) {
    if (data[0] == static_cast<uint8_t>(DatagramKind::kJoin)) {
      HandleJoin(data, size, from);
      return;
    }
    if (state_ == State::kListening) {
      if (!PromotePending(data, size, from)) ++counts_.strangers;
      return;
    }
  }
  if (!(from == partner_) || state_ == State::kLooking) {
    ++counts_.strangers;
    return;
  }
  if (state_ == State::kJoining) {
    HandleAnswer(data, size);
    return;
  }
  if (state_ != State::kConnected) return;
  DataDatagram datagram;
  const Direction direction = role_ == kRoleHost ? Direction::kFromJoiner : Direction::kFromHost;
  const SealError error = ReadData(sessionKey_, direction, data, size, &datagram);
  if (error == SealError::kMalformed) {
    Push(LinkEventKind::kMalformed);
  } else if (error != SealError::kNone) {
    ++counts_.forged;
  } else {
    HandleData(datagram);
  }
}

// A JOIN: answered only when its tag holds, and never with more bytes than it has.
void SealedLink::HandleJoin(const uint8_t* data, size_t size, const NetAddress& from) {
  JoinDatagram join;
  if (ReadJoin(codeKey_, data, size, &join) != SealError::kNone) {
    ++counts_.wrongCode;
    Log(kLogWrongCode, "a join without the right code from " + FormatNetAddress(from));
    return;
  }
  uint8_t answer[kMaxSealedBytes];
  NoticeDatagram notice;
  std::memcpy(notice.joinerNonce, join.joinerNonce, kNonceBytes);
  if (join.version != kNetProtocolVersion) {
    notice.reason = NoticeReason::kVersion;
    socket_.SendTo(from, answer, WriteNotice(codeKey_, notice, answer));
    Log(kLogVersion, "a join of protocol version " + std::to_string(join.version) + " from " +
                         FormatNetAddress(from));
    return;
  }
  if (state_ != State::kListening) {
    // The partner's own JOIN again: its welcome was lost on the way.
    if (from == partner_ && SameNonce(join.joinerNonce, joinerNonce_)) {
      socket_.SendTo(from, welcome_, kWelcomeBytes);
      return;
    }
    ++counts_.turnedAway;
    socket_.SendTo(from, answer, WriteNotice(codeKey_, notice, answer));
    Log(kLogTurnedAway, "turned away " + FormatNetAddress(from) +
                            ": the host is already in a session");
    return;
  }
  for (Pending& p : pending_) {
    if (p.used && SameNonce(p.joinerNonce, join.joinerNonce)) {
      // A JOIN seen before: answered again where it came from first, and
      // nowhere else (a copy sent from another address proves nothing).
      if (p.from == from) socket_.SendTo(from, p.welcome, kWelcomeBytes);
      return;
    }
  }
  // The slot answered longest ago (or a free one) takes the new JOIN.
  Pending* slot = &pending_[0];
  for (Pending& p : pending_) {
    if (!p.used) {
      slot = &p;
      break;
    }
    if (ElapsedMs(socket_.NowMs(), p.answeredMs) > ElapsedMs(socket_.NowMs(), slot->answeredMs)) {
      slot = &p;
    }
  }
  WelcomeDatagram welcome;
  std::memcpy(welcome.joinerNonce, join.joinerNonce, kNonceBytes);
  randombytes_buf(welcome.hostNonce, kNonceBytes);
  slot->used = true;
  slot->from = from;
  std::memcpy(slot->joinerNonce, join.joinerNonce, kNonceBytes);
  slot->key = DeriveSessionKey(codeKey_, welcome.joinerNonce, welcome.hostNonce);
  WriteWelcome(codeKey_, welcome, slot->welcome);
  slot->answeredMs = socket_.NowMs();
  socket_.SendTo(from, slot->welcome, kWelcomeBytes);
}

// The first DATA datagram sealed with a welcomed joiner's session key makes it
// the partner; true when it did.
bool SealedLink::PromotePending(const uint8_t* data, size_t size, const NetAddress& from) {
  for (Pending& p : pending_) {
    if (!p.used || !(p.from == from)) continue;
    DataDatagram datagram;
    if (ReadData(p.key, Direction::kFromJoiner, data, size, &datagram) != SealError::kNone) {
      continue;
    }
    partner_ = p.from;
    sessionKey_ = p.key;
    std::memcpy(joinerNonce_, p.joinerNonce, kNonceBytes);
    std::memcpy(welcome_, p.welcome, kWelcomeBytes);
    for (Pending& other : pending_) other.used = false;
    state_ = State::kConnected;
    Push(LinkEventKind::kConnected);
    HandleData(datagram);
    return true;
  }
  return false;
}

// The joiner: the host's WELCOME, or its NOTICE, for this join's nonce.
void SealedLink::HandleAnswer(const uint8_t* data, size_t size) {
  if (data[0] == static_cast<uint8_t>(DatagramKind::kWelcome)) {
    WelcomeDatagram welcome;
    if (ReadWelcome(codeKey_, data, size, &welcome) != SealError::kNone ||
        !SameNonce(welcome.joinerNonce, joinerNonce_)) {
      ++counts_.forged;
      return;
    }
    sessionKey_ = DeriveSessionKey(codeKey_, welcome.joinerNonce, welcome.hostNonce);
    state_ = State::kConnected;
    Push(LinkEventKind::kConnected);
    return;
  }
  NoticeDatagram notice;
  if (ReadNotice(codeKey_, data, size, &notice) != SealError::kNone ||
      !SameNonce(notice.joinerNonce, joinerNonce_)) {
    ++counts_.forged;
    return;
  }
  state_ = State::kTurnedAway;
  Push(notice.reason == NoticeReason::kBusy ? LinkEventKind::kBusy : LinkEventKind::kVersion);
  events_[eventCount_ - 1].version = notice.version;
}

void SealedLink::HandleData(const DataDatagram& d) {
  if (!SequenceIsNew(window_, d.sequence)) {
    ++counts_.replayed;
    return;
  }
  MarkSequence(window_, d.sequence);
  // An acknowledgement of messages never sent is no partner's in step.
  if (d.ack > nextReliable_) {
    Push(LinkEventKind::kMalformed);
    return;
  }
  acked_ = std::max(acked_, d.ack);
  if (d.flags & kCarriesGoodbye) {
    partnerLeft_ = true;
    Push(LinkEventKind::kClosed);
    return;
  }
  if (d.flags & kCarriesUnreliable) {
    Push(LinkEventKind::kReceived, d.message, d.messageSize);
  } else if (d.flags & kCarriesReliable) {
    // In order only: a later one waits for its resend after the one missing.
    if (d.reliableSequence == expected_) {
      ++expected_;
      Push(LinkEventKind::kReceived, d.message, d.messageSize);
    }
    Transmit(0, 0, nullptr, 0);  // the acknowledgement, at once
  }
}

void SealedLink::SendJoin() {
  JoinDatagram join;
  std::memcpy(join.joinerNonce, joinerNonce_, kNonceBytes);
  uint8_t bytes[kMaxSealedBytes];
  socket_.SendTo(partner_, bytes, WriteJoin(codeKey_, join, bytes));
  lastJoinMs_ = socket_.NowMs();
}

void SealedLink::Transmit(uint8_t flags, uint32_t reliableSequence, const uint8_t* message,
                          size_t size) {
  DataDatagram d;
  d.sequence = nextSequence_++;
  d.ack = expected_;
  d.flags = flags;
  d.reliableSequence = reliableSequence;
  d.messageSize = static_cast<uint16_t>(size);
  if (size > 0) std::memcpy(d.message, message, size);
  const Direction direction = role_ == kRoleHost ? Direction::kFromHost : Direction::kFromJoiner;
  uint8_t bytes[kMaxSealedBytes];
  const size_t written = WriteData(sessionKey_, direction, d, bytes);
  if (written > 0) socket_.SendTo(partner_, bytes, written);
}

bool SealedLink::Send(const uint8_t* data, size_t size, bool reliable) {
  if (state_ != State::kConnected || size == 0 || size > kMaxMessageBytes) return false;
  if (!reliable) {
    Transmit(kCarriesUnreliable, 0, data, size);
    return true;
  }
  if (nextReliable_ - acked_ >= static_cast<uint32_t>(kReliableWindow)) return false;
  Outgoing& out = outgoing_[nextReliable_ % kReliableWindow];
  out.sequence = nextReliable_++;
  out.size = static_cast<uint16_t>(size);
  std::memcpy(out.bytes, data, size);
  out.sentMs = socket_.NowMs();
  Transmit(kCarriesReliable, out.sequence, out.bytes, out.size);
  return true;
}

void SealedLink::ResendDue() {
  const uint32_t now = socket_.NowMs();
  for (uint32_t s = acked_; s != nextReliable_; ++s) {
    Outgoing& out = outgoing_[s % kReliableWindow];
    if (ElapsedMs(now, out.sentMs) < kResendEveryMs) continue;
    out.sentMs = now;
    Transmit(kCarriesReliable, out.sequence, out.bytes, out.size);
  }
}

void SealedLink::Close(int32_t waitMs) {
  if (state_ != State::kConnected) {
    state_ = State::kClosed;
    return;
  }
  // What is still unacknowledged (a refusal, the last hash) first.
  const uint32_t start = socket_.NowMs();
  while (!partnerLeft_ && !AllAcknowledged() &&
         ElapsedMs(socket_.NowMs(), start) < static_cast<uint32_t>(std::max(waitMs, 0))) {
    ResendDue();
    Receive(5);
    eventCount_ = 0;  // the session is over: what the partner says now is not heard
  }
  if (!partnerLeft_) {
    for (int i = 0; i < kGoodbyes; ++i) Transmit(kCarriesGoodbye, 0, nullptr, 0);
  }
  state_ = State::kClosed;
}

void SealedLink::Push(LinkEventKind kind, const uint8_t* data, size_t size) {
  if (eventCount_ == static_cast<int>(std::size(events_))) return;
  LinkEvent& event = events_[eventCount_++];
  event.kind = kind;
  event.version = 0;
  event.size = size;
  if (size > 0) std::memcpy(event.data, data, size);
}

void SealedLink::Log(LogKind kind, const std::string& line) {
  if (!log_) return;
  const uint32_t now = socket_.NowMs();
  if (logged_[kind] && ElapsedMs(now, lastLogMs_[kind]) < kLogEveryMs) {
    ++unloggedSince_[kind];
    return;
  }
  std::string text = line;
  if (unloggedSince_[kind] > 0) {
    text += " (and " + std::to_string(unloggedSince_[kind]) + " more like it)";
  }
  logged_[kind] = true;
  lastLogMs_[kind] = now;
  unloggedSince_[kind] = 0;
  log_(text);
}
