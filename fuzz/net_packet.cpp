// The network packet: any datagram a partner (or anyone) could send. A packet
// that reads must write back to the same bytes, and one that does not must
// say why.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "net/lockstep.h"
#include "net/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Packet packet;
  PacketError error = ReadPacket(data, size, &packet);
  if (error != PacketError::kNone) return 0;
  uint8_t out[kMaxPacketBytes];
  size_t written = WritePacket(packet, out);
  if (written != size || std::memcmp(out, data, size) != 0)
    Fail("a packet read does not write back");
  // The lockstep takes whatever the reader lets through without leaving its ring.
  static LockstepState state;
  StartLockstep(state, kSecondPlayer, kMaxInputDelay, 1);
  if (packet.kind == PacketKind::kInput) TakeRemoteInputs(state, packet.input);
  if (packet.kind == PacketKind::kHash) TakeRemoteHash(state, packet.hashFrame, packet.hash);
  if (state.remoteNewest > state.frame + 2 * state.delay + 1)
    Fail("remote inputs beyond the window");
  return 0;
}
