#include "net/session.h"

#include <algorithm>
#include <cstring>

#include "net/time_sync.h"
#include "platform/net_link.h"

namespace {

constexpr int32_t kPingEveryMs = 40;
constexpr int32_t kResendEveryMs = 15;
constexpr int32_t kFinishWaitMs = 2000;

bool SameBuild(const Hello& a, const Hello& b) {
  return a.buildLength == b.buildLength && std::memcmp(a.build, b.build, a.buildLength) == 0;
}

}  // namespace

int32_t InputDelayFor(int32_t roundTripMs) {
  const int32_t frames = static_cast<int32_t>(roundTripMs / 2.0 / kFrameMs + 0.5);
  return std::clamp(frames + 1, kMinInputDelay, kMaxInputDelay);
}

Session::Session(NetLink& link, NetRole role, const Hello& own, int32_t firstFrame)
    : link_(link), role_(role), own_(own), firstFrame_(firstFrame) {
  own_.role = role;
  startedMs_ = lastHeardMs_ = link_.NowMs();
}

void Session::Pump(int32_t waitMs) {
  NetEvent event;
  for (int32_t wait = waitMs; phase_ != SessionPhase::kEnded; wait = 0) {
    link_.Poll(&event, wait);
    if (event.kind == NetEventKind::kNone) break;
    lastHeardMs_ = link_.NowMs();
    if (event.kind == NetEventKind::kConnected) {
      phase_ = SessionPhase::kHandshake;
      Packet hello;
      hello.kind = PacketKind::kHello;
      hello.hello = own_;
      SendPacket(hello, true);
    } else if (event.kind == NetEventKind::kClosed) {
      PartnerClosed();
    } else if (event.kind == NetEventKind::kNotFound) {
      EndWith(SessionEnd::kNotFound, "no host of that name is known");
    } else {
      Handle(event.data, event.size);
    }
  }
  // A partner that closed after its last frame has sent the inputs of ours.
  if (partnerClosed_ && phase_ == SessionPhase::kPlaying && !::CanAdvance(lockstep_)) {
    EndWith(SessionEnd::kClosed, "the partner closed the session");
  }
  if (phase_ != SessionPhase::kEnded) CheckTime(link_.NowMs());
  link_.Flush();
}

void Session::PartnerClosed() {
  partnerClosed_ = true;
  if (phase_ == SessionPhase::kFinishing) {
    EndWith(SessionEnd::kFinished, "the session is over");
  } else if (phase_ == SessionPhase::kWaiting && role_ == kRoleJoiner) {
    EndWith(SessionEnd::kUnreachable, "the host does not answer");
  } else if (phase_ != SessionPhase::kPlaying) {
    EndWith(SessionEnd::kClosed, "the partner closed the session");
  }
}

void Session::CheckTime(int32_t now) {
  if (phase_ == SessionPhase::kWaiting) {
    if (role_ == kRoleJoiner && now - startedMs_ > kConnectTimeoutMs) {
      EndWith(SessionEnd::kUnreachable, "the host does not answer");
    }
    return;
  }
  if (phase_ == SessionPhase::kFinishing) {
    if (lockstep_.remoteAck >= lockstep_.frame - 1 || now - finishStartedMs_ > kFinishWaitMs) {
      EndWith(SessionEnd::kFinished, "the session is over");
      return;
    }
  }
  if (!partnerClosed_ && now - lastHeardMs_ > kPartnerSilenceMs) {
    EndWith(SessionEnd::kSilent, "nothing from the partner for 5 seconds");
    return;
  }
  if (phase_ == SessionPhase::kMeasuring) Measure(now);
  if ((phase_ == SessionPhase::kPlaying || phase_ == SessionPhase::kFinishing) &&
      now - lastInputSentMs_ >= kResendEveryMs) {
    SendInputs();
  }
}

void Session::Handle(const uint8_t* data, size_t size) {
  Packet packet;
  uint16_t version = 0;
  const PacketError error = ReadPacket(data, size, &packet, &version);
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
    ++refusedPackets_;
    return;
  }
  switch (packet.kind) {
    case PacketKind::kHello:
      HandleHello(packet.hello);
      break;
    case PacketKind::kRefuse:
      refuseReason_ = packet.refuse;
      EndWith(SessionEnd::kRefused, std::string("refused: ") + RefuseReasonText(packet.refuse));
      break;
    case PacketKind::kStart:
      if (role_ == kRoleJoiner && partnerHello_ && phase_ == SessionPhase::kHandshake) {
        StartPlaying(packet.start.delay, packet.start.roundTripMs);
      }
      break;
    case PacketKind::kPing: {
      Packet pong;
      pong.kind = PacketKind::kPong;
      pong.stamp = packet.stamp;
      SendPacket(pong, false);
      break;
    }
    case PacketKind::kPong:
      if (phase_ == SessionPhase::kMeasuring && sampleCount_ < kRoundTripSamples) {
        samples_[sampleCount_++] =
            std::clamp<int32_t>(link_.NowMs() - static_cast<int32_t>(packet.stamp), 0, 60000);
      }
      break;
    default:
      HandlePlaying(packet);
      break;
  }
}

void Session::HandleHello(const Hello& hello) {
  if (phase_ != SessionPhase::kHandshake || partnerHello_) return;
  partner_ = hello;
  partnerHello_ = true;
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
      detail += " (this is " + std::string(own_.build, own_.buildLength) + ", the partner " +
                std::string(hello.build, hello.buildLength) + ")";
    }
    EndWith(SessionEnd::kRefused, "refused: " + detail);
    return;
  }
  if (role_ == kRoleHost) {
    phase_ = SessionPhase::kMeasuring;
    Measure(link_.NowMs());
  }
}

void Session::Measure(int32_t now) {
  if (pingsSent_ < kRoundTripSamples && (pingsSent_ == 0 || now - lastPingMs_ >= kPingEveryMs)) {
    Packet ping;
    ping.kind = PacketKind::kPing;
    ping.stamp = static_cast<uint32_t>(now);
    SendPacket(ping, false);
    ++pingsSent_;
    lastPingMs_ = now;
  }
  // A lost ping is not waited for: a second after the last one, what came is enough.
  const bool allIn = sampleCount_ == kRoundTripSamples;
  const bool enough =
      pingsSent_ == kRoundTripSamples && sampleCount_ > 0 && now - lastPingMs_ > 1000;
  if (!allIn && !enough) {
    if (pingsSent_ == kRoundTripSamples && sampleCount_ == 0 && now - lastPingMs_ > 1000) {
      pingsSent_ = 0;  // every ping lost: measure again
    }
    return;
  }
  std::sort(samples_, samples_ + sampleCount_);
  const int32_t roundTrip = samples_[sampleCount_ / 2];
  const int32_t delay = InputDelayFor(roundTrip);
  Packet start;
  start.kind = PacketKind::kStart;
  start.start.delay = static_cast<uint8_t>(delay);
  start.start.roundTripMs = static_cast<uint16_t>(std::min(roundTrip, 65535));
  SendPacket(start, true);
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
  LockstepError error = LockstepError::kNone;
  if (packet.kind == PacketKind::kInput) {
    error = TakeRemoteInputs(lockstep_, packet.input);
  } else if (packet.kind == PacketKind::kHash) {
    error = TakeRemoteHash(lockstep_, packet.hashFrame, packet.hash);
  }
  // Nothing a partner in step sends is refused; a refused packet changes nothing.
  if (error != LockstepError::kNone) ++refusedPackets_;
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
  // Out at once: the partner may be waiting for exactly this input.
  link_.Flush();
  lastInputSentMs_ = link_.NowMs();
}

void Session::OfferLocal(const WireInput& input) {
  if (phase_ != SessionPhase::kPlaying) return;
  if (OfferLocalInput(lockstep_, input)) SendInputs();
}

bool Session::CanAdvance() const {
  return phase_ == SessionPhase::kPlaying && ::CanAdvance(lockstep_);
}

void Session::Advance(WireInput bySlot[2]) { ::Advance(lockstep_, bySlot); }

bool Session::HashDue() const { return ::HashDue(lockstep_); }

void Session::AfterFrame(uint64_t hash) {
  if (!HashDue()) return;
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
  if (partnerClosed_) {
    EndWith(SessionEnd::kFinished, "the session is over");
    return;
  }
  phase_ = SessionPhase::kFinishing;
  finishStartedMs_ = link_.NowMs();
  SendInputs();
  link_.Flush();
}

void Session::Cancel() {
  if (phase_ == SessionPhase::kEnded) return;
  EndWith(SessionEnd::kCancelled, "the session was left");
}

void Session::EndWith(SessionEnd end, const std::string& message) {
  if (phase_ == SessionPhase::kEnded) return;
  phase_ = SessionPhase::kEnded;
  end_ = end;
  message_ = message;
  link_.Close(200);
}
