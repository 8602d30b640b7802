/*
 * Lists each local address with the given port, formatted for a partner to type.
 */
#include "game/host_addresses.h"

#include "platform/datagram_socket.h"

std::vector<std::string> HostAddresses(uint16_t port) {
  std::vector<std::string> lines;
  for (NetAddress address : LocalAddresses()) {
    address.port = port;
    lines.push_back(FormatNetAddress(address));
  }
  return lines;
}
