#include "game/host_addresses.h"

// The datagram socket's interface lists the machine's addresses. A tree from
// before it has no list, and the host's screen then says it found none.
#if __has_include("platform/datagram_socket.h")
#include "platform/datagram_socket.h"

std::vector<std::string> HostAddresses(uint16_t port) {
  std::vector<std::string> lines;
  for (NetAddress address : LocalAddresses()) {
    address.port = port;
    lines.push_back(FormatNetAddress(address));
  }
  return lines;
}
#else
std::vector<std::string> HostAddresses(uint16_t) { return {}; }
#endif
