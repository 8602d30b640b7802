// The packets two games of an online session exchange. Every packet starts with
// the same header; the fields of each struct below are listed in the order the
// packet stores them. Numbers are little-endian; nothing is a copy of memory.
//
//   magic     2 bytes   "VN"
//   version   u16       kNetProtocolVersion; another version is refused
//   kind      u8        PacketKind
//   sequence  u32       counts the sender's packets from 0
//   body      by kind (below)
//
// A packet is outside data: ReadPacket is a pure function over a bounded buffer
// that checks every size, count and range before it keeps a value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/world.h"

constexpr uint16_t kNetProtocolVersion = 2;
// No packet of ours is larger; a larger datagram is refused unread.
constexpr size_t kMaxPacketBytes = 256;
// Inputs resent in one input packet: covers this many lost packets in a row.
constexpr int kMaxInputsPerPacket = 16;
constexpr size_t kMaxBuildBytes = 64;
// Input delay in frames: 1 at the least, at most 15 (half a second round trip).
constexpr int kMinInputDelay = 1;
constexpr int kMaxInputDelay = 15;
constexpr size_t kPacketHeaderBytes = 9;

enum class PacketKind : uint8_t {
  kHello = 1,   // who I am and what I would play
  kRefuse = 2,  // your hello does not match mine; the session will not start
  kStart = 3,   // host: the input delay chosen; the session starts
  kInput = 4,   // my inputs for a run of frames, and how far I have yours
  kHash = 5,    // the world hash after a frame
  kPing = 6,    // measures the round trip
  kPong = 7,    // answers a ping with its stamp
};

enum class RefuseReason : uint8_t {
  kVersion = 1,
  kBuild = 2,
  kData = 3,
  kRole = 4,  // two hosts or two joiners
  kReasonCount = 5,
};

// A side's part in a session, as its hello carries it: the host plays the first
// character and chooses the input delay, the joiner the second character.
enum NetRole : uint8_t {
  kRoleHost = 0,
  kRoleJoiner = 1,
};

// The character a side plays.
constexpr PlayerIndex PlayerOf(NetRole role) {
  return role == kRoleHost ? kFirstPlayer : kSecondPlayer;
}

// One frame of one player's input as sent: the player's own keys (bit a for
// action a, from its player-1 keys) and its joypad 1.
struct WireInput {
  uint16_t keys = 0;
  uint16_t pad = 0;
  bool operator==(const WireInput&) const = default;
};

// What a side plays with. The host's run fields decide the run; each side's
// button map and records are its own.
struct Hello {
  NetRole role = kRoleHost;
  uint8_t buildLength = 0;
  char build[kMaxBuildBytes] = {};  // the game's build identity
  uint64_t dataChecksum = 0;        // content hash of the game data
  uint64_t randomState = 0;         // the generator's state as the run starts
  uint8_t stage = 0;                // 0 or kExtraStage
  uint8_t practice = 0;             // a PracticeKind
  uint16_t seVolume = 0;            // 0 .. kMaxVolumeLevel
  uint16_t bgmVolume = 0;
  uint8_t extraUnlocked = 0;    // 0 or 1
  uint8_t endingFlags[3] = {};  // 0 or 1 each
  // Joypad counter of each action; the configuration may hold any value up to
  // kMaxFieldValue, which the input code guards against, so it travels as it is.
  uint16_t buttonMap[kActionCount] = {};
};

struct Start {
  uint8_t delay = 0;  // kMinInputDelay .. kMaxInputDelay
  uint16_t roundTripMs = 0;
};

struct InputRun {
  int32_t ack = -1;   // the newest frame up to which the sender has all my inputs
  int32_t first = 0;  // frame of inputs[0]
  uint8_t count = 0;  // 1 .. kMaxInputsPerPacket
  WireInput inputs[kMaxInputsPerPacket];
};

struct Packet {
  PacketKind kind = PacketKind::kPing;
  uint32_t sequence = 0;
  Hello hello;                                   // kHello
  RefuseReason refuse = RefuseReason::kVersion;  // kRefuse
  Start start;                                   // kStart
  InputRun input;                                // kInput
  int32_t hashFrame = 0;                         // kHash
  uint64_t hash = 0;                             // kHash
  uint32_t stamp = 0;                            // kPing, kPong
};

// The largest number a configuration field holds (three digits).
constexpr int kMaxFieldValue = 999;
// Frames are counted from 0 and stay below this in a session.
constexpr int32_t kMaxSessionFrame = INT32_MAX / 2;

enum class PacketError {
  kNone,
  kTooShort,
  kTooLong,
  kMagic,
  kVersion,
  kKind,
  kBadField,
  kTrailing,
};

const char* PacketErrorText(PacketError error);
const char* RefuseReasonText(RefuseReason reason);

// Writes the packet into out (kMaxPacketBytes); returns its size, 0 for a
// packet whose own fields are out of range.
size_t WritePacket(const Packet& packet, uint8_t* out);

// Reads size bytes into out. On kVersion, out->sequence is left alone and
// *version holds the version the sender speaks (when version is not null).
PacketError ReadPacket(const uint8_t* data, size_t size, Packet* out, uint16_t* version = nullptr);
