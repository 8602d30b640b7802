/*
 * Runs one online session over a PartnerLink. Pump drains the link's events, sending each received
 * packet through Handle, which decodes it and routes it by kind, then runs the timers in
 * CheckTime. The phases move from Waiting to Handshake when the link reports kConnected, then to
 * Measuring on the host only, then to Playing, Finishing and Ended; the joiner skips Measuring and
 * takes its delay from the host's Start. EndWith is the only place that sets kEnded, and it closes
 * the link. The handlers keep lastHeardMs_, lastProgressMs_ and badInARow_ up to date, and
 * CheckPartner reads them to judge silence and protocol faults.
 */
#include "net/session.h"

#include <algorithm>
#include <cstring>

#include "net/partner_link.h"
#include "net/time_sync.h"
#include "platform/datagram_socket.h"
#include "world/plain_text.h"

namespace {

constexpr uint32_t kPingEveryMs = 40;
constexpr uint32_t kInputEveryMs = 15;
// How long Finishing waits for the partner to acknowledge our last inputs before the session ends
// anyway.
constexpr uint32_t kFinishWaitMs = 2000;
// Counted from the last ping sent, not from the first.
constexpr uint32_t kMeasureGiveUpMs = 1000;
constexpr int32_t kCloseWaitMs = 200;

// The lengths are compared first, so memcmp reads only buildLength bytes of each build.
bool SameBuild(const Hello& a, const Hello& b) {
  return a.buildLength == b.buildLength && std::memcmp(a.build, b.build, a.buildLength) == 0;
}

// A build name as the log may show it: the partner's bytes, but never a line
// end or a code to the terminal.
std::string ShownBuild(const Hello& hello) {
  return PlainText(std::string_view(hello.build, hello.buildLength), kMaxBuildBytes);
}

// Integer division: 5000 gives "5 seconds", and 1500 gives "1 seconds".
std::string Seconds(uint32_t ms) { return std::to_string(ms / 1000) + " seconds"; }

}  // namespace

// A round trip of four frames gives 4/2 + 0.5 = 2.5, truncated to 2, plus 1 = 3, before the clamp.
// A round trip of three frames gives 1.5 + 0.5 = 2, so also 3.
int32_t InputDelayFor(int32_t roundTripMs) {
  const int32_t frames = static_cast<int32_t>(roundTripMs / 2.0 / kFrameMs + 0.5);
  return std::clamp(frames + 1, kMinInputDelay, kMaxInputDelay);
}

Session::Session(PartnerLink& link, NetRole role, const Hello& own, int32_t firstFrame)
    : link_(link), role_(role), own_(own), firstFrame_(firstFrame) {
  // The hello always carries the role given here, whatever own held.
  own_.role = role;
  // All three clocks start now, so the joiner's connect timeout counts from construction.
  startedMs_ = lastHeardMs_ = lastProgressMs_ = link_.NowMs();
}

// Only the first Poll waits; later ones wait 0 and just drain what is queued. Every handled event
// continues the loop, so only kNone reaches the break below.
void Session::Pump(int32_t waitMs) {
  LinkEvent event;
  for (int32_t wait = waitMs; phase_ != SessionPhase::kEnded; wait = 0) {
    link_.Poll(&event, wait);
    switch (event.kind) {
      case LinkEventKind::kNone:
        break;
      case LinkEventKind::kConnected:
        Connected();
        continue;
      case LinkEventKind::kReceived:
        Handle(event.data, event.size);
        continue;
      case LinkEventKind::kMalformed:
        Refused(PacketError::kBadField, "a sealed datagram whose fields are not ours");
        continue;
      case LinkEventKind::kClosed:
        PartnerClosed();
        continue;
      case LinkEventKind::kNotFound:
        EndWith(SessionEnd::kNotFound, "no host of that name is known");
        continue;
      case LinkEventKind::kBusy:
        EndWith(SessionEnd::kBusy, "the host is already in a session");
        continue;
      case LinkEventKind::kVersion:
        refuseReason_ = RefuseReason::kVersion;
        EndWith(SessionEnd::kRefused, "the host speaks protocol version " +
                                          std::to_string(event.version) + ", this game speaks " +
                                          std::to_string(kNetProtocolVersion));
        continue;
      case LinkEventKind::kNoKey:
        EndWith(SessionEnd::kUnreachable, "no memory to make the join code's key");
        continue;
    }
    break;
  }
  // A partner that closed after its last frame has sent the inputs of ours.
  if (partnerClosed_ && phase_ == SessionPhase::kPlaying && !::CanAdvance(lockstep_)) {
    EndWith(SessionEnd::kClosed, "the partner closed the session");
  }
  // Runs after draining, so the timers see the latest lastHeardMs_ and lastProgressMs_.
  if (phase_ != SessionPhase::kEnded) CheckTime(link_.NowMs());
}

// The partner has proven it holds the code: the handshake begins.
void Session::Connected() {
  // A repeated kConnected, or one that comes after the session has moved on, is ignored.
  if (phase_ != SessionPhase::kWaiting) return;
  phase_ = SessionPhase::kHandshake;
  lastHeardMs_ = lastProgressMs_ = link_.NowMs();
  Packet hello;
  hello.kind = PacketKind::kHello;
  hello.hello = own_;
  // Reliable, so the link resends the hello until the partner acknowledges it.
  SendPacket(hello, true);
}

void Session::PartnerClosed() {
  partnerClosed_ = true;
  if (phase_ == SessionPhase::kFinishing) {
    EndWith(SessionEnd::kFinished, "the session is over");
  } else if (phase_ != SessionPhase::kPlaying) {
    EndWith(SessionEnd::kClosed, "the partner closed the session");
  }
}

// While Waiting only the joiner can time out; the host waits for a partner without limit.
void Session::CheckTime(uint32_t now) {
  if (phase_ == SessionPhase::kWaiting) {
    if (role_ == kRoleJoiner && ElapsedMs(now, startedMs_) > kConnectTimeoutMs) {
      EndWith(SessionEnd::kUnreachable, "the host does not answer");
    }
    return;
  }
  if (phase_ == SessionPhase::kFinishing) {
    // Finishing ends as soon as the partner's acknowledgement reaches the frame before
    // lockstep_.frame, or when kFinishWaitMs has passed.
    if (lockstep_.remoteAck >= lockstep_.frame - 1 ||
        ElapsedMs(now, finishStartedMs_) > kFinishWaitMs) {
      EndWith(SessionEnd::kFinished, "the session is over");
      return;
    }
  }
  // Once the partner has closed, its silence is expected, so the partner checks are skipped.
  if (!partnerClosed_ && !CheckPartner(now)) return;
  if (phase_ == SessionPhase::kMeasuring) Measure(now);
  // Inputs go unreliable, so this timer sends the current input run again at least every
  // kInputEveryMs.
  if ((phase_ == SessionPhase::kPlaying || phase_ == SessionPhase::kFinishing) &&
      ElapsedMs(now, lastInputSentMs_) >= kInputEveryMs) {
    SendInputs();
  }
}

// The partner must keep talking, talk sense, and take the session forward;
// false when it ended the session.
bool Session::CheckPartner(uint32_t now) {
  if (ElapsedMs(now, lastHeardMs_) > kPartnerSilenceMs) {
    EndWith(SessionEnd::kSilent, "nothing from the partner for " + Seconds(kPartnerSilenceMs));
    return false;
  }
  if (badInARow_ >= kBadPacketsInARow) {
    EndWith(SessionEnd::kProtocol, "the partner's packets keep failing (" +
                                       std::to_string(badInARow_) + " in a row, the last " +
                                       lastRefusal_ + ")");
    return false;
  }
  if (phase_ == SessionPhase::kPlaying && HashesOverdue(lockstep_)) {
    EndWith(SessionEnd::kProtocol,
            "the partner's world hashes stopped: the newest is of frame " +
                std::to_string(lockstep_.remoteHashNewest) + ", both have played to frame " +
                std::to_string(FramesBothPlayed(lockstep_)));
    return false;
  }
  // Finishing is left out here because its own timeout above ends it.
  if (phase_ != SessionPhase::kFinishing && ElapsedMs(now, lastProgressMs_) > kPartnerSilenceMs) {
    // A partner that does not hear us is as good as silent. One that has all
    // it needs from us while we wait for it, and still does not move on, is at
    // fault. (When the wait is ours, it is not the partner's fault.)
    const bool playing = phase_ == SessionPhase::kPlaying;
    // The partner has heard us when every reliable message is acknowledged and, while playing, it
    // has acknowledged our newest local input.
    const bool heard =
        link_.AllAcknowledged() && (!playing || lockstep_.remoteAck >= lockstep_.localNewest);
    const bool waitingForIt = !playing || lockstep_.remoteNewest < lockstep_.frame;
    if (!heard) {
      EndWith(SessionEnd::kSilent, "the partner has not heard us for " + Seconds(kPartnerSilenceMs));
      return false;
    }
    // When we have heard it and it is not behind, the wait is ours and nothing ends.
    if (waitingForIt) {
      EndWith(SessionEnd::kProtocol,
              "the partner made no progress for " + Seconds(kPartnerSilenceMs));
      return false;
    }
  }
  return true;
}

void Session::Progress() { lastProgressMs_ = link_.NowMs(); }

// With what null, the reader's own error text is kept. Each handler that accepts a packet resets
// badInARow_.
void Session::Refused(PacketError error, const char* what) {
  ++refusedPackets_;
  ++badInARow_;
  lastRefusal_ = what != nullptr ? what : PacketErrorText(error);
}

void Session::Handle(const uint8_t* data, size_t size) {
  Packet packet;
  uint16_t version = 0;
  const PacketError error = ReadPacket(data, size, &packet, &version);
  // A version mismatch is answered with a Refuse only during the handshake; at any other time it
  // is counted as a refused packet.
  if (error == PacketError::kVersion && phase_ == SessionPhase::kHandshake) {
    Packet refuse;
    refuse.kind = PacketKind::kRefuse;
    refuse.refuse = refuseReason_ = RefuseReason::kVersion;
    SendPacket(refuse, true);
    EndWith(SessionEnd::kRefused, "the partner speaks protocol version " + std::to_string(version) +
                                      ", this game speaks " + std::to_string(kNetProtocolVersion));
    return;
  }
  if (error != PacketError::kNone) {
    Refused(error, nullptr);
    return;
  }
  // Only a well-formed packet from the proven partner keeps the session alive.
  lastHeardMs_ = link_.NowMs();
  switch (packet.kind) {
    case PacketKind::kHello:
      badInARow_ = 0;
      HandleHello(packet.hello);
      break;
    case PacketKind::kRefuse:
      refuseReason_ = packet.refuse;
      EndWith(SessionEnd::kRefused, std::string("refused: ") + RefuseReasonText(packet.refuse));
      break;
    case PacketKind::kStart:
      badInARow_ = 0;
      // A Start is acted on only by the joiner, after the host's hello, during the handshake.
      // Otherwise it is dropped, though it still resets badInARow_.
      if (role_ == kRoleJoiner && partnerHello_ && phase_ == SessionPhase::kHandshake) {
        Progress();
        StartPlaying(packet.start.delay, packet.start.roundTripMs);
      }
      break;
    case PacketKind::kPing: {
      badInARow_ = 0;
      Packet pong;
      pong.kind = PacketKind::kPong;
      pong.stamp = packet.stamp;
      SendPacket(pong, false);
      break;
    }
    case PacketKind::kPong:
      badInARow_ = 0;
      // Pongs that come outside Measuring, or after all samples are in, are ignored.
      if (phase_ == SessionPhase::kMeasuring && sampleCount_ < kRoundTripSamples) {
        Progress();
        // The stamp is our own NowMs echoed back, so the elapsed time is the round trip. It is
        // capped at 60000 so that the int32 cast stays small.
        const uint32_t took = ElapsedMs(link_.NowMs(), packet.stamp);
        samples_[sampleCount_++] = static_cast<int32_t>(std::min<uint32_t>(took, 60000));
      }
      break;
    default:
      HandlePlaying(packet);
      break;
  }
}

void Session::HandleHello(const Hello& hello) {
  // Only the first hello during the handshake counts.
  if (phase_ != SessionPhase::kHandshake || partnerHello_) return;
  Progress();
  partner_ = hello;
  partnerHello_ = true;
  // kReasonCount stands for "no reason". Later checks override earlier ones: when both the role
  // and the build differ, the reason is kBuild, and a data mismatch overrides both.
  RefuseReason reason = RefuseReason::kReasonCount;
  if (hello.role == own_.role) reason = RefuseReason::kRole;
  if (!SameBuild(hello, own_)) reason = RefuseReason::kBuild;
  if (hello.dataChecksum != own_.dataChecksum) reason = RefuseReason::kData;
  if (reason != RefuseReason::kReasonCount) {
    refuseReason_ = reason;
    Packet refuse;
    refuse.kind = PacketKind::kRefuse;
    refuse.refuse = reason;
    SendPacket(refuse, true);
    std::string detail = RefuseReasonText(reason);
    if (reason == RefuseReason::kBuild) {
      detail += " (this is " + ShownBuild(own_) + ", the partner " + ShownBuild(hello) + ")";
    }
    EndWith(SessionEnd::kRefused, "refused: " + detail);
    return;
  }
  // The joiner stays in Handshake until the host's Start comes.
  if (role_ == kRoleHost) {
    phase_ = SessionPhase::kMeasuring;
    Measure(link_.NowMs());
  }
}

void Session::Measure(uint32_t now) {
  // Sends at most one ping per call, kPingEveryMs apart, until kRoundTripSamples pings have gone
  // out.
  if (pingsSent_ < kRoundTripSamples &&
      (pingsSent_ == 0 || ElapsedMs(now, lastPingMs_) >= kPingEveryMs)) {
    Packet ping;
    ping.kind = PacketKind::kPing;
    ping.stamp = now;
    SendPacket(ping, false);
    ++pingsSent_;
    lastPingMs_ = now;
  }
  // A lost ping is not waited for: a second after the last one, what came is enough.
  const bool allIn = sampleCount_ == kRoundTripSamples;
  const bool late = pingsSent_ == kRoundTripSamples && ElapsedMs(now, lastPingMs_) > kMeasureGiveUpMs;
  if (!allIn && !(late && sampleCount_ > 0)) {
    // With no pong at all, pingsSent_ is reset so that the next call starts a fresh round.
    if (late) pingsSent_ = 0;  // every ping lost: measure again
    return;
  }
  std::sort(samples_, samples_ + sampleCount_);
  // The median: samples 30, 80 and 35 sort to 30, 35, 80, and index 3/2 = 1 picks 35. With an even
  // count, the upper middle sample is taken.
  const int32_t roundTrip = samples_[sampleCount_ / 2];
  const int32_t delay = InputDelayFor(roundTrip);
  Packet start;
  start.kind = PacketKind::kStart;
  start.start.delay = static_cast<uint8_t>(delay);
  start.start.roundTripMs = static_cast<uint16_t>(std::min(roundTrip, 65535));
  SendPacket(start, true);
  // The host starts as it sends Start; the joiner starts when it receives it, so both use the same
  // delay.
  StartPlaying(delay, roundTrip);
}

void Session::StartPlaying(int32_t delay, int32_t roundTripMs) {
  delay_ = delay;
  roundTripMs_ = roundTripMs;
  StartLockstep(lockstep_, PlayerOf(role_), delay, firstFrame_);
  phase_ = SessionPhase::kPlaying;
}

void Session::HandlePlaying(const Packet& packet) {
  if (phase_ != SessionPhase::kPlaying && phase_ != SessionPhase::kFinishing) return;
  // Kept so that any forward movement of the remote fields counts as progress.
  const LockstepState before = lockstep_;
  LockstepError error = LockstepError::kNone;
  if (packet.kind == PacketKind::kInput) {
    error = TakeRemoteInputs(lockstep_, packet.input);
  } else if (packet.kind == PacketKind::kHash) {
    error = TakeRemoteHash(lockstep_, packet.hashFrame, packet.hash);
  }
  // Nothing a partner in step sends is refused; a refused packet changes nothing.
  if (error != LockstepError::kNone) {
    Refused(PacketError::kNone, LockstepErrorText(error));
    return;
  }
  badInARow_ = 0;
  // Only packets that move the remote input, acknowledgement or hash forward reset the progress
  // clock. Duplicates keep the partner heard but not progressing.
  if (lockstep_.remoteNewest > before.remoteNewest || lockstep_.remoteAck > before.remoteAck ||
      lockstep_.remoteHashNewest > before.remoteHashNewest) {
    Progress();
  }
  CheckDesync();
}

void Session::CheckDesync() {
  if (lockstep_.desyncFrame >= 0) {
    EndWith(SessionEnd::kDesync,
            "the two games differ after frame " + std::to_string(lockstep_.desyncFrame) +
                " (they agreed after frame " + std::to_string(lockstep_.checkedFrame) + ")");
  }
}

void Session::SendPacket(Packet& packet, bool reliable) {
  // The number is used up even when WritePacket returns 0 and nothing is sent.
  packet.sequence = sequence_++;
  uint8_t bytes[kMaxPacketBytes];
  const size_t size = WritePacket(packet, bytes);
  if (size > 0) link_.Send(bytes, size, reliable);
}

void Session::SendInputs() {
  Packet packet;
  packet.kind = PacketKind::kInput;
  MakeInputRun(lockstep_, &packet.input);
  SendPacket(packet, false);
  lastInputSentMs_ = link_.NowMs();
}

void Session::OfferLocal(const WireInput& input) {
  if (phase_ != SessionPhase::kPlaying) return;
  // Inputs go out at once when OfferLocalInput returns true, besides the timer in CheckTime.
  if (OfferLocalInput(lockstep_, input)) SendInputs();
}

bool Session::CanAdvance() const {
  return phase_ == SessionPhase::kPlaying && ::CanAdvance(lockstep_);
}

void Session::Advance(WireInput bySlot[2]) { ::Advance(lockstep_, bySlot); }

bool Session::HashDue() const { return ::HashDue(lockstep_); }

void Session::AfterFrame(uint64_t hash) {
  if (!HashDue()) return;
  // Noted locally before sending, so CheckDesync can compare it with a hash the partner has
  // already sent.
  NoteLocalHash(lockstep_, lockstep_.frame, hash);
  Packet packet;
  packet.kind = PacketKind::kHash;
  packet.hashFrame = lockstep_.frame;
  packet.hash = hash;
  SendPacket(packet, true);
  CheckDesync();
}

void Session::Finish() {
  if (phase_ != SessionPhase::kPlaying) return;
  // A partner that has already closed cannot acknowledge anything, so there is nothing to wait
  // for.
  if (partnerClosed_) {
    EndWith(SessionEnd::kFinished, "the session is over");
    return;
  }
  phase_ = SessionPhase::kFinishing;
  finishStartedMs_ = link_.NowMs();
  SendInputs();
}

void Session::Cancel() {
  if (phase_ == SessionPhase::kEnded) return;
  EndWith(SessionEnd::kCancelled, "the session was left");
}

void Session::EndWith(SessionEnd end, const std::string& message) {
  // The first reason to end wins; later calls change neither the end nor the message.
  if (phase_ == SessionPhase::kEnded) return;
  phase_ = SessionPhase::kEnded;
  end_ = end;
  message_ = message;
  link_.Close(kCloseWaitMs);
}
