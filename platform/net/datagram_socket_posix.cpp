// UDP datagrams on POSIX: one non-blocking socket, dual stack where the system
// allows (IPv4 partners then arrive as IPv4-mapped IPv6 and are shown as IPv4),
// poll for the wait; getaddrinfo on a thread of its own; getifaddrs for the
// machine's addresses.
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/datagram_socket.h"

namespace {

// The first 12 bytes of an IPv4-mapped IPv6 address (::ffff:a.b.c.d); the IPv4 address fills the
// last 4.
constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

// Gives the port in host order. Families other than IPv4 and IPv6 leave out as constructed, and
// callers treat family 0 as no address.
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
    // A dual-stack socket reports IPv4 partners in mapped form; these come back as plain family 4,
    // so an IPv4 partner has one form throughout.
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
socklen_t ToSockaddr(const NetAddress& address, int socketFamily, sockaddr_storage* out) {
  std::memset(out, 0, sizeof *out);
  if (socketFamily == AF_INET) {
    if (address.family != 4) return 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(out);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(address.port);
    std::memcpy(&v4->sin_addr, address.bytes, 4);
    return sizeof *v4;
  }
  // An IPv6 socket reaches IPv4 partners through the mapped form built below; any other family
  // gives 0.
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
  // fe80::/10 means first byte fe and the top two bits of the second byte 10, so fe80 through febf
  // all count.
  const bool linkLocal = address.bytes[0] == 0xfe && (address.bytes[1] & 0xc0) == 0x80;
  return !linkLocal && std::memcmp(address.bytes, kIpv6Loopback, 16) != 0;
}

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Truncating to 32 bits wraps after 2^32 ms, about 49.7 days; Receive uses these values only
// through ElapsedMs from its start.
uint32_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Owns fd_ and closes it on destruction. family_ is the family the socket was opened with, and it
// decides how SendTo forms addresses.
class PosixDatagramSocket final : public DatagramSocket {
 public:
  PosixDatagramSocket(int fd, int family) : fd_(fd), family_(family) {}
  ~PosixDatagramSocket() override { close(fd_); }

  bool Receive(uint8_t* data, size_t* size, NetAddress* from, int32_t waitMs) override {
    const uint32_t start = NowMs();
    // A zero or negative wait means no polling: Receive returns as soon as nothing is waiting.
    const uint32_t wait = waitMs > 0 ? static_cast<uint32_t>(waitMs) : 0;
    for (;;) {
      sockaddr_storage address;
      // Up to kMaxDatagramBytes are written into data, so data must hold that many.
      iovec buffer{data, kMaxDatagramBytes};
      msghdr message{};
      message.msg_name = &address;
      message.msg_namelen = sizeof address;
      message.msg_iov = &buffer;
      message.msg_iovlen = 1;
      const ssize_t got = recvmsg(fd_, &message, 0);
      if (got >= 0) {
        // The rest of a longer datagram is already gone: drop what was read.
        // A flood of them holds the caller no longer than its wait.
        if ((message.msg_flags & MSG_TRUNC) != 0) {
          // Counted for droppedLarge(), then the next datagram is read at once.
          ++droppedLarge_;
          if (ElapsedMs(NowMs(), start) > wait) return false;
          continue;
        }
        *size = static_cast<size_t>(got);
        *from = FromSockaddr(reinterpret_cast<const sockaddr*>(&address));
        return true;
      }
      if (errno == EINTR) continue;
      // Anything else (nothing there, or an error the system reports for an
      // earlier datagram) means nothing to read now; the wait still holds.
      const uint32_t elapsed = ElapsedMs(NowMs(), start);
      if (elapsed >= wait) return false;
      pollfd ready{fd_, POLLIN, 0};
      // Whether poll returns for data, a signal or the timeout, the loop reads again and rechecks
      // the time. For example, with wait 50 and nothing arriving, poll sleeps up to 50 ms, the
      // next read fails, and elapsed of at least 50 returns false.
      poll(&ready, 1, static_cast<int>(wait - elapsed));
    }
  }

  bool SendTo(const NetAddress& to, const uint8_t* data, size_t size) override {
    sockaddr_storage address;
    const socklen_t length = ToSockaddr(to, family_, &address);
    if (length == 0) return false;
    ssize_t sent;
    do {
      sent = sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&address), length);
    } while (sent < 0 && errno == EINTR);
    // Only a datagram sent whole counts. On this non-blocking socket a full send buffer fails
    // without a retry.
    return sent == static_cast<ssize_t>(size);
  }

  uint16_t LocalPort() const override {
    sockaddr_storage address;
    socklen_t length = sizeof address;
    // Returns 0 when the system cannot name the socket. After binding port 0 it gives the port the
    // system picked.
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return FromSockaddr(reinterpret_cast<const sockaddr*>(&address)).port;
  }

  int64_t droppedLarge() const override { return droppedLarge_; }
  uint32_t NowMs() override { return SteadyMs(); }

 private:
  int fd_;
  int family_;
  int64_t droppedLarge_ = 0;
};

int OpenSocket(int family) {
  const int fd = socket(family, SOCK_DGRAM, IPPROTO_UDP);
  if (fd < 0) return -1;
  // Non-blocking so recvmsg and sendto never wait, since Receive waits in poll instead;
  // close-on-exec so launched programs do not inherit the socket.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
      fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A numeric address, brackets around IPv6 allowed.
std::string WithoutBrackets(const std::string& host) {
  // "[::1]" becomes "::1"; anything not wrapped in both brackets is returned unchanged.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    return host.substr(1, host.size() - 2);
  }
  return host;
}

}  // namespace

std::unique_ptr<DatagramSocket> OpenDatagramSocket(uint16_t port, const std::string& bindAddress,
                                                   std::string* error) {
  sockaddr_storage address;
  socklen_t length = 0;
  int family = AF_INET6;
  int fd = -1;
  if (bindAddress.empty()) {
    // Both families on one socket; a system without IPv6 gets IPv4 alone.
    fd = OpenSocket(AF_INET6);
    const int no = 0;
    // Turning IPV6_V6ONLY off lets IPv4 datagrams arrive as mapped addresses. If the system
    // refuses, this socket is dropped for an IPv4 one.
    if (fd >= 0 && setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no) != 0) {
      close(fd);
      fd = -1;
    }
    std::memset(&address, 0, sizeof address);
    if (fd >= 0) {
      auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
      v6->sin6_family = AF_INET6;
      v6->sin6_addr = in6addr_any;
      v6->sin6_port = htons(port);
      length = sizeof *v6;
    } else {
      family = AF_INET;
      auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
      v4->sin_family = AF_INET;
      v4->sin_addr.s_addr = htonl(INADDR_ANY);
      v4->sin_port = htons(port);
      length = sizeof *v4;
    }
  } else {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // AI_NUMERICHOST means no name server is asked, so a name in place of an address fails here.
    // Only the first answer is used.
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(WithoutBrackets(bindAddress).c_str(), nullptr, &hints, &found) != 0) {
      *error = "not a numeric address: " + bindAddress;
      return nullptr;
    }
    family = found->ai_family;
    NetAddress local = FromSockaddr(found->ai_addr);
    freeaddrinfo(found);
    local.port = port;
    // A mapped address binds as the IPv4 address it stands for.
    if (local.family == 4) family = AF_INET;
    length = ToSockaddr(local, family, &address);
  }
  if (fd < 0) fd = OpenSocket(family);
  if (fd < 0) {
    *error = SystemError("no socket");
    return nullptr;
  }
  if (length == 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    *error = SystemError(("cannot use port " + std::to_string(port)).c_str());
    close(fd);
    return nullptr;
  }
  return std::make_unique<PosixDatagramSocket>(fd, family);
}

namespace {

// The thread owns its share of the answer, so a lookup dropped before the
// name server answers is safe.
struct LookupShare {
  std::mutex mutex;
  // Written once by the lookup thread and read by Poll, both under mutex.
  AddressLookup::State state = AddressLookup::State::kLooking;
  NetAddress address;
};

class PosixAddressLookup final : public AddressLookup {
 public:
  explicit PosixAddressLookup(std::shared_ptr<LookupShare> share) : share_(std::move(share)) {}
  State Poll(NetAddress* found) override {
    std::lock_guard<std::mutex> lock(share_->mutex);
    // The address is copied out only on kFound; for the other states *found is left as it was.
    if (share_->state == State::kFound) *found = share_->address;
    return share_->state;
  }

 private:
  std::shared_ptr<LookupShare> share_;
};

void LookUp(const std::shared_ptr<LookupShare>& share, const std::string& host, uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  NetAddress chosen;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
      const NetAddress address = FromSockaddr(entry->ai_addr);
      // Takes the first answer, then replaces it with the first IPv4 answer if it was IPv6. For
      // example, answers v6 A, v6 B, v4 C, v4 D choose C.
      if (chosen.family == 0 || (chosen.family == 6 && address.family == 4)) chosen = address;
    }
    freeaddrinfo(found);
  }
  // The port is set even when nothing was found; state tells which case applies.
  chosen.port = port;
  std::lock_guard<std::mutex> lock(share->mutex);
  share->address = chosen;
  share->state = chosen.family != 0 ? AddressLookup::State::kFound : AddressLookup::State::kNotFound;
}

}  // namespace

std::unique_ptr<AddressLookup> LookUpAddress(const std::string& host, uint16_t port) {
  auto share = std::make_shared<LookupShare>();
  try {
    // The thread holds its own copy of share, so its answer still has a home after the returned
    // lookup is destroyed.
    std::thread([share, name = WithoutBrackets(host), port] { LookUp(share, name, port); }).detach();
  } catch (const std::system_error&) {
    // No thread started, so nothing else touches share and the write needs no lock.
    share->state = AddressLookup::State::kNotFound;  // no thread to look with
  }
  return std::make_unique<PosixAddressLookup>(share);
}

std::vector<NetAddress> LocalAddresses() {
  std::vector<NetAddress> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // Reachable below also drops loopback and link-local addresses found on interfaces not flagged
    // loopback.
    if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 ||
        (entry->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    NetAddress address = FromSockaddr(entry->ifa_addr);
    if (address.family == 0) continue;
    // Each entry carries the address alone, and the find below keeps one entry per address.
    address.port = 0;
    if (!Reachable(address)) continue;
    if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
      addresses.push_back(address);
    }
  }
  freeifaddrs(list);
  // The sort is stable, so IPv4 (family 4) comes before IPv6 (6) while each family keeps the
  // system's order.
  std::stable_sort(addresses.begin(), addresses.end(),
                   [](const NetAddress& a, const NetAddress& b) { return a.family < b.family; });
  return addresses;
}
