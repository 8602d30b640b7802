// Online play on Windows: the ENet backend is not built for Windows yet, so
// --host and --join say so plainly instead of failing somewhere inside.
#include "platform/net_link.h"

namespace {
constexpr const char kNotInThisBuild[] =
    "online play is not in the Windows build yet; the Linux build has it";
}

std::unique_ptr<NetLink> HostNetLink(uint16_t, std::string* error) {
  *error = kNotInThisBuild;
  return nullptr;
}

std::unique_ptr<NetLink> JoinNetLink(const char*, uint16_t, std::string* error) {
  *error = kNotInThisBuild;
  return nullptr;
}
