#include "game/menu_session.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "game/main_loop.h"
#include "net/shared_run.h"
#include "platform/datagram_socket.h"
#include "replay/build_identity.h"
#include "world/world.h"

void SetWorldBackToStart(World& world) {
  const RandomState random = world.process.random;
  VisitFields(world.process, [](const char*, auto& value, FieldRole role) {
    if (role == FieldRole::kRules) std::memset(&value, 0, sizeof value);
  });
  std::memset(&world.run, 0, sizeof world.run);
  std::memset(&world.stage, 0, sizeof world.stage);
  world.process.random = random;
  world.recordsReadOnly = false;
}

bool PlayMenuSession(World& world, const MenuSession& session, const LoopOptions& loop,
                     OnlineEnd* end, std::string* error) {
  OnlinePlayOptions online;
  online.role = session.role;
  online.port = session.port;
  online.address = session.host;
  online.code = session.code;
  online.build = BuildIdentity();
  // The keyboard and joypads play; the frame limit and the recorder go on.
  online.loop.maxFrames = loop.maxFrames;
  online.loop.screenshotPath = loop.screenshotPath;
  online.loop.recorder = loop.recorder;
  online.loop.saveIntoFolder = loop.saveIntoFolder;
  online.loop.recordPath = loop.recordPath;
  online.notices = true;
  std::unique_ptr<DatagramSocket> socket = OpenOnlineSocket(online, error);
  if (socket == nullptr) return false;
  // The session's own keep and restore give back what the fresh start read
  // from the configuration file; the player's unsaved changes are these.
  const OwnSettings own = KeepOwnSettings(world);
  SetWorldBackToStart(world);
  OnlineStats stats;
  *end = RunOnlinePlayOn(world, *socket, online, &stats);
  if (stats.frames > 0) std::fprintf(stderr, "velmora: %s\n", DescribeOnlineStats(stats).c_str());
  RestoreOwnSettings(world, own);
  return true;
}
