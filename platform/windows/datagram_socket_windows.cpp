// UDP datagrams on Windows: Winsock 2, started once for the process and never
// stopped; one non-blocking dual-stack socket (IPv4 partners arrive as
// IPv4-mapped IPv6 and are shown as IPv4), select for the wait; GetAddrInfoW
// on a thread of its own; GetAdaptersAddresses for the machine's addresses.
// winsock2.h comes before anything that may bring in windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <mswsock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/datagram_socket.h"
#include "platform/windows/wide_text.h"

namespace {

constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

bool StartWinsock() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    WSADATA data;
    started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  });
  return started;
}

NetAddress FromSockaddr(const sockaddr* address) {
  NetAddress out;
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    out.family = 4;
    std::memcpy(out.bytes, &v4->sin_addr, 4);
    out.port = ntohs(v4->sin_port);
  } else if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    out.port = ntohs(v6->sin6_port);
    const uint8_t* bytes = v6->sin6_addr.s6_addr;
    if (std::memcmp(bytes, kMappedPrefix, sizeof kMappedPrefix) == 0) {
      out.family = 4;
      std::memcpy(out.bytes, bytes + 12, 4);
    } else {
      out.family = 6;
      std::memcpy(out.bytes, bytes, 16);
    }
  }
  return out;
}

// The address as the socket of family socketFamily sends to it; 0 when that
// socket cannot (IPv6 to an IPv4-only socket).
int ToSockaddr(const NetAddress& address, int socketFamily, sockaddr_storage* out) {
  std::memset(out, 0, sizeof *out);
  if (socketFamily == AF_INET) {
    if (address.family != 4) return 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(out);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(address.port);
    std::memcpy(&v4->sin_addr, address.bytes, 4);
    return sizeof *v4;
  }
  if (address.family != 4 && address.family != 6) return 0;
  auto* v6 = reinterpret_cast<sockaddr_in6*>(out);
  v6->sin6_family = AF_INET6;
  v6->sin6_port = htons(address.port);
  if (address.family == 4) {
    std::memcpy(v6->sin6_addr.s6_addr, kMappedPrefix, sizeof kMappedPrefix);
    std::memcpy(v6->sin6_addr.s6_addr + 12, address.bytes, 4);
  } else {
    std::memcpy(v6->sin6_addr.s6_addr, address.bytes, 16);
  }
  return sizeof *v6;
}

// Neither loopback nor IPv6 link-local, which a partner could not use without
// naming our interface.
bool Reachable(const NetAddress& address) {
  static constexpr uint8_t kIpv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  if (address.family == 4) return address.bytes[0] != 127;
  const bool linkLocal = address.bytes[0] == 0xfe && (address.bytes[1] & 0xc0) == 0x80;
  return !linkLocal && std::memcmp(address.bytes, kIpv6Loopback, 16) != 0;
}

// What went wrong, in the system's words and number.
std::string SystemError(const std::string& what) {
  const int code = WSAGetLastError();
  wchar_t text[256] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 static_cast<DWORD>(code), 0, text, static_cast<DWORD>(std::size(text)), nullptr);
  std::string words = Utf8FromWide(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                            words.back() == '.')) {
    words.pop_back();
  }
  return what + (words.empty() ? "" : ": " + words) + " (Winsock error " + std::to_string(code) +
         ")";
}

uint32_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class WinsockDatagramSocket final : public DatagramSocket {
 public:
  WinsockDatagramSocket(SOCKET socket, int family) : socket_(socket), family_(family) {}
  ~WinsockDatagramSocket() override { closesocket(socket_); }

  bool Receive(uint8_t* data, size_t* size, NetAddress* from, int32_t waitMs) override {
    const uint32_t start = NowMs();
    const uint32_t wait = waitMs > 0 ? static_cast<uint32_t>(waitMs) : 0;
    for (;;) {
      sockaddr_storage address;
      int length = sizeof address;
      const int got = recvfrom(socket_, reinterpret_cast<char*>(data),
                               static_cast<int>(kMaxDatagramBytes), 0,
                               reinterpret_cast<sockaddr*>(&address), &length);
      if (got >= 0) {
        *size = static_cast<size_t>(got);
        *from = FromSockaddr(reinterpret_cast<const sockaddr*>(&address));
        return true;
      }
      // A longer datagram is gone once reported: drop it and read on. A flood
      // of them holds the caller no longer than its wait.
      if (WSAGetLastError() == WSAEMSGSIZE) {
        ++droppedLarge_;
        if (ElapsedMs(NowMs(), start) > wait) return false;
        continue;
      }
      // Anything else (nothing there, or an error the system reports for an
      // earlier datagram) means nothing to read now; the wait still holds.
      const uint32_t elapsed = ElapsedMs(NowMs(), start);
      if (elapsed >= wait) return false;
      const uint32_t left = wait - elapsed;
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(socket_, &readable);
      timeval timeout{static_cast<long>(left / 1000), static_cast<long>(left % 1000 * 1000)};
      select(0, &readable, nullptr, nullptr, &timeout);
    }
  }

  bool SendTo(const NetAddress& to, const uint8_t* data, size_t size) override {
    sockaddr_storage address;
    const int length = ToSockaddr(to, family_, &address);
    if (length == 0 || size > INT32_MAX) return false;
    const int sent = sendto(socket_, reinterpret_cast<const char*>(data), static_cast<int>(size), 0,
                            reinterpret_cast<const sockaddr*>(&address), length);
    return sent == static_cast<int>(size);
  }

  uint16_t LocalPort() const override {
    sockaddr_storage address;
    int length = sizeof address;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return FromSockaddr(reinterpret_cast<const sockaddr*>(&address)).port;
  }

  int64_t droppedLarge() const override { return droppedLarge_; }
  uint32_t NowMs() override { return SteadyMs(); }

 private:
  SOCKET socket_;
  int family_;
  int64_t droppedLarge_ = 0;
};

SOCKET OpenSocket(int family) {
  const SOCKET s = WSASocketW(family, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) return s;
  u_long nonBlocking = 1;
  if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  // Windows reports an ICMP "port unreachable" for an earlier datagram as an
  // error of a later receive; a partner that went away is silence, so the
  // report is turned off where the system allows (Receive passes over it
  // where it does not).
  BOOL report = FALSE;
  DWORD returned = 0;
  WSAIoctl(s, SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
  return s;
}

// A numeric address, brackets around IPv6 allowed.
std::string WithoutBrackets(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    return host.substr(1, host.size() - 2);
  }
  return host;
}

}  // namespace

std::unique_ptr<DatagramSocket> OpenDatagramSocket(uint16_t port, const std::string& bindAddress,
                                                   std::string* error) {
  if (!StartWinsock()) {
    *error = "Winsock did not start";
    return nullptr;
  }
  sockaddr_storage address;
  std::memset(&address, 0, sizeof address);
  int length = 0;
  int family = AF_INET6;
  SOCKET s = INVALID_SOCKET;
  if (bindAddress.empty()) {
    // Both families on one socket; a system without IPv6 gets IPv4 alone.
    s = OpenSocket(AF_INET6);
    DWORD no = 0;
    if (s != INVALID_SOCKET && setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY,
                                          reinterpret_cast<const char*>(&no), sizeof no) != 0) {
      closesocket(s);
      s = INVALID_SOCKET;
    }
    if (s != INVALID_SOCKET) {
      auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);  // :: (all zero)
      v6->sin6_family = AF_INET6;
      v6->sin6_port = htons(port);
      length = sizeof *v6;
    } else {
      family = AF_INET;
      auto* v4 = reinterpret_cast<sockaddr_in*>(&address);  // 0.0.0.0 (all zero)
      v4->sin_family = AF_INET;
      v4->sin_port = htons(port);
      length = sizeof *v4;
    }
  } else {
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    ADDRINFOW* found = nullptr;
    if (GetAddrInfoW(WideFromUtf8(WithoutBrackets(bindAddress).c_str()).c_str(), nullptr, &hints,
                     &found) != 0) {
      *error = "not a numeric address: " + bindAddress;
      return nullptr;
    }
    family = found->ai_family;
    NetAddress local = FromSockaddr(found->ai_addr);
    FreeAddrInfoW(found);
    local.port = port;
    // A mapped address binds as the IPv4 address it stands for.
    if (local.family == 4) family = AF_INET;
    length = ToSockaddr(local, family, &address);
  }
  if (s == INVALID_SOCKET) s = OpenSocket(family);
  if (s == INVALID_SOCKET) {
    *error = SystemError("no socket");
    return nullptr;
  }
  if (length == 0 || bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    *error = SystemError("cannot use port " + std::to_string(port));
    closesocket(s);
    return nullptr;
  }
  return std::make_unique<WinsockDatagramSocket>(s, family);
}

namespace {

// The thread owns its share of the answer, so a lookup dropped before the
// name server answers is safe.
struct LookupShare {
  std::mutex mutex;
  AddressLookup::State state = AddressLookup::State::kLooking;
  NetAddress address;
};

class WinsockAddressLookup final : public AddressLookup {
 public:
  explicit WinsockAddressLookup(std::shared_ptr<LookupShare> share) : share_(std::move(share)) {}
  State Poll(NetAddress* found) override {
    std::lock_guard<std::mutex> lock(share_->mutex);
    if (share_->state == State::kFound) *found = share_->address;
    return share_->state;
  }

 private:
  std::shared_ptr<LookupShare> share_;
};

void LookUp(const std::shared_ptr<LookupShare>& share, const std::wstring& host, uint16_t port) {
  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  ADDRINFOW* found = nullptr;
  NetAddress chosen;
  if (!host.empty() && GetAddrInfoW(host.c_str(), nullptr, &hints, &found) == 0) {
    for (const ADDRINFOW* entry = found; entry != nullptr; entry = entry->ai_next) {
      const NetAddress address = FromSockaddr(entry->ai_addr);
      if (chosen.family == 0 || (chosen.family == 6 && address.family == 4)) chosen = address;
    }
    FreeAddrInfoW(found);
  }
  chosen.port = port;
  std::lock_guard<std::mutex> lock(share->mutex);
  share->address = chosen;
  share->state = chosen.family != 0 ? AddressLookup::State::kFound : AddressLookup::State::kNotFound;
}

}  // namespace

std::unique_ptr<AddressLookup> LookUpAddress(const std::string& host, uint16_t port) {
  auto share = std::make_shared<LookupShare>();
  if (!StartWinsock()) {
    share->state = AddressLookup::State::kNotFound;
  } else {
    try {
      std::thread([share, name = WideFromUtf8(WithoutBrackets(host).c_str()), port] {
        LookUp(share, name, port);
      }).detach();
    } catch (const std::system_error&) {
      share->state = AddressLookup::State::kNotFound;  // no thread to look with
    }
  }
  return std::make_unique<WinsockAddressLookup>(share);
}

std::vector<NetAddress> LocalAddresses() {
  std::vector<NetAddress> addresses;
  const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  // The list's size is known only by asking; it may grow between two asks.
  std::vector<unsigned char> buffer(16 * 1024);
  ULONG size = static_cast<ULONG>(buffer.size());
  ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    result = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result != NO_ERROR) return addresses;
  for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
       adapter != nullptr; adapter = adapter->Next) {
    if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) {
      continue;
    }
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
      NetAddress address = FromSockaddr(unicast->Address.lpSockaddr);
      if (address.family == 0) continue;
      address.port = 0;
      if (!Reachable(address)) continue;
      if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
        addresses.push_back(address);
      }
    }
  }
  std::stable_sort(addresses.begin(), addresses.end(),
                   [](const NetAddress& a, const NetAddress& b) { return a.family < b.family; });
  return addresses;
}
