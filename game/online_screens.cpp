// The loops draw through the front's connection screen; the frame held during a
// wait is the platform's, taken from what it last drew, so the world is not
// touched while the partner is late.
#include "game/online_screens.h"

#include <cstdio>

#include "front/connection_screen.h"
#include "game/online_play.h"
#include "input/key_bindings.h"
#include "world/world.h"
#include "net/end_notice.h"
#include "net/partner_link.h"
#include "net/session.h"
#include "net/time_sync.h"
#include "platform/datagram_socket.h"
#include "platform/keycodes.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

// The longest an end notice stays up. ElapsedMs compares it against the wrapping platform clock.
constexpr uint32_t kNoticeMs = 8000;
// A wait for the partner longer than this (four frames) is noted on the screen.
constexpr int32_t kWaitNoteMs = 67;

// Reads the whole 256-entry keyboard state on each call, so key must be below 256. Any nonzero
// entry counts as pressed.
bool KeyPressed(World& world, int key) {
  uint8_t keys[256];
  world.platform->ReadKeyboard(keys);
  return keys[key] != 0;
}

// Maps the session's phase to the screen's step. A joiner still waiting is shown as connecting
// rather than waiting, and an ended session whose delay is still zero is shown as never started.
// The view borrows the strings of options and code, so it is only good while they live.
ConnectionView ViewOf(const Session& s, const OnlinePlayOptions& options,
                      const std::string& code, const char* notice) {
  ConnectionView view;
  view.port = options.port;
  view.address = options.address.c_str();
  if (options.role == kRoleHost) view.code = code.c_str();
  switch (s.phase()) {
    case SessionPhase::kWaiting:
      view.step = options.role == kRoleHost ? ConnectionStep::kWaiting : ConnectionStep::kConnecting;
      break;
    case SessionPhase::kHandshake:
    case SessionPhase::kMeasuring:
      view.step = ConnectionStep::kMeasuring;
      break;
    case SessionPhase::kPlaying:
    case SessionPhase::kFinishing:
      view.step = ConnectionStep::kStarting;
      break;
    case SessionPhase::kEnded:
      view.step = s.delay() > 0 ? ConnectionStep::kEnded : ConnectionStep::kNotStarted;
      break;
  }
  // The round trip and delay appear only once play has begun and a delay is set.
  if (s.phase() >= SessionPhase::kPlaying && s.delay() > 0) {
    view.roundTripMs = s.roundTripMs();
    view.delay = s.delay();
  }
  view.notice = notice;
  return view;
}

}  // namespace

// The platform's clock as the wrapping one it is.
uint32_t PlatformMs(Platform& platform) { return static_cast<uint32_t>(platform.NowMs()); }

// Each pass pumps the session with 16, reads Escape, then draws. The loop leaves only when the
// phase reaches kPlaying or kEnded, so an Escape is seen through the session's own phase. If the
// window fails, the session is cancelled before returning false.
bool ShowConnecting(World& world, Session& session, const OnlinePlayOptions& options) {
  Platform& platform = *world.platform;
  const std::string code = FormatJoinCode(options.code);
  while (session.phase() != SessionPhase::kPlaying && session.phase() != SessionPhase::kEnded) {
    if (!platform.ProcessMessages() || !platform.ClearScreen()) {
      session.Cancel();
      return false;
    }
    session.Pump(16);
    if (KeyPressed(world, kKeyEscape)) session.Cancel();
    DrawConnectionScreen(world, ViewOf(session, options, code, ""));
    platform.Flip();
  }
  return true;
}

// Only a window shows the notice.
void ShowEndNotice(World& world, const Session& session, const OnlinePlayOptions& options) {
  // The line on standard error is written whether or not notices are shown, so a headless game
  // still says why it ended.
  const SessionEnd end = session.end();
  if (end == SessionEnd::kUnreachable) {
    // A host that does not know our code is silent too.
    std::fprintf(stderr, "velmora: online: %s (%s, port %d); is the join code right?\n",
                 session.message().c_str(), options.address.c_str(), options.port);
  } else if (end == SessionEnd::kNotFound) {
    std::fprintf(stderr, "velmora: online: %s (%s, port %d)\n", session.message().c_str(),
                 options.address.c_str(), options.port);
  } else {
    std::fprintf(stderr, "velmora: online: %s\n", session.message().c_str());
  }
  if (!options.notices) return;
  const std::string notice =
      EndNotice(end, session.refuseReason(), session.lockstep().desyncFrame,
                world.presentation.language);
  Platform& platform = *world.platform;
  const std::string code = FormatJoinCode(options.code);
  const uint32_t start = PlatformMs(platform);
  // Stops when the window stops answering or kNoticeMs has passed, whichever comes first.
  while (platform.ProcessMessages() && ElapsedMs(PlatformMs(platform), start) < kNoticeMs) {
    if (!platform.ClearScreen()) return;
    DrawConnectionScreen(world, ViewOf(session, options, code, notice.c_str()));
    platform.Flip();
    // Keys are ignored for the first 500 ms, so a shot still held from play does not dismiss the
    // notice at once.
    if (ElapsedMs(PlatformMs(platform), start) > 500 &&
        (KeyPressed(world, PressedKeyFor(world.presentation.keys, kFirstPlayer, kActionShot)) ||
         KeyPressed(world, kKeyEscape))) {
      return;
    }
    platform.SleepMs(16);
  }
}

// Presents at most once per kFrameMs on the link's clock. Waits shorter than kWaitNoteMs only flip
// again. A longer wait captures the screen once, while holding is false, then redraws that copy
// with the note over it on every pass. The caller clears holding between waits.
void ShowWhileWaiting(World& world, PartnerLink& link, HeldFrame& held, int32_t waitedMs) {
  Platform& platform = *world.platform;
  const uint32_t now = link.NowMs();
  if (ElapsedMs(now, held.shownMs) < kFrameMs) return;
  held.shownMs = now;
  if (waitedMs < kWaitNoteMs) {
    platform.Flip();
    return;
  }
  if (!held.holding) {
    held.image = platform.CaptureScreen(held.image);
    held.holding = true;
  }
  // shownMs is already updated, so a failed clear skips a whole frame before the next try.
  if (!platform.ClearScreen()) return;
  // White brightness and no blending draw the captured copy unchanged.
  platform.SetDrawBright(255, 255, 255);
  platform.SetDrawBlendMode(kBlendNone, 255);
  platform.DrawImage(0, 0, held.image, false);
  DrawPartnerWaitNote(world);
  platform.Flip();
}
