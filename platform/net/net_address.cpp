// Addresses as text, written here rather than by each system's inet_ntop so
// that both builds print the same: IPv6 in the shortest form of RFC 5952.
#include <cstdio>
#include <string>

#include "platform/datagram_socket.h"

namespace {

std::string FormatIpv4(const uint8_t* bytes) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text;
}

std::string FormatIpv6(const uint8_t* bytes) {
  uint16_t groups[8];
  for (int i = 0; i < 8; ++i) groups[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  // An IPv4-mapped address keeps its IPv4 part dotted.
  bool mapped = groups[5] == 0xffff;
  for (int i = 0; i < 5; ++i) mapped = mapped && groups[i] == 0;
  if (mapped) return "::ffff:" + FormatIpv4(bytes + 12);
  // The longest run of two or more zero groups becomes "::", the first of equals.
  int bestStart = -1, bestLength = 1;
  for (int i = 0; i < 8;) {
    if (groups[i] != 0) {
      ++i;
      continue;
    }
    int end = i;
    while (end < 8 && groups[end] == 0) ++end;
    if (end - i > bestLength) {
      bestStart = i;
      bestLength = end - i;
    }
    i = end;
  }
  std::string text;
  for (int i = 0; i < 8; ++i) {
    if (i == bestStart) {
      text += "::";
      i += bestLength - 1;
      continue;
    }
    if (!text.empty() && text.back() != ':') text += ':';
    char group[5];
    std::snprintf(group, sizeof group, "%x", groups[i]);
    text += group;
  }
  return text;
}

}  // namespace

std::string FormatNetAddress(const NetAddress& address) {
  const std::string port = ":" + std::to_string(address.port);
  if (address.family == 4) return FormatIpv4(address.bytes) + port;
  if (address.family == 6) return "[" + FormatIpv6(address.bytes) + "]" + port;
  return "";
}
