// The network's datagrams: anything anyone could send. The first byte chooses
// how the rest is taken:
//   even  a datagram as it arrives, through every sealed reader (a stranger's)
//   odd   the bytes of a DATA datagram before its tag, sealed here with the
//         fixed session key, so that the fuzzer reaches what lies behind a
//         tag that holds (a partner's); its message then goes through the
//         packet reader and the lockstep.
// A datagram or packet that reads must write back to the same bytes.
#include <sodium.h>

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "net/lockstep.h"
#include "net/packet.h"
#include "net/sealed_datagram.h"

namespace {

CodeKey FixedCodeKey() {
  CodeKey key;
  std::memset(key.bytes, 0x33, sizeof key.bytes);
  return key;
}

SessionKey FixedSessionKey() {
  SessionKey key;
  std::memset(key.bytes, 0x44, sizeof key.bytes);
  return key;
}

void CheckPacket(const uint8_t* data, size_t size) {
  Packet packet;
  if (ReadPacket(data, size, &packet) != PacketError::kNone) return;
  uint8_t out[kMaxPacketBytes];
  const size_t written = WritePacket(packet, out);
  if (written != size || std::memcmp(out, data, size) != 0)
    Fail("a packet read does not write back");
  // The lockstep takes whatever the reader lets through without leaving its ring.
  static LockstepState state;
  StartLockstep(state, kSecondPlayer, kMaxInputDelay, 1);
  if (packet.kind == PacketKind::kInput) TakeRemoteInputs(state, packet.input);
  if (packet.kind == PacketKind::kHash) TakeRemoteHash(state, packet.hashFrame, packet.hash);
  if (state.remoteNewest > state.frame + 2 * state.delay + 1)
    Fail("remote inputs beyond the window");
}

void CheckData(const uint8_t* data, size_t size) {
  DataDatagram d;
  const SealError error = ReadData(FixedSessionKey(), Direction::kFromJoiner, data, size, &d);
  if (error != SealError::kNone) return;
  uint8_t out[kMaxSealedBytes];
  const size_t written = WriteData(FixedSessionKey(), Direction::kFromJoiner, d, out);
  if (written != size || std::memcmp(out, data, size) != 0)
    Fail("a datagram read does not write back");
  if (d.messageSize > 0) CheckPacket(d.message, d.messageSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || !StartCrypto()) return 0;
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;
  if ((data[0] & 1) == 0) {
    JoinDatagram join;
    WelcomeDatagram welcome;
    NoticeDatagram notice;
    ReadJoin(FixedCodeKey(), rest, restSize, &join);
    ReadWelcome(FixedCodeKey(), rest, restSize, &welcome);
    ReadNotice(FixedCodeKey(), rest, restSize, &notice);
    CheckData(rest, restSize);
    // What the old reader took raw is still read as a packet, for its own sake.
    CheckPacket(rest, restSize);
    return 0;
  }
  if (restSize + kTagBytes > kMaxSealedBytes) return 0;
  uint8_t sealed[kMaxSealedBytes];
  std::memcpy(sealed, rest, restSize);
  crypto_generichash_state state;
  crypto_generichash_init(&state, FixedSessionKey().bytes, kKeyBytes, kTagBytes);
  const uint8_t direction = static_cast<uint8_t>(Direction::kFromJoiner);
  crypto_generichash_update(&state, &direction, 1);
  crypto_generichash_update(&state, sealed, restSize);
  crypto_generichash_final(&state, sealed + restSize, kTagBytes);
  DataDatagram d;
  const SealError error =
      ReadData(FixedSessionKey(), Direction::kFromJoiner, sealed, restSize + kTagBytes, &d);
  if (error == SealError::kTag) Fail("a datagram sealed with the key fails its tag");
  CheckData(sealed, restSize + kTagBytes);
  return 0;
}
