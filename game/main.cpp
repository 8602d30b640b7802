// Program entry: the play folder, the full-screen question, the platform, the
// world, the loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "front/keys_file.h"
#include "game/command_line.h"
#include "game/dump.h"
#include "game/input_script.h"
#include "game/main_loop.h"
#include "game/online_play.h"
#include "front/menu_text.h"
#include "front/options_file.h"
#include "platform/file_open.h"
#include "platform/headless/headless_platform.h"
#include "platform/play_folder.h"
#include "platform/system_language.h"
#include "platform/player_files.h"
#include "platform/sdl/sdl_platform.h"
#include "replay/build_identity.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_folder.h"
#include "world/random.h"
#include "world/world.h"

namespace {

// Exit statuses besides 0: a bad command line or a bad replay file; a replay
// whose world differs from its recording; online play's (game/online_play.h).
constexpr int kExitBadInput = 2;
constexpr int kExitReplayDiffers = 3;

// The replay named on the command line, or nothing with its fault on one line.
std::optional<Replay> LoadReplay(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  Replay replay;
  if (!ReadWholeFile(path, kReplayMaxBytes, &bytes, &error) ||
      !ParseReplay(bytes.data(), bytes.size(), &replay, &error)) {
    std::fprintf(stderr, "velmora: replay %s: %s\n", path.c_str(), error.c_str());
    return std::nullopt;
  }
  if (replay.build != BuildIdentity()) {
    std::fprintf(stderr,
                 "velmora: warning: replay %s was recorded by %s, this is %s; playing it anyway\n",
                 path.c_str(), replay.build.c_str(), BuildIdentity());
  }
  return replay;
}

void SeedWorld(World& world, const LaunchOptions& options) {
  uint64_t seed = options.seeded
                      ? options.seed
                      : static_cast<uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
  SeedRandom(world, seed);
  ProcessState& process = world.process;
  if (LaunchRun(options, &process.launchPlayerCount, &process.launchStageIndex,
                &process.practice)) {
    process.launchPending = 1;
  }
}

// A session from the command line. After a session that ended before the frame
// limit, the game goes on locally from the title (a headless game without a
// frame limit ends there, as does one whose session never started); headless,
// the status says how the session ended.
void PlayOnline(World& world, const LaunchOptions& options, const LoopOptions& loop, LoopEnd* end,
                bool* goOn, int* status) {
  OnlinePlayOptions online;
  online.role = options.host ? kRoleHost : kRoleJoiner;
  online.port = options.host ? options.hostPort : options.joinPort;
  online.address = options.joinHost;
  if (options.hasCode) online.code = options.code;
  int32_t players = 0, stage = 0;
  PracticeKind practice = kPracticeNone;
  LaunchRun(options, &players, &stage, &practice);
  online.run.stage = static_cast<uint8_t>(stage);
  online.run.practice = static_cast<uint8_t>(practice);
  online.build = BuildIdentity();
  online.loop = loop;
  online.notices = !options.headless;
  OnlineStats stats;
  const OnlineEnd played = RunOnlinePlay(world, online, &stats);
  if (stats.frames > 0) {
    std::fprintf(stderr, "velmora: %s\n", DescribeOnlineStats(stats).c_str());
  }
  *end = played == OnlineEnd::kClosed ? LoopEnd::kClosed
         : played == OnlineEnd::kQuit ? LoopEnd::kQuit
                                      : LoopEnd::kFrameLimit;
  const bool title = played == OnlineEnd::kTitle || played == OnlineEnd::kNoSession;
  if (options.headless) *status = OnlineExitStatus(played, stats);
  const bool neverStarted = played == OnlineEnd::kNoSession;
  *goOn = title && (!options.headless || (options.frames >= 0 && !neverStarted));
}

// Files named on the command line stay where they were named, whichever folder
// the game then plays in.
void EnterPlayFolderKeepingPaths(const char* argv0, LaunchOptions& options) {
  std::string note, error;
  if (!EnterPlayFolder(argv0, BuildIdentity(),
                       {&options.script, &options.dump, &options.screenshot, &options.hashes,
                        &options.record, &options.replay},
                       &note, &error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
  } else if (!note.empty()) {
    std::fprintf(stderr, "velmora: %s\n", note.c_str());
  }
}

// The headless backend, or the window (asking about full screen unless told).
// The command line's drawing path, or the one the options screen saved.
std::unique_ptr<Platform> OpenPlatform(const LaunchOptions& options, DrawingChoice saved,
                                       Language language) {
  if (options.headless) {
    HeadlessPlatform::Options headless;
    headless.raster = !options.screenshot.empty();
    if (options.verbose) {
      std::fputs(headless.raster ? "velmora: headless; the saved frame is drawn on the CPU\n"
                                 : "velmora: headless; no frame is drawn\n",
                 stderr);
    }
    return std::make_unique<HeadlessPlatform>(headless);
  }
  WindowRequest window;
  window.scale = options.scale;
  if (saved == DrawingChoice::kCpu) window.renderer = RendererChoice::kCpu;
  if (saved == DrawingChoice::kGpu) window.renderer = RendererChoice::kGpu;
  if (options.renderer == "cpu") window.renderer = RendererChoice::kCpu;
  if (options.renderer == "gpu") window.renderer = RendererChoice::kGpu;
  window.verbose = options.verbose;
  window.settingsPath = "dat/config/window.cfg";
  window.fullscreen = options.screen == LaunchOptions::Screen::kFullscreen;
  if (options.screen == LaunchOptions::Screen::kAsk) {
    // Enter gives the answer the player chose last time (F11 or Alt+Enter included).
    AnswerWords words;
    words.yes = SayIn(language, MenuText::kYes);
    words.no = SayIn(language, MenuText::kNo);
    window.fullscreen = AskStartupQuestion(SayIn(language, MenuText::kStartupQuestion),
                                           SayIn(language, MenuText::kStartupCaption),
                                           RememberedFullscreen(window.settingsPath),
                                           words) == MessageBoxAnswer::kYes;
  }
  return CreateSdlPlatform(window, SayIn(language, MenuText::kWindowTitle));
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), UsageText());
    return kExitBadInput;
  }
  if (options.help || options.version) {
    std::fputs(options.help ? UsageText() : VersionText(), stdout);
    return 0;
  }
  EnterPlayFolderKeepingPaths(argv[0], options);

  InputScript script;
  if (!options.script.empty() && !script.Load(options.script.c_str(), &error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return kExitBadInput;
  }
  std::FILE* hashLog = nullptr;
  if (!options.hashes.empty() && (hashLog = OpenFile(options.hashes.c_str(), "w")) == nullptr) {
    std::fprintf(stderr, "velmora: cannot write the hash list %s\n", options.hashes.c_str());
    return kExitBadInput;
  }
  std::unique_ptr<ReplayPlayback> playback;
  if (!options.replay.empty()) {
    std::optional<Replay> replay = LoadReplay(options.replay);
    if (!replay) return kExitBadInput;
    playback = std::make_unique<ReplayPlayback>(std::move(*replay), options.replay);
  }

  // The language: --language, else the options screen's choice, else the system's.
  const SavedOptions saved = LoadSavedOptions(kOptionsFilePath);
  const Language language = StartLanguage(options, saved.language, SystemLanguageTag());
  std::unique_ptr<Platform> platform = OpenPlatform(options, saved.drawing, language);
  if (platform == nullptr) return -1;
  WorldPtr world = MakeWorld(platform.get());
  ApplySavedOptions(world->presentation, saved);
  world->presentation.language = language;
  SeedWorld(*world, options);
  // The players' keyboard keys; a headless run reads no keyboard.
  if (!options.headless) {
    world->presentation.keys = world->presentation.keysEdit = LoadKeysFile(kKeysFilePath);
  }
  if (playback != nullptr) playback->Prepare(*world);
  ReplayRecorder recorder;

  LoopOptions loop;
  loop.maxFrames = options.frames;
  loop.script = options.script.empty() ? nullptr : &script;
  loop.screenshotPath = options.screenshot.empty() ? nullptr : options.screenshot.c_str();
  loop.recorder = &recorder;
  loop.saveIntoFolder = SavesIntoReplayFolder(options);
  loop.recordPath = options.record.empty() ? nullptr : options.record.c_str();
  loop.playback = playback.get();
  loop.playbackControls = !options.headless;
  loop.leaveAfterPlayback = !options.headless;
  loop.dumpAt = options.dumpAt;
  loop.dumpPath = options.dump.c_str();
  loop.hashLog = hashLog;
  LoopEnd end = LoopEnd::kFrameLimit;
  bool local = true;
  int status = 0;
  if (options.host || !options.joinHost.empty()) {
    PlayOnline(*world, options, loop, &end, &local, &status);
    // After a session the keyboard and joypads are the players' own again.
    loop.script = nullptr;
  }
  if (local) end = RunMainLoop(*world, loop);
  if (hashLog != nullptr && std::fclose(hashLog) != 0) {
    std::fprintf(stderr, "velmora: cannot write the hash list %s\n", options.hashes.c_str());
  }
  if (playback != nullptr) {
    playback->Report();
    if (playback->mismatchFrame() >= 0) status = kExitReplayDiffers;
  }

  // A run still going when the process ends is recorded up to here.
  recorder.EndNow(*world, end == LoopEnd::kClosed ? ReplayEnding::kClosed : ReplayEnding::kStopped);
  if (recorder.finished()) SaveFinishedReplay(recorder, loop.saveIntoFolder, loop.recordPath);
  if (!options.dump.empty() && options.dumpAt < 0 && !WriteDump(*world, options.dump.c_str())) {
    std::fprintf(stderr, "velmora: cannot write the dump %s\n", options.dump.c_str());
  }
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
  world.reset();
  platform.reset();
  return status;
}
