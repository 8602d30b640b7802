// One online session between two games: the handshake, the measured round trip
// and the input delay it decides, then the lockstep's packets, the world hashes
// and the partner's silence and faults. Time comes from the link's own clock;
// the partner is behind a PartnerLink, so tests can drive a session without a
// socket.
#pragma once

#include <cstdint>
#include <string>

#include "net/lockstep.h"
#include "net/packet.h"

class PartnerLink;

enum class SessionPhase {
  kWaiting,    // host: no partner yet; joiner: connecting
  kHandshake,  // connected, hellos on their way
  kMeasuring,  // host: timing the round trip
  kPlaying,
  kFinishing,  // the session's last frame is played; the partner is given our last inputs
  kEnded,
};

enum class SessionEnd {
  kNone,
  kCancelled,    // this player left before the run started
  kRefused,      // the handshake found the two games different
  kUnreachable,  // the host did not answer
  kNotFound,     // no host of the name asked for is known
  kBusy,         // the host already plays with someone else
  kClosed,       // the partner closed the session
  kSilent,       // nothing from the partner for kPartnerSilenceMs
  kDesync,       // the world hashes differed
  kProtocol,     // the partner broke the protocol (the message says how)
  kFinished,     // both played to the same end
};

// A partner is given this long to say something well-formed, and to make
// progress while it has all it needs from us.
constexpr uint32_t kPartnerSilenceMs = 5000;
constexpr uint32_t kConnectTimeoutMs = 15000;
// Packets from the partner that fail the packet reader (or the lockstep) one
// after another before the session ends as a protocol fault.
constexpr int kBadPacketsInARow = 8;
constexpr int kRoundTripSamples = 5;

// The input delay for a round trip: about half of it in frames, plus one.
int32_t InputDelayFor(int32_t roundTripMs);

class Session {
 public:
  // own is this side's hello; firstFrame is the game frame the lockstep starts at.
  Session(PartnerLink& link, NetRole role, const Hello& own, int32_t firstFrame);

  // Handles what arrived and what is due, waiting at most waitMs for the link.
  void Pump(int32_t waitMs);
  // This player leaves (Escape, window closed): the partner is told.
  void Cancel();
  // The session's last frame has been played here; Pump ends it once the
  // partner has our inputs, or after a short while.
  void Finish();

  // While playing: this pass's local input, the due frame's inputs, the hash.
  void OfferLocal(const WireInput& input);
  bool CanAdvance() const;
  void Advance(WireInput bySlot[2]);
  // Whether the world hash after the frame just advanced is exchanged; then
  // AfterFrame takes it.
  bool HashDue() const;
  void AfterFrame(uint64_t hash);

  SessionPhase phase() const { return phase_; }
  SessionEnd end() const { return end_; }
  // One line on why the session ended, for the screen and the log.
  const std::string& message() const { return message_; }
  // Why the handshake refused, when end() is kRefused.
  RefuseReason refuseReason() const { return refuseReason_; }
  const Hello& own() const { return own_; }
  // The partner's hello as it came (its build name may hold any bytes: pass it
  // through PlainText before showing it).
  const Hello& partner() const { return partner_; }
  NetRole role() const { return role_; }
  int32_t delay() const { return delay_; }
  int32_t roundTripMs() const { return roundTripMs_; }
  const LockstepState& lockstep() const { return lockstep_; }
  int64_t refusedPackets() const { return refusedPackets_; }
  // The partner's hello is known (its button map and records may be used).
  bool hasPartner() const { return partnerHello_; }

 private:
  void Connected();
  void Handle(const uint8_t* data, size_t size);
  void Refused(PacketError error, const char* what);
  void Progress();
  void HandleHello(const Hello& hello);
  void HandlePlaying(const Packet& packet);
  void CheckDesync();
  void PartnerClosed();
  void SendPacket(Packet& packet, bool reliable);
  void SendInputs();
  void Measure(uint32_t now);
  void StartPlaying(int32_t delay, int32_t roundTripMs);
  void EndWith(SessionEnd end, const std::string& message);
  void CheckTime(uint32_t now);
  bool CheckPartner(uint32_t now);

  PartnerLink& link_;
  NetRole role_;
  Hello own_;
  Hello partner_{};
  bool partnerHello_ = false;
  bool partnerClosed_ = false;  // it may have left after its last frame: play what it sent
  SessionPhase phase_ = SessionPhase::kWaiting;
  SessionEnd end_ = SessionEnd::kNone;
  RefuseReason refuseReason_ = RefuseReason::kVersion;
  std::string message_;
  LockstepState lockstep_;
  int32_t firstFrame_ = 0;
  int32_t delay_ = 0;
  int32_t roundTripMs_ = 0;
  int32_t samples_[kRoundTripSamples] = {};
  int sampleCount_ = 0;
  int32_t pingsSent_ = 0;
  uint32_t lastPingMs_ = 0;
  uint32_t startedMs_ = 0;
  uint32_t lastHeardMs_ = 0;     // the last well-formed packet from the partner
  uint32_t lastProgressMs_ = 0;  // the last packet that took the session forward
  uint32_t lastInputSentMs_ = 0;
  uint32_t finishStartedMs_ = 0;
  uint32_t sequence_ = 0;
  int64_t refusedPackets_ = 0;
  int badInARow_ = 0;
  std::string lastRefusal_;  // why the last refused packet was refused
};
