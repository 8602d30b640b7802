// Whole sessions in one process: two headless games in two threads, joined by
// an in-memory link, each playing its own world. A link that alters what one
// side hears makes the two worlds really part; both must stop at the first
// hash exchange after it, say which frame, and keep their replays.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "game/input_script.h"
#include "game/online_play.h"
#include "net/lockstep.h"
#include "platform/net_link.h"
#include "replay/recorder.h"
#include "tests/replay_support.h"
#include "world/random.h"
#include "world/world.h"

namespace {

// What goes from one side to the other; change may rewrite a packet in flight.
struct Wire {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<NetEvent> inbox[2];
  bool open = true;
  // Called with the mutex held for every datagram side `from` sends.
  void (*change)(int from, NetEvent& event) = nullptr;
};

class ThreadLink final : public NetLink {
 public:
  ThreadLink(Wire& wire, int side) : wire_(wire), side_(side) {}
  void Poll(NetEvent* event, int32_t waitMs) override {
    std::unique_lock<std::mutex> lock(wire_.mutex);
    std::deque<NetEvent>& inbox = wire_.inbox[side_];
    wire_.arrived.wait_for(lock, std::chrono::milliseconds(waitMs),
                           [&] { return !inbox.empty(); });
    if (inbox.empty()) {
      event->kind = NetEventKind::kNone;
      return;
    }
    *event = inbox.front();
    inbox.pop_front();
  }
  bool Send(const uint8_t* data, size_t size, bool) override {
    std::lock_guard<std::mutex> lock(wire_.mutex);
    if (!wire_.open) return false;
    NetEvent event;
    event.kind = NetEventKind::kReceived;
    event.size = size;
    std::memcpy(event.data, data, size);
    if (wire_.change != nullptr) wire_.change(side_, event);
    wire_.inbox[1 - side_].push_back(event);
    wire_.arrived.notify_all();
    return true;
  }
  void Flush() override {}
  void Close(int32_t) override {
    std::lock_guard<std::mutex> lock(wire_.mutex);
    if (!wire_.open) return;
    wire_.open = false;
    NetEvent event;
    event.kind = NetEventKind::kClosed;
    wire_.inbox[1 - side_].push_back(event);
    wire_.arrived.notify_all();
  }
  int32_t RoundTripMs() override { return 0; }
  int32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<int32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

 private:
  Wire& wire_;
  int side_;
};

// The joiner's player moves down for these frames as the host hears it, while
// the joiner's own world plays the joiner's real input (none).
constexpr int32_t kAlteredFrom = 150;
constexpr int32_t kAlteredTo = 156;

void MoveJoinerDown(int from, NetEvent& event) {
  Packet packet;
  if (from != 1 || ReadPacket(event.data, event.size, &packet) != PacketError::kNone ||
      packet.kind != PacketKind::kInput) {
    return;
  }
  for (int i = 0; i < packet.input.count; ++i) {
    const int32_t frame = packet.input.first + i;
    if (frame >= kAlteredFrom && frame < kAlteredTo) {
      packet.input.inputs[i].keys |= 1u << kActionDown;
    }
  }
  event.size = WritePacket(packet, event.data);
}

struct Side {
  int role = 0;
  std::string recordPath;
  OnlineEnd end = OnlineEnd::kFrameLimit;
  OnlineStats stats{};
};

void Play(Side* side, NetLink* link) {
  HeadlessPlatform platform{HeadlessPlatform::Options{false, false, 1000}};
  WorldPtr world = MakeWorld(&platform);
  SeedRandom(*world, 1);
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse("0:\n", &error)) << error;
  ReplayRecorder recorder;
  OnlinePlayOptions options;
  options.role = side->role;
  options.run.practice = 1;
  options.build = "online test";
  options.loop.maxFrames = 1000;
  options.loop.script = &script;
  options.loop.recorder = &recorder;
  options.loop.recordPath = side->recordPath.c_str();
  options.notices = false;
  side->end = RunOnlinePlay(*world, *link, options, &side->stats);
}

Replay ReadReplayFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  Replay replay;
  EXPECT_TRUE(ReadWholeFile(path, kReplayMaxBytes, &bytes, &error)) << path << " " << error;
  EXPECT_TRUE(ParseReplay(bytes.data(), bytes.size(), &replay, &error)) << path << " " << error;
  return replay;
}

TEST(OnlinePlay, WorldsThatPartStopBothSidesAtTheFirstHashAfterAndKeepBothReplays) {
  DataFolder data;
  Wire wire;
  wire.change = MoveJoinerDown;
  for (auto& inbox : wire.inbox) inbox.push_back(NetEvent{NetEventKind::kConnected, 0, {}});
  ThreadLink hostLink(wire, 0);
  ThreadLink joinLink(wire, 1);
  Side host{0, "host.vrp"};
  Side joiner{1, "join.vrp"};
  std::thread hostThread(Play, &host, &hostLink);
  std::thread joinThread(Play, &joiner, &joinLink);
  hostThread.join();
  joinThread.join();

  // The first exchange after frame 150 is the one after frame 180.
  const int32_t parted = (kAlteredFrom / kNetHashEvery + 1) * kNetHashEvery;
  const std::string says = "the two games differ after frame " + std::to_string(parted) +
                           " (they agreed after frame " + std::to_string(parted - kNetHashEvery) +
                           ")";
  Replay replays[2];
  for (Side* side : {&host, &joiner}) {
    SCOPED_TRACE(side->role == 0 ? "host" : "joiner");
    EXPECT_EQ(side->end, OnlineEnd::kTitle);
    EXPECT_EQ(side->stats.endMessage, says);
    // The session played up to the exchange, not on to the frame limit.
    EXPECT_GE(side->stats.frames, parted - 1);
    EXPECT_LE(side->stats.frames, parted + kMaxInputDelay);
    replays[side->role] = ReadReplayFile(side->recordPath);
    EXPECT_EQ(replays[side->role].ending, ReplayEnding::kStopped);
    // Each side's replay is its own world's true record: it verifies.
    const PlaybackResult back = PlayBack(replays[side->role]);
    EXPECT_TRUE(back.done);
    EXPECT_EQ(back.mismatchFrame, -1) << back.lastMatchFrame;
  }
  // The two records agree until the altered frames and differ after them.
  ASSERT_GE(replays[0].hashes.size(), 3u);
  ASSERT_GE(replays[1].hashes.size(), 3u);
  EXPECT_EQ(replays[0].hashes[1], replays[1].hashes[1]);
  EXPECT_NE(replays[0].hashes[2], replays[1].hashes[2]);
}

}  // namespace
