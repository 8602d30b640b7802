// A session's frames pass through the same seam as local play: the two
// players' inputs become the keys and joypads of a two-player run at one
// keyboard and are recorded and stepped by StepGivenFrame, so each side saves
// the session as the replay of a local two-player run.
#include "game/online_play.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "front/records.h"
#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/online_screens.h"
#include "game/pacing.h"
#include "game/scene.h"
#include "input/key_bindings.h"
#include "net/code_key.h"
#include "net/data_checksum.h"
#include "net/sealed_link.h"
#include "net/session.h"
#include "net/time_sync.h"
#include "platform/datagram_socket.h"
#include "platform/platform.h"
#include "replay/input_stream.h"
#include "replay/recorder.h"
#include "replay/replay_folder.h"
#include "world/hash.h"
#include "world/world.h"

namespace {

struct Play {
  World& world;
  Session& session;
  PartnerLink& link;
  const OnlinePlayOptions& options;
  OnlineStats& stats;
  OwnSettings own;
  int32_t firstFrame = 0;
  // Real-time pacing: when the next frame is due, on the link's wrapping clock,
  // and the fraction of a millisecond that time leaves out.
  bool paced = false;
  uint32_t dueMs = 0;
  double dueFraction = 0;
  PartnerWait wait{};    // how the frame just played came by its inputs
  HeldFrame held{};      // the screen during a wait
};

// One frame as the main loop plays it, recorded as one of a local two-player
// run; false when the screen fails or the game quits.
bool PlayFrame(World& world, const LoopOptions& loop, const uint8_t keys[256],
               const int32_t pads[2]) {
  Platform& platform = *world.platform;
  if (!platform.ClearScreen()) return false;
  if (!StepGivenFrame(world, loop, MakeFrameInput(keys, pads))) return false;
  platform.Flip();
  return true;
}

WireInput LocalInput(World& world, const InputScript* script, int64_t frame) {
  uint8_t keys[256];
  int32_t pads[2];
  if (script != nullptr) {
    script->StateAt(frame, keys, pads);
  } else {
    world.platform->ReadKeyboard(keys);
    TranslateKeys(world.presentation.keys, keys);   // each side's own keys
    pads[0] = world.platform->ReadJoypad(1);
  }
  return MakeWireInput(keys, pads[0]);
}

// The session is over: the run's replay is saved as far as it went (for a
// desync, the record of where the two games parted), the player's own settings
// come back and the game goes to the title, as the pause menu's choice does.
OnlineEnd LeaveToTitle(Play& play) {
  World& world = play.world;
  ReplayRecorder* recorder = play.options.loop.recorder;
  if (recorder != nullptr && recorder->recording()) {
    recorder->EndNow(world, ReplayEnding::kStopped);
    SaveFinishedReplay(*recorder, play.options.loop.saveIntoFolder,
                       play.options.loop.recordPath);
  }
  RestoreOwnSettings(world, play.own);
  ProcessState& p = world.process;
  p.launchPending = 0;
  if (p.sceneState != kSceneTitle) p.sceneState = kSceneRestart;
  return OnlineEnd::kTitle;
}

// The first frame loads the game's assets and settings before any partner is
// there; its input is empty, as the lockstep's first frames are on both sides.
bool PlayLoadingFrame(World& world, const LoopOptions& loop) {
  uint8_t keys[256] = {};
  int32_t pads[2] = {};
  if (!PlayFrame(world, loop, keys, pads)) return false;
  // The run's set-up reads the records again; the hello needs them now.
  ReadUnlockRecord(world);
  ReadEndingsRecord(world);
  return true;
}

// Passes until the due frame's inputs are known, the window still answering;
// false when the session ended or the window closed (*closed).
bool WaitForInputs(Play& play, bool* closed) {
  Session& session = play.session;
  const uint32_t start = play.link.NowMs();
  bool waited = false;
  play.held.holding = false;
  for (;;) {
    session.Pump(0);
    if (session.phase() != SessionPhase::kPlaying) return false;
    const int64_t frame = int64_t{session.lockstep().frame} + session.delay();
    session.OfferLocal(LocalInput(play.world, play.options.loop.script, frame));
    if (session.CanAdvance()) break;
    if (!waited) play.held.shownMs = start;
    waited = true;
    if (!play.world.platform->ProcessMessages()) {
      *closed = true;
      return false;
    }
    ShowWhileWaiting(play.world, play.link, play.held,
                     static_cast<int32_t>(ElapsedMs(play.link.NowMs(), start)));
    session.Pump(1);
  }
  play.wait.waited = waited;
  play.wait.ms = waited ? static_cast<int32_t>(ElapsedMs(play.link.NowMs(), start)) : 0;
  if (waited) CountWait(play.stats, play.wait.ms);
  return true;
}

// Waits for the partner's last word (our last inputs acknowledged, or a close).
void FinishSession(Play& play) {
  play.session.Finish();
  while (play.session.phase() != SessionPhase::kEnded) play.session.Pump(5);
}

void Pace(Play& play) {
  const int32_t hold = HoldBackMs(play.wait, play.session.delay(), play.session.roundTripMs());
  if (!play.options.realTime) {
    play.world.process.pacing.cycleStartTime += hold;
    // Both sides keep one rhythm: a session runs at full speed whatever either chose.
    WaitForNextFrame(play.world, kFullSpeedPercent);
    return;
  }
  // A frame more than 100 ms late starts the rhythm afresh rather than racing to catch up.
  const uint32_t now = play.link.NowMs();
  if (!play.paced || static_cast<int32_t>(now - play.dueMs) > 100) {
    play.paced = true;
    play.dueMs = now;
    play.dueFraction = 0;
  }
  play.dueFraction += kFrameMs + hold;
  const uint32_t whole = static_cast<uint32_t>(play.dueFraction);
  play.dueMs += whole;
  play.dueFraction -= whole;
  for (int32_t left = static_cast<int32_t>(play.dueMs - play.link.NowMs()); left > 0;
       left = static_cast<int32_t>(play.dueMs - play.link.NowMs())) {
    play.session.Pump(left);
  }
}

void SaveScreenshot(Play& play) {
  const char* path = play.options.loop.screenshotPath;
  if (path != nullptr && !play.world.platform->SaveScreenshot(path)) {
    std::fprintf(stderr, "velmora: cannot save the screenshot %s\n", path);
  }
}

// After a frame: the records both reached once the run has read its own, the
// hash, and whether the session ends here.
bool AfterFrame(Play& play, OnlineEnd* end) {
  World& world = play.world;
  const Session& session = play.session;
  ++play.stats.frames;
  if (world.process.frame == play.firstFrame + 1) {
    const bool host = play.options.role == kRoleHost;
    ApplySharedRecords(world, host ? session.own() : session.partner(),
                       host ? session.partner() : session.own());
  }
  if (play.session.HashDue()) play.session.AfterFrame(HashWorld(world));
  const int64_t maxFrames = play.options.loop.maxFrames;
  const bool last = maxFrames >= 0 && world.process.frame >= maxFrames;
  // The hash list as a local run writes it, so that two sides' lists compare.
  std::FILE* hashLog = play.options.loop.hashLog;
  if (hashLog != nullptr && (last || world.process.frame % kHashLogEvery == 0)) {
    std::fprintf(hashLog, "%" PRId64 " %016" PRIx64 "\n", world.process.frame, HashWorld(world));
  }
  if (last) {
    SaveScreenshot(play);
    FinishSession(play);
    *end = OnlineEnd::kFrameLimit;
    return false;
  }
  if (world.process.sceneState == kSceneTitle) {
    std::fprintf(stderr, "velmora: online: the run is over; back to the title\n");
    FinishSession(play);
    *end = LeaveToTitle(play);
    return false;
  }
  return true;
}

// The joiner starts when the start reaches it, half a round trip after the host
// sent it; the host waits that long too, so that neither begins that much
// ahead and waits for the other's first inputs. The window keeps answering.
bool WaitForPartnersStart(Play& play) {
  const uint32_t start = play.link.NowMs();
  const uint32_t hold = static_cast<uint32_t>(play.session.roundTripMs() / 2);
  for (uint32_t gone = 0; gone < hold; gone = ElapsedMs(play.link.NowMs(), start)) {
    if (!play.world.platform->ProcessMessages()) return false;
    play.session.Pump(static_cast<int32_t>(std::min<uint32_t>(hold - gone, 5)));
  }
  return true;
}

OnlineEnd PlayLockstep(Play& play) {
  World& world = play.world;
  Session& session = play.session;
  const Hello& joiner = play.options.role == kRoleJoiner ? session.own() : session.partner();
  for (;;) {
    bool closed = !world.platform->ProcessMessages();
    if (closed || !WaitForInputs(play, &closed)) {
      session.Cancel();
      if (closed) return OnlineEnd::kClosed;
      ShowEndNotice(world, session, play.options);
      return LeaveToTitle(play);
    }
    WireInput bySlot[2];
    session.Advance(bySlot);
    uint8_t keys[256];
    int32_t pads[2];
    ExpandWireInputs(bySlot, joiner, keys, pads);
    if (!PlayFrame(world, play.options.loop, keys, pads)) {
      session.Cancel();
      return world.process.quitRequested ? OnlineEnd::kQuit : OnlineEnd::kClosed;
    }
    OnlineEnd end = OnlineEnd::kTitle;
    if (!AfterFrame(play, &end)) return end;
    Pace(play);
  }
}

}  // namespace

OnlineEnd RunOnlinePlayOver(World& world, PartnerLink& link, const OnlinePlayOptions& options,
                            OnlineStats* stats) {
  if (!PlayLoadingFrame(world, options.loop)) return OnlineEnd::kClosed;
  TouchWorldPages(world);
  Hello own = MakeHello(world, options.role, options.run);
  own.buildLength = static_cast<uint8_t>(std::min(options.build.size(), kMaxBuildBytes));
  std::copy_n(options.build.data(), own.buildLength, own.build);
  own.dataChecksum = GameDataChecksum();
  Session session(link, options.role, own, static_cast<int32_t>(world.process.frame));
  Play play{world,
            session,
            link,
            options,
            *stats,
            KeepOwnSettings(world),
            static_cast<int32_t>(world.process.frame)};
  if (!ShowConnecting(world, session, options)) return OnlineEnd::kClosed;
  if (session.phase() == SessionPhase::kEnded) {
    stats->end = session.end();
    stats->endMessage = session.message();
    if (session.end() == SessionEnd::kCancelled) return LeaveToTitle(play);
    ShowEndNotice(world, session, options);
    LeaveToTitle(play);
    return OnlineEnd::kNoSession;
  }
  const bool host = options.role == kRoleHost;
  ApplySharedStart(world, host ? session.own() : session.partner(),
                   host ? session.partner() : session.own());
  // The pacing starts afresh: the time spent connecting is no frame's lateness
  // to catch up on.
  world.process.pacing = FramePacing{};
  std::fprintf(stderr, "velmora: online: player %d, round trip %d ms, input delay %d frames\n",
               options.role == kRoleHost ? 1 : 2, session.roundTripMs(), session.delay());
  if (options.role == kRoleHost && !WaitForPartnersStart(play)) {
    session.Cancel();
    return OnlineEnd::kClosed;
  }
  const OnlineEnd end = PlayLockstep(play);
  stats->delay = session.delay();
  stats->roundTripMs = session.roundTripMs();
  stats->refusedPackets = session.refusedPackets();
  stats->end = session.end();
  stats->endMessage = session.message();
  return end;
}

std::unique_ptr<DatagramSocket> OpenOnlineSocket(const OnlinePlayOptions& options,
                                                 std::string* error) {
  const bool host = options.role == kRoleHost;
  return OpenDatagramSocket(host ? static_cast<uint16_t>(options.port) : 0, "", error);
}

OnlineEnd RunOnlinePlayOn(World& world, DatagramSocket& socket, const OnlinePlayOptions& asked,
                          OnlineStats* stats) {
  OnlinePlayOptions options = asked;
  const bool host = options.role == kRoleHost;
  if (host && options.code == JoinCode{} && !NewJoinCode(&options.code)) {
    stats->endMessage = "the system gives no random bytes for a join code";
    std::fprintf(stderr, "velmora: online: %s\n", stats->endMessage.c_str());
    return OnlineEnd::kNoSession;
  }
  // At once, before any waiting: the log has it, and a script reads its own
  // line on standard output to hand it on.
  if (host) {
    const std::string code = FormatJoinCode(options.code);
    std::fprintf(stderr, "velmora: online: join code: %s\n", code.c_str());
    std::fprintf(stdout, "join code: %s\n", code.c_str());
    std::fflush(stdout);
  }
  const LinkLog log = [](const std::string& line) {
    std::fprintf(stderr, "velmora: online: %s\n", line.c_str());
  };
  std::unique_ptr<SealedLink> link =
      host ? SealedLink::Host(socket, DeriveCodeKeyLater(options.code), log)
           : SealedLink::Join(socket,
                              LookUpAddress(options.address, static_cast<uint16_t>(options.port)),
                              DeriveCodeKeyLater(options.code), log);
  const OnlineEnd end = RunOnlinePlayOver(world, *link, options, stats);
  stats->droppedDatagrams = link->dropped();
  return end;
}

OnlineEnd RunOnlinePlay(World& world, const OnlinePlayOptions& options, OnlineStats* stats) {
  std::string error;
  std::unique_ptr<DatagramSocket> socket = OpenOnlineSocket(options, &error);
  if (socket == nullptr) {
    stats->endMessage = error;
    std::fprintf(stderr, "velmora: online: %s\n", error.c_str());
    return OnlineEnd::kNoSession;
  }
  return RunOnlinePlayOn(world, *socket, options, stats);
}

int OnlineExitStatus(OnlineEnd end, const OnlineStats& stats) {
  if (end == OnlineEnd::kNoSession) return kExitNoSession;
  switch (stats.end) {
    case SessionEnd::kClosed:
      return kExitPartnerLeft;
    case SessionEnd::kSilent:
      return kExitPartnerSilent;
    case SessionEnd::kProtocol:
      return kExitProtocolFault;
    case SessionEnd::kDesync:
      return kExitWorldsDiffered;
    default:
      return 0;
  }
}
