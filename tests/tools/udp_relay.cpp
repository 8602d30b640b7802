// A bad network for the online tests: relays UDP datagrams between one client
// and a server, each after a random delay (so they also overtake each other),
// and drops a share of them.
//   udp_relay LISTEN_PORT SERVER_PORT MIN_MS MAX_MS DROP_PERCENT SEED
// The server is on 127.0.0.1. Runs until killed; prints "relay: ready" once
// listening, and on SIGTERM how many datagrams it relayed and dropped.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Held {
  int64_t due;
  bool toServer;
  std::vector<char> bytes;
};

volatile std::sig_atomic_t stop = 0;

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: udp_relay LISTEN_PORT SERVER_PORT MIN_MS MAX_MS DROP_PERCENT SEED\n");
    return 2;
  }
  const int listenPort = std::atoi(argv[1]);
  const sockaddr_in server = Loopback(std::atoi(argv[2]));
  std::mt19937 random(static_cast<uint32_t>(std::atoi(argv[6])));
  std::uniform_int_distribution<int> delay(std::atoi(argv[3]), std::atoi(argv[4]));
  std::uniform_int_distribution<int> percent(0, 99);
  const int dropPercent = std::atoi(argv[5]);
  std::signal(SIGTERM, [](int) { stop = 1; });

  const int front = socket(AF_INET, SOCK_DGRAM, 0);  // faces the client
  const int back = socket(AF_INET, SOCK_DGRAM, 0);   // faces the server
  sockaddr_in listen = Loopback(listenPort);
  if (bind(front, reinterpret_cast<sockaddr*>(&listen), sizeof listen) != 0) {
    std::perror("relay: bind");
    return 1;
  }
  std::printf("relay: ready\n");
  std::fflush(stdout);
  sockaddr_in client{};
  bool haveClient = false;
  std::vector<Held> held;
  long relayed = 0, dropped = 0;
  char buffer[2048];
  while (!stop) {
    pollfd fds[2] = {{front, POLLIN, 0}, {back, POLLIN, 0}};
    poll(fds, 2, 1);
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & POLLIN) == 0) continue;
      sockaddr_in from{};
      socklen_t fromSize = sizeof from;
      const ssize_t size = recvfrom(fds[i].fd, buffer, sizeof buffer, 0,
                                    reinterpret_cast<sockaddr*>(&from), &fromSize);
      if (size <= 0) continue;
      if (i == 0) {
        client = from;
        haveClient = true;
      }
      if (percent(random) < dropPercent) {
        ++dropped;
        continue;
      }
      held.push_back({NowMs() + delay(random), i == 0, std::vector<char>(buffer, buffer + size)});
    }
    const int64_t now = NowMs();
    for (size_t k = 0; k < held.size();) {
      if (held[k].due > now) {
        ++k;
        continue;
      }
      const Held& h = held[k];
      if (h.toServer) {
        sendto(back, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&server),
               sizeof server);
      } else if (haveClient) {
        sendto(front, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client),
               sizeof client);
      }
      ++relayed;
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  std::printf("relay: %ld relayed, %ld dropped\n", relayed, dropped);
  close(front);
  close(back);
  return 0;
}
