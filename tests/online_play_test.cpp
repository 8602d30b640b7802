// Whole sessions in one process: two headless games in two threads, joined by
// an in-memory link, each playing its own world. A link that alters what one
// side hears makes the two worlds really part: both must stop at the first
// hash exchange after it, say which frame, and keep their replays. A link that
// holds datagrams back makes a side wait: its screen must hold the last frame
// with the waiting note, and the worlds must not feel it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "front/connection_screen.h"
#include "game/input_script.h"
#include "game/online_play.h"
#include "net/lockstep.h"
#include "net/partner_link.h"
#include "platform/datagram_socket.h"
#include "replay/recorder.h"
#include "tests/replay_support.h"
#include "world/hash.h"
#include "world/random.h"
#include "world/world.h"

namespace {

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct Datagram {
  LinkEvent event;
  uint32_t dueMs;  // not delivered before
};

// What goes from one side to the other; change may rewrite a packet in flight
// or hold it back.
struct Wire {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Datagram> inbox[2];
  bool open = true;
  // Called with the mutex held for every datagram side `from` sends; returns
  // how long to hold it.
  std::function<int32_t(int from, LinkEvent& event)> change;
  // Called on side's own thread whenever it polls the link.
  std::function<void(int side)> polled;
};

// The links are messages, not datagrams: this is the lockstep's test, not the seal's.
class ThreadLink final : public PartnerLink {
 public:
  ThreadLink(Wire& wire, int side) : wire_(wire), side_(side) {}
  void Poll(LinkEvent* event, int32_t waitMs) override {
    if (wire_.polled) wire_.polled(side_);
    std::unique_lock<std::mutex> lock(wire_.mutex);
    std::deque<Datagram>& inbox = wire_.inbox[side_];
    const auto due = [&] {
      return !inbox.empty() && static_cast<int32_t>(NowMs() - inbox.front().dueMs) >= 0;
    };
    wire_.arrived.wait_for(lock, std::chrono::milliseconds(waitMs), due);
    if (!due()) {
      event->kind = LinkEventKind::kNone;
      return;
    }
    *event = inbox.front().event;
    inbox.pop_front();
  }
  bool Send(const uint8_t* data, size_t size, bool) override {
    std::lock_guard<std::mutex> lock(wire_.mutex);
    if (!wire_.open) return false;
    LinkEvent event;
    event.kind = LinkEventKind::kReceived;
    event.size = size;
    std::memcpy(event.data, data, size);
    const int32_t hold = wire_.change ? wire_.change(side_, event) : 0;
    // In order, as the reliable messages keep them: a held one holds those after it.
    std::deque<Datagram>& inbox = wire_.inbox[1 - side_];
    uint32_t due = NowMs() + static_cast<uint32_t>(hold);
    if (!inbox.empty() && static_cast<int32_t>(inbox.back().dueMs - due) > 0) {
      due = inbox.back().dueMs;
    }
    inbox.push_back({event, due});
    wire_.arrived.notify_all();
    return true;
  }
  bool AllAcknowledged() const override { return true; }
  void Close(int32_t) override {
    std::lock_guard<std::mutex> lock(wire_.mutex);
    if (!wire_.open) return;
    wire_.open = false;
    LinkEvent event;
    event.kind = LinkEventKind::kClosed;
    wire_.inbox[1 - side_].push_back({event, NowMs()});
    wire_.arrived.notify_all();
  }
  uint32_t NowMs() override { return ::NowMs(); }

 private:
  Wire& wire_;
  int side_;
};

// The joiner's player moves down for these frames as the host hears it, while
// the joiner's own world plays the joiner's real input (none).
constexpr int32_t kAlteredFrom = 150;
constexpr int32_t kAlteredTo = 156;

int32_t MoveJoinerDown(int from, LinkEvent& event) {
  Packet packet;
  if (from != 1 || ReadPacket(event.data, event.size, &packet) != PacketError::kNone ||
      packet.kind != PacketKind::kInput) {
    return 0;
  }
  for (int i = 0; i < packet.input.count; ++i) {
    const int32_t frame = packet.input.first + i;
    if (frame >= kAlteredFrom && frame < kAlteredTo) {
      packet.input.inputs[i].keys |= 1u << kActionDown;
    }
  }
  event.size = WritePacket(packet, event.data);
  return 0;
}

struct Side {
  NetRole role = kRoleHost;
  std::string recordPath;
  int64_t maxFrames = 1000;
  OnlineEnd end = OnlineEnd::kFrameLimit;
  OnlineStats stats{};
  uint64_t hash = 0;  // the world's, when the session is over
  HeadlessPlatform* platform = nullptr;  // while it plays
  Language language = Language::kJapanese;  // what this side's player reads by
  uint8_t practice = kPracticeStage;        // host: the run's start
  const char* script = "0:\n";             // this side's player's input
};

void Play(Side* side, PartnerLink* link) {
  HeadlessPlatform platform{HeadlessPlatform::Options{false, false, 1000}};
  side->platform = &platform;
  WorldPtr world = MakeWorld(&platform);
  SeedRandom(*world, 1);
  world->presentation.language = side->language;
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(side->script, &error)) << error;
  ReplayRecorder recorder;
  OnlinePlayOptions options;
  options.role = side->role;
  options.run.practice = side->practice;
  options.build = "online test";
  options.loop.maxFrames = side->maxFrames;
  options.loop.script = &script;
  options.loop.recorder = &recorder;
  options.loop.recordPath = side->recordPath.c_str();
  options.notices = false;
  side->end = RunOnlinePlayOver(*world, *link, options, &side->stats);
  side->hash = HashWorld(*world);
  side->platform = nullptr;
}

// Both sides, connected from the start, each in a thread of its own.
void PlayBoth(Wire& wire, Side& host, Side& joiner) {
  for (auto& inbox : wire.inbox) {
    LinkEvent connected;
    connected.kind = LinkEventKind::kConnected;
    inbox.push_back({connected, NowMs()});
  }
  ThreadLink hostLink(wire, 0);
  ThreadLink joinLink(wire, 1);
  std::thread hostThread(Play, &host, &hostLink);
  std::thread joinThread(Play, &joiner, &joinLink);
  hostThread.join();
  joinThread.join();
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
  Side host{kRoleHost, "host.vrp"};
  Side joiner{kRoleJoiner, "join.vrp"};
  PlayBoth(wire, host, joiner);

  // The first exchange after frame 150 is the one after frame 180.
  const int32_t parted = (kAlteredFrom / kNetHashEvery + 1) * kNetHashEvery;
  const std::string says = "the two games differ after frame " + std::to_string(parted) +
                           " (they agreed after frame " + std::to_string(parted - kNetHashEvery) +
                           ")";
  Replay replays[2];
  for (Side* side : {&host, &joiner}) {
    SCOPED_TRACE(side->role == kRoleHost ? "host" : "joiner");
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

// Each player reads the story in a language of their own: the host in Japanese,
// the joiner in English, both turning and skipping pages. The worlds stay one.
TEST(OnlinePlay, PlayersReadingDifferentLanguagesShareOneWorld) {
  DataFolder data;
  Wire wire;
  Side host{kRoleHost, "host.vrp"};
  Side joiner{kRoleJoiner, "join.vrp"};
  host.practice = joiner.practice = kPracticeNone;   // from the first story scene
  joiner.language = Language::kEnglish;
  host.script = "0:\n40: Z\n41:\n100: Z\n101:\n";
  joiner.script = "0:\n60: Z\n61:\n160: Left Shift\n200:\n500: Z Right\n520:\n";
  host.maxFrames = joiner.maxFrames = 700;
  PlayBoth(wire, host, joiner);
  EXPECT_EQ(host.end, OnlineEnd::kFrameLimit);
  EXPECT_EQ(joiner.end, OnlineEnd::kFrameLimit);
  EXPECT_EQ(host.hash, joiner.hash);
}

// The joiner's inputs from frame 120 on are held back 300 ms, as a stalled
// partner or a network's hiccup would: the host's window goes on showing its
// last frame with the note over it, and the worlds end as a session without
// the hiccup ends them, since what the window shows is no part of them.
TEST(OnlinePlay, ALongWaitShowsTheHeldFrameWithANoteAndLeavesTheWorldAlone) {
  DataFolder data;
  uint64_t unhindered = 0;
  for (const int32_t holdMs : {0, 300}) {
    SCOPED_TRACE(holdMs);
    Wire wire;
    bool held = false;
    wire.change = [&](int from, LinkEvent& event) {
      Packet packet;
      if (held || holdMs == 0 || from != 1 ||
          ReadPacket(event.data, event.size, &packet) != PacketError::kNone ||
          packet.kind != PacketKind::kInput || packet.input.first + packet.input.count <= 120) {
        return 0;
      }
      held = true;
      return holdMs;
    };
    Side host{kRoleHost, "host.vrp", 240};
    Side joiner{kRoleJoiner, "join.vrp", 240};
    bool noted = false;
    wire.polled = [&](int side) {
      if (side != 0 || host.platform == nullptr) return;
      const std::vector<DrawCall>& draws = host.platform->draws();
      // The frame's copy first, then the note's strip and words.
      for (const DrawCall& call : draws) {
        noted = noted || (call.op == DrawOp::kString && call.text == kPartnerWaitNote &&
                          draws.front().op == DrawOp::kImage && draws.front().x == 0);
      }
    };
    PlayBoth(wire, host, joiner);
    EXPECT_EQ(host.end, OnlineEnd::kFrameLimit);
    EXPECT_EQ(joiner.end, OnlineEnd::kFrameLimit);
    EXPECT_EQ(host.hash, joiner.hash);
    if (holdMs == 0) {
      unhindered = host.hash;
      continue;
    }
    EXPECT_TRUE(noted);
    EXPECT_GE(host.stats.longestWaitMs, holdMs - 50);
    EXPECT_EQ(host.hash, unhindered);
  }
}

}  // namespace

namespace {

// A headless session's status names how it ended, each ending its own number
// (scripts tell a partner who left from one who fell silent), and only a
// session that played to its end or its frame limit gives 0.
TEST(OnlineExit, EachWayASessionEndsHasItsOwnStatus) {
  const struct {
    OnlineEnd end;
    SessionEnd session;
    int status;
  } cases[] = {
      {OnlineEnd::kFrameLimit, SessionEnd::kNone, 0},
      {OnlineEnd::kTitle, SessionEnd::kFinished, 0},
      {OnlineEnd::kNoSession, SessionEnd::kRefused, kExitNoSession},
      {OnlineEnd::kNoSession, SessionEnd::kUnreachable, kExitNoSession},
      {OnlineEnd::kNoSession, SessionEnd::kBusy, kExitNoSession},
      {OnlineEnd::kTitle, SessionEnd::kClosed, kExitPartnerLeft},
      {OnlineEnd::kTitle, SessionEnd::kSilent, kExitPartnerSilent},
      {OnlineEnd::kTitle, SessionEnd::kProtocol, kExitProtocolFault},
      {OnlineEnd::kTitle, SessionEnd::kDesync, kExitWorldsDiffered},
  };
  for (const auto& c : cases) {
    OnlineStats stats;
    stats.end = c.session;
    EXPECT_EQ(OnlineExitStatus(c.end, stats), c.status) << static_cast<int>(c.session);
  }
  const int statuses[] = {kExitNoSession, kExitPartnerLeft, kExitPartnerSilent, kExitProtocolFault,
                          kExitWorldsDiffered};
  for (int a : statuses) {
    EXPECT_NE(a, 0);
    EXPECT_NE(a, 2) << "2 is a bad command line";
    EXPECT_NE(a, 3) << "3 is a replay that differs";
    EXPECT_EQ(std::count(std::begin(statuses), std::end(statuses), a), 1);
  }
}

}  // namespace
