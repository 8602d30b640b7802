// UDP datagrams through POSIX sockets: one non-blocking socket, IPv6 with IPv4
// mapped into it where the system allows, plain IPv4 where it does not.
#include <arpa/inet.h>
#include <ifaddrs.h>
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
#include <thread>

#include "platform/datagram_socket.h"

namespace {

constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

NetAddress FromSockaddr(const sockaddr_storage& storage) {
  NetAddress address;
  if (storage.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(storage);
    address.family = 4;
    std::memcpy(address.bytes, &in.sin_addr, 4);
    address.port = ntohs(in.sin_port);
  } else if (storage.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(storage);
    address.port = ntohs(in6.sin6_port);
    // An IPv4 partner seen through the IPv6 socket is an IPv4 address.
    if (std::memcmp(&in6.sin6_addr, kMappedPrefix, sizeof kMappedPrefix) == 0) {
      address.family = 4;
      std::memcpy(address.bytes, reinterpret_cast<const uint8_t*>(&in6.sin6_addr) + 12, 4);
    } else {
      address.family = 6;
      std::memcpy(address.bytes, &in6.sin6_addr, 16);
    }
  }
  return address;
}

// The address as the socket of family socketFamily sends to it; 0 when it cannot.
socklen_t ToSockaddr(const NetAddress& address, int socketFamily, sockaddr_storage* storage) {
  std::memset(storage, 0, sizeof *storage);
  if (socketFamily == AF_INET) {
    if (address.family != 4) return 0;
    auto& in = reinterpret_cast<sockaddr_in&>(*storage);
    in.sin_family = AF_INET;
    in.sin_port = htons(address.port);
    std::memcpy(&in.sin_addr, address.bytes, 4);
    return sizeof in;
  }
  auto& in6 = reinterpret_cast<sockaddr_in6&>(*storage);
  in6.sin6_family = AF_INET6;
  in6.sin6_port = htons(address.port);
  if (address.family == 4) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&in6.sin6_addr);
    std::memcpy(bytes, kMappedPrefix, sizeof kMappedPrefix);
    std::memcpy(bytes + 12, address.bytes, 4);
  } else if (address.family == 6) {
    std::memcpy(&in6.sin6_addr, address.bytes, 16);
  } else {
    return 0;
  }
  return sizeof in6;
}

class PosixDatagramSocket final : public DatagramSocket {
 public:
  PosixDatagramSocket(int fd, int family, uint16_t port) : fd_(fd), family_(family), port_(port) {}
  ~PosixDatagramSocket() override { close(fd_); }

  bool Receive(uint8_t* data, size_t* size, NetAddress* from, int32_t waitMs) override {
    for (int32_t wait = waitMs;; wait = 0) {
      sockaddr_storage storage{};
      socklen_t length = sizeof storage;
      // MSG_TRUNC: the datagram's own length, so that a larger one is known as such.
      const ssize_t got = recvfrom(fd_, data, kMaxDatagramBytes, MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&storage), &length);
      if (got >= 0) {
        if (static_cast<size_t>(got) > kMaxDatagramBytes) {
          ++droppedLarge_;
          continue;
        }
        *size = static_cast<size_t>(got);
        *from = FromSockaddr(storage);
        return true;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNREFUSED && errno != EINTR) {
        return false;
      }
      if (wait <= 0) return false;
      pollfd pfd{fd_, POLLIN, 0};
      if (poll(&pfd, 1, wait) <= 0) return false;
    }
  }

  bool SendTo(const NetAddress& to, const uint8_t* data, size_t size) override {
    sockaddr_storage storage;
    const socklen_t length = ToSockaddr(to, family_, &storage);
    if (length == 0) return false;
    return sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&storage), length) ==
           static_cast<ssize_t>(size);
  }

  uint16_t LocalPort() const override { return port_; }
  int64_t droppedLarge() const override { return droppedLarge_; }

  uint32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

 private:
  int fd_;
  int family_;
  uint16_t port_;
  int64_t droppedLarge_ = 0;
};

// A socket of that family bound to the address; -1 with why.
int BindSocket(int family, const sockaddr* address, socklen_t length, std::string* error) {
  const int fd = socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = std::string("cannot open a network socket (") + std::strerror(errno) + ")";
    return -1;
  }
  if (family == AF_INET6) {
    const int off = 0;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
  }
  if (bind(fd, address, length) != 0) {
    *error = std::string("cannot listen on that port (") + std::strerror(errno) + ")";
    close(fd);
    return -1;
  }
  return fd;
}

struct PosixLookup final : AddressLookup {
  struct Shared {
    std::mutex mutex;
    State state = State::kLooking;
    NetAddress found;
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();

  State Poll(NetAddress* found) override {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->state == State::kFound) *found = shared->found;
    return shared->state;
  }
};

}  // namespace

std::string FormatNetAddress(const NetAddress& address) {
  char text[INET6_ADDRSTRLEN] = "?";
  if (address.family == 4) {
    inet_ntop(AF_INET, address.bytes, text, sizeof text);
    return std::string(text) + ":" + std::to_string(address.port);
  }
  if (address.family == 6) {
    inet_ntop(AF_INET6, address.bytes, text, sizeof text);
    return "[" + std::string(text) + "]:" + std::to_string(address.port);
  }
  return "(no address)";
}

std::unique_ptr<DatagramSocket> OpenDatagramSocket(uint16_t port, const std::string& bindAddress,
                                                   std::string* error) {
  int fd = -1;
  int family = AF_INET6;
  if (bindAddress.empty()) {
    sockaddr_in6 any6{};
    any6.sin6_family = AF_INET6;
    any6.sin6_port = htons(port);
    any6.sin6_addr = in6addr_any;
    fd = BindSocket(AF_INET6, reinterpret_cast<sockaddr*>(&any6), sizeof any6, error);
    if (fd < 0) {
      // No IPv6 on this machine: IPv4 alone.
      family = AF_INET;
      sockaddr_in any{};
      any.sin_family = AF_INET;
      any.sin_port = htons(port);
      any.sin_addr.s_addr = htonl(INADDR_ANY);
      fd = BindSocket(AF_INET, reinterpret_cast<sockaddr*>(&any), sizeof any, error);
    }
  } else {
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(bindAddress.c_str(), service.c_str(), &hints, &found) != 0 ||
        found == nullptr) {
      *error = "no such address to listen on: " + bindAddress;
      return nullptr;
    }
    family = found->ai_family;
    fd = BindSocket(family, found->ai_addr, found->ai_addrlen, error);
    freeaddrinfo(found);
  }
  if (fd < 0) return nullptr;
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  return std::make_unique<PosixDatagramSocket>(fd, family, FromSockaddr(bound).port);
}

std::unique_ptr<AddressLookup> LookUpAddress(const std::string& host, uint16_t port) {
  auto lookup = std::make_unique<PosixLookup>();
  // The thread owns its share of the answer: a lookup dropped early is safe.
  std::thread([shared = lookup->shared, host, port] {
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    NetAddress address;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
      // IPv4 first: the partner's socket may have no IPv6.
      for (int pass = 0; pass < 2 && address.family == 0; ++pass) {
        for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
          if ((pass == 0) != (a->ai_family == AF_INET)) continue;
          sockaddr_storage storage{};
          std::memcpy(&storage, a->ai_addr, std::min<size_t>(a->ai_addrlen, sizeof storage));
          address = FromSockaddr(storage);
          if (address.family != 0) break;
        }
      }
      freeaddrinfo(found);
    }
    address.port = port;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->found = address;
    shared->state = address.family != 0 ? AddressLookup::State::kFound
                                        : AddressLookup::State::kNotFound;
  }).detach();
  return lookup;
}

std::vector<NetAddress> LocalAddresses() {
  std::vector<NetAddress> four, six;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return four;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr) continue;
    sockaddr_storage storage{};
    const size_t size =
        a->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6) continue;
    std::memcpy(&storage, a->ifa_addr, size);
    const NetAddress address = FromSockaddr(storage);
    if (address.family == 4 && address.bytes[0] != 127) four.push_back(address);
    // Link-local IPv6 (fe80::/10) needs an interface name no partner can type.
    const bool linkLocal = address.bytes[0] == 0xfe && (address.bytes[1] & 0xc0) == 0x80;
    const bool loopback6 = address.family == 6 && address.bytes[15] == 1 &&
                           std::all_of(address.bytes, address.bytes + 15,
                                       [](uint8_t b) { return b == 0; });
    if (address.family == 6 && !linkLocal && !loopback6) six.push_back(address);
  }
  freeifaddrs(list);
  four.insert(four.end(), six.begin(), six.end());
  return four;
}
