// NetLink over ENet: one host object, at most one peer. Reliable messages go on
// channel 0, the others unsequenced on channel 1 so that a late one is still
// delivered (the protocol resends and orders them itself).
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/net_link.h"

namespace {

constexpr size_t kChannels = 2;
// ENet's own give-up time: longer than the game's, which decides.
constexpr enet_uint32 kPeerTimeoutMs = 8000;

// ENet is started once for the process and never stopped: a process holds at
// most a few links, and the library keeps no state that needs stopping.
bool StartEnet() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = enet_initialize() == 0; });
  return started;
}

// A host's name is looked up on a thread of its own: a slow name server must
// neither freeze the window nor outlast the session's own time to connect.
// The thread owns its share of the answer, so a link that goes first is safe.
struct Lookup {
  std::mutex mutex;
  enum { kLooking, kFound, kNotFound } state = kLooking;
  ENetAddress address{};
};

std::shared_ptr<Lookup> StartLookup(const char* hostName, uint16_t port) {
  auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, name = std::string(hostName), port] {
    ENetAddress address{};
    const bool found = enet_address_set_host(&address, name.c_str()) == 0;
    address.port = port;
    std::lock_guard<std::mutex> lock(lookup->mutex);
    lookup->address = address;
    lookup->state = found ? Lookup::kFound : Lookup::kNotFound;
  }).detach();
  return lookup;
}

class EnetLink final : public NetLink {
 public:
  EnetLink(ENetHost* host, ENetPeer* peer) : host_(host), peer_(peer) {}
  EnetLink(ENetHost* host, std::shared_ptr<Lookup> lookup)
      : host_(host), peer_(nullptr), lookup_(std::move(lookup)) {}
  ~EnetLink() override {
    if (peer_ != nullptr) enet_peer_reset(peer_);
    enet_host_destroy(host_);
  }

  void Poll(NetEvent* event, int32_t waitMs) override {
    event->kind = NetEventKind::kNone;
    if (lookup_ != nullptr && !LookedUp(event, waitMs)) return;
    ENetEvent e;
    if (enet_host_service(host_, &e, static_cast<enet_uint32>(waitMs > 0 ? waitMs : 0)) <= 0)
      return;
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        Connected(e.peer, event);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        Received(e, event);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer == peer_) {
          peer_ = nullptr;
          event->kind = NetEventKind::kClosed;
        }
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  bool Send(const uint8_t* data, size_t size, bool reliable) override {
    if (peer_ == nullptr || !connected_) return false;
    ENetPacket* packet = enet_packet_create(
        data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (packet == nullptr) return false;
    if (enet_peer_send(peer_, reliable ? 0 : 1, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  void Flush() override { enet_host_flush(host_); }

  void Close(int32_t waitMs) override {
    if (peer_ == nullptr) return;
    // After what is queued (a refusal, say): a plain disconnect would drop it.
    enet_peer_disconnect_later(peer_, 0);
    const int32_t end = NowMs() + waitMs;
    ENetEvent e;
    while (NowMs() < end && enet_host_service(host_, &e, 10) >= 0) {
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
      if (e.type == ENET_EVENT_TYPE_DISCONNECT && e.peer == peer_) break;
    }
    enet_peer_reset(peer_);
    peer_ = nullptr;
  }

  int32_t RoundTripMs() override {
    return peer_ != nullptr && connected_ ? static_cast<int32_t>(peer_->roundTripTime) : 0;
  }

  int32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<int32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

 private:
  void Connected(ENetPeer* peer, NetEvent* event) {
    // A host takes its first partner only; anyone later is turned away.
    if (peer_ != nullptr && peer != peer_) {
      enet_peer_disconnect_now(peer, 0);
      return;
    }
    peer_ = peer;
    connected_ = true;
    enet_peer_timeout(peer_, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    event->kind = NetEventKind::kConnected;
  }

  void Received(const ENetEvent& e, NetEvent* event) {
    if (e.peer == peer_ && e.packet->dataLength <= kNetLinkMaxBytes) {
      event->kind = NetEventKind::kReceived;
      event->size = e.packet->dataLength;
      std::memcpy(event->data, e.packet->data, e.packet->dataLength);
    }
    enet_packet_destroy(e.packet);
  }

  // Connects once the name is known; false while it is not (yet).
  bool LookedUp(NetEvent* event, int32_t waitMs) {
    std::unique_lock<std::mutex> lock(lookup_->mutex);
    if (lookup_->state == Lookup::kLooking) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 10)));
      return false;
    }
    const bool found = lookup_->state == Lookup::kFound;
    const ENetAddress address = lookup_->address;
    lock.unlock();
    lookup_.reset();
    if (found) peer_ = enet_host_connect(host_, &address, kChannels, 0);
    if (peer_ == nullptr) event->kind = NetEventKind::kNotFound;
    return peer_ != nullptr;
  }

  ENetHost* host_;
  ENetPeer* peer_;
  std::shared_ptr<Lookup> lookup_;  // joiner: the host's name, until it is known
  bool connected_ = false;
};

}  // namespace

std::unique_ptr<NetLink> HostNetLink(uint16_t port, std::string* error) {
  if (!StartEnet()) {
    *error = "the network library did not start";
    return nullptr;
  }
  ENetAddress address;
  address.host = ENET_HOST_ANY;
  address.port = port;
  ENetHost* host = enet_host_create(&address, 2, kChannels, 0, 0);
  if (host == nullptr) {
    *error = "cannot listen on port " + std::to_string(port) + " (is it in use?)";
    return nullptr;
  }
  return std::make_unique<EnetLink>(host, nullptr);
}

std::unique_ptr<NetLink> JoinNetLink(const char* hostName, uint16_t port, std::string* error) {
  if (!StartEnet()) {
    *error = "the network library did not start";
    return nullptr;
  }
  ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (host == nullptr) {
    *error = "cannot open a network socket";
    return nullptr;
  }
  return std::make_unique<EnetLink>(host, StartLookup(hostName, port));
}
