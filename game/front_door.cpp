/*
 * Runs the second page of the main menu and the screens it leads to: online, replays, practice and
 * options. WatchMainMenu opens the door after a world step, and while door.open holds,
 * UpdateFrontDoor reads input once per pass and hands it to the updater for door.screen. The step
 * that updater returns decides whether to switch screens, write a settings file, or play a session
 * or replay through FrontDoor's function pointers. Each screen's state lives in FrontDoor and is
 * reset when that screen opens. DrawFrontDoor draws whichever screen door.screen names.
 */
#include "game/front_door.h"

#include <cstdio>

#include "game/command_line.h"
#include "game/host_addresses.h"
#include "game/join_fields.h"
#include "input/config.h"
#include "platform/platform.h"
#include "platform/player_files.h"
#include "replay/replay_list.h"
#include "world/world.h"

// These asserts tie constants from separate modules together, so the build fails if one side
// changes without the other.
static_assert(kDefaultOnlinePort == kOnlinePort);
static_assert(kCodeFieldLimit == kJoinCodeSymbols + 1);
static_assert(kNameFieldLimit == kReplayNameLimit);
static_assert(static_cast<int>(ReplayEnding::kEndingCount) == 5,
              "the replays screen names five endings");

namespace {

// Fills keys with the 256 keyboard states, then joypads 1 and 2 into the first and second player's
// slots.
void ReadInput(World& world, uint8_t keys[256], int32_t pads[2]) {
  Platform& platform = *world.platform;
  platform.ReadKeyboard(keys);
  pads[kFirstPlayer] = platform.ReadJoypad(1);
  pads[kSecondPlayer] = platform.ReadJoypad(2);
}

// The right press as the menu's own presses are read: a hold counter of either
// slot, through its button map, that reads 1.
bool RightPressed(const World& world) {
  const ProcessState& p = world.process;
  for (int slot = 0; slot < kPadSlots; ++slot) {
    const int32_t counter = p.buttonMap[slot][kActionRight];
    // Casting to unsigned catches two cases in one test: a negative mapping such as -1 becomes a
    // huge value, and a mapping past the end is too large. Either way that slot is skipped instead
    // of read outside padState.
    if (static_cast<uint32_t>(counter) >= static_cast<uint32_t>(kPadCounters)) continue;
    // A counter of 1 is the first frame of a hold, so holding right opens the page once and does
    // not open it again on later frames.
    if (p.padState[slot][counter] == 1) return true;
  }
  return false;
}

// The online screens open on the choice, with the fields as last remembered.
void OpenOnline(FrontDoor& door) {
  door.screen = DoorScreen::kOnline;
  // The menu is reset before the fields are filled, so nothing typed on an earlier visit survives
  // except what the settings file remembers.
  door.online = OnlineMenu{};
  OnlineSettings settings;
  std::string error;
  if (!ReadOnlineSettings(door.settingsPath.c_str(), &settings, &error)) {
    // A missing file is the normal first run and is not reported. Any other error is reported, and
    // in both cases the defaults are used.
    if (error != "no such file") {
      std::fprintf(stderr, "velmora: %s: %s; the online screens start empty\n",
                   door.settingsPath.c_str(), error.c_str());
    }
    settings = OnlineSettings{};
  }
  // Kept whole so Host can take its port and Join can write it back with only the address and code
  // changed.
  door.settings = settings;
  door.online.address.text = settings.address;
  door.online.code.text = settings.code;
}

void OpenOptions(FrontDoor& door) {
  door.screen = DoorScreen::kOptions;
  door.options = OptionsScreen{};
  // Only the drawing choice comes from the file here. SaveOptions takes language, speed and boss
  // bar from world.presentation each time it saves.
  door.saved = LoadSavedOptions(door.optionsPath.c_str());
  door.options.drawing = door.saved.drawing;
}

// What changed is saved at once: the choices into options.cfg, the levels into
// config.cfg in its own format (as the key-configuration screen's save does).
void SaveOptions(World& world, FrontDoor& door, OptionsStep step) {
  // A level change writes only config.cfg and leaves options.cfg as it is.
  if (step == OptionsStep::kSaveLevels) {
    WriteConfig(world);
    return;
  }
  const Presentation& shown = world.presentation;
  SavedOptions& saved = door.saved;
  // Language is copied only while the cursor is on its row, whereas speed, boss bar and drawing
  // are copied on every save.
  if (door.options.cursor == kOptionRowLanguage) saved.language = shown.language;
  saved.speedPercent = shown.gameSpeedPercent;
  saved.bossBar = shown.bossHealthBar;
  saved.drawing = door.options.drawing;
  // A write failure is only reported, and the screen stays usable with its in-memory values.
  if (!WriteOptionsFile(door.optionsPath.c_str(), saved)) {
    std::fprintf(stderr, "velmora: cannot write %s\n", door.optionsPath.c_str());
  }
}

// The run the command line's practice options start, from a fresh start.
void StartPractice(World& world, const PracticeScreen& screen) {
  LaunchOptions asked;
  asked.practice = true;
  asked.boss = screen.boss;
  asked.extra = screen.extra;
  asked.players = screen.players;
  int32_t players = 0, stage = 0;
  PracticeKind practice = kPracticeNone;
  // LaunchRun turns the screen's choices into a player count, a stage and a practice kind, exactly
  // as it does for the command line's options.
  LaunchRun(asked, &players, &stage, &practice);
  // The launch fields are written after the reset, so they are the last values set before the
  // world steps this pass.
  SetWorldBackToStart(world);
  ProcessState& p = world.process;
  p.launchPending = 1;
  p.launchPlayerCount = players;
  p.launchStageIndex = stage;
  p.practice = practice;
}

void PrepareHost(FrontDoor& door) {
  door.host = HostView{};
  door.host.port = door.settings.port;
  door.host.addresses = door.listAddresses(door.settings.port);
  // If no random bytes are available, host.code stays empty. Host then refuses to start and shows
  // kHostNoCode instead of hosting without a code.
  if (NewJoinCode(&door.hostCode)) {
    door.host.code = FormatJoinCode(door.hostCode);
  } else {
    std::fprintf(stderr, "velmora: online: the system gives no random bytes for a join code\n");
  }
}

DoorEnd Play(World& world, FrontDoor& door, const MenuSession& session, const LoopOptions& loop,
             MenuText cannot) {
  OnlineEnd end = OnlineEnd::kTitle;
  std::string error;
  // On failure the door stays open on the online screen with the caller's message, so the host and
  // join paths each show their own text.
  if (!door.playSession(world, session, loop, &end, &error)) {
    std::fprintf(stderr, "velmora: online: %s\n", error.c_str());
    door.online.problem = cannot;
    return DoorEnd::kOpen;
  }
  // The screen goes back to the page, so the next opening starts there rather than on the online
  // screen.
  door.open = false;
  door.screen = DoorScreen::kPage;
  switch (end) {
    case OnlineEnd::kClosed:
      return DoorEnd::kClosed;
    case OnlineEnd::kQuit:
      return DoorEnd::kQuit;
    case OnlineEnd::kFrameLimit:
      return DoorEnd::kFrameLimit;
    // A session that returns to the title, or never formed, simply shuts the door.
    case OnlineEnd::kTitle:
    case OnlineEnd::kNoSession:
      break;
  }
  return DoorEnd::kShut;
}

DoorEnd Host(World& world, FrontDoor& door, const LoopOptions& loop) {
  if (door.host.code.empty()) {
    door.online.problem = MenuText::kHostNoCode;
    return DoorEnd::kOpen;
  }
  MenuSession session;
  session.role = kRoleHost;
  session.port = door.settings.port;
  session.code = door.hostCode;
  return Play(world, door, session, loop, MenuText::kHostCannotOpen);
}

// The fields are remembered once they read, whether or not a host answers.
DoorEnd Join(World& world, FrontDoor& door, const LoopOptions& loop) {
  OnlineMenu& menu = door.online;
  JoinFields fields;
  MenuText why = MenuText::kNone;
  int field = 0;
  // kOnlinePort is the port used when the address gives none. On failure, field tells the menu
  // which field to point at.
  if (!ReadJoinFields(menu.address.text, menu.code.text, kOnlinePort, &fields, &why, &field)) {
    menu.problem = why;
    menu.field = field;
    return DoorEnd::kOpen;
  }
  door.settings.address = menu.address.text;
  door.settings.code = menu.code.text;
  // A failed write is only reported, and the connection is still attempted.
  if (!WriteOnlineSettings(door.settingsPath.c_str(), door.settings)) {
    std::fprintf(stderr, "velmora: cannot write %s\n", door.settingsPath.c_str());
  }
  MenuSession session;
  session.role = kRoleJoiner;
  session.port = fields.port;
  session.host = fields.host;
  session.code = fields.code;
  return Play(world, door, session, loop, MenuText::kJoinCannotStart);
}

// The folder's replays as the screen shows them; what cannot be read is named
// on standard error too, with its reason.
std::vector<ReplayRow> ReplayRows(const std::string& folder) {
  std::vector<ReplayRow> rows;
  for (const ListedReplay& listed : ListReplays(folder)) {
    ReplayRow row;
    row.name = listed.name;
    row.readable = listed.readable;
    if (listed.readable) {
      // Takes at most the first 16 characters of the recorded time; a shorter string is kept
      // whole.
      row.date = listed.summary.recordedAt.substr(0, 16);
      row.stage = listed.summary.stage;
      row.players = listed.summary.players;
      row.ending = static_cast<int>(listed.summary.ending);
      row.frames = listed.summary.frames;
    } else {
      // Unreadable files still get a row with readable false, so they appear on the screen as well
      // as in the error log.
      std::fprintf(stderr, "velmora: replay %s/%s: %s\n", folder.c_str(), listed.name.c_str(),
                   listed.error.c_str());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

MenuText NameFaultText(ReplayNameFault fault) {
  switch (fault) {
    case ReplayNameFault::kEmpty:
      return MenuText::kReplayNameEmpty;
    case ReplayNameFault::kTooLong:
      return MenuText::kReplayNameTooLong;
    case ReplayNameFault::kSeparator:
      return MenuText::kReplayNameFolder;
    case ReplayNameFault::kDots:
      return MenuText::kReplayNameDots;
    case ReplayNameFault::kCharacter:
      return MenuText::kReplayNameLetters;
    case ReplayNameFault::kNone:
      break;
  }
  return MenuText::kNone;
}

void OpenReplays(FrontDoor& door) {
  door.screen = DoorScreen::kReplays;
  door.replays = ReplaysScreen{};
  SetReplayRows(door.replays, ReplayRows(door.replayFolder), "");
}

DoorEnd PlayChosen(World& world, FrontDoor& door, const LoopOptions& loop) {
  ReplaysScreen& screen = door.replays;
  // The cursor indexes rows directly, and the path is the folder, a slash and the listed file
  // name.
  const std::string path =
      door.replayFolder + "/" + screen.rows[static_cast<size_t>(screen.cursor)].name;
  MenuReplayResult result;
  std::string error;
  if (!door.playReplay(world, path, loop, &result, &error)) {
    screen.problem = MenuText::kReplayCannotPlay;
    return DoorEnd::kOpen;
  }
  door.open = false;
  door.screen = DoorScreen::kPage;
  // Only a replay that plays to its end shuts the door normally. A closed window, a quit or the
  // frame limit is passed up unchanged.
  switch (result.end) {
    case LoopEnd::kClosed:
      return DoorEnd::kClosed;
    case LoopEnd::kQuit:
      return DoorEnd::kQuit;
    case LoopEnd::kFrameLimit:
      return DoorEnd::kFrameLimit;
    case LoopEnd::kPlaybackDone:
      break;
  }
  return DoorEnd::kShut;
}

// The typed name is asked about only when it can be a replay's.
void CheckName(FrontDoor& door) {
  ReplaysScreen& screen = door.replays;
  std::string fileName;
  // ReplayFileName checks the typed text and yields the file name it maps to. Any fault is shown,
  // and the screen stays in its current mode.
  const ReplayNameFault fault = ReplayFileName(screen.name.text, &fileName);
  if (fault != ReplayNameFault::kNone) {
    screen.problem = NameFaultText(fault);
    return;
  }
  screen.mode = ReplaysMode::kConfirmRename;
  // The confirmation opens with its answer set to no.
  screen.yes = false;
}

void RenameChosen(FrontDoor& door) {
  ReplaysScreen& screen = door.replays;
  // The name is copied because SetReplayRows rebuilds rows, and a reference into the old vector
  // would then dangle.
  const std::string name = screen.rows[static_cast<size_t>(screen.cursor)].name;
  switch (RenameReplay(door.replayFolder, name, screen.name.text)) {
    case ReplayChange::kDone: {
      std::string renamed;
      // The typed text is mapped again to its file name and passed to the row refresh after a
      // success, where the failure case passes the old name.
      ReplayFileName(screen.name.text, &renamed);
      SetReplayRows(screen, ReplayRows(door.replayFolder), renamed);
      return;
    }
    case ReplayChange::kTaken:
      screen.problem = MenuText::kReplayNameTaken;
      // Returns to rename mode so another name can be typed.
      screen.mode = ReplaysMode::kRename;
      return;
    case ReplayChange::kRefused:
    case ReplayChange::kFailed:
      screen.problem = MenuText::kReplayRenameFailed;
      SetReplayRows(screen, ReplayRows(door.replayFolder), name);
      return;
  }
}

void DeleteChosen(FrontDoor& door) {
  ReplaysScreen& screen = door.replays;
  const std::string name = screen.rows[static_cast<size_t>(screen.cursor)].name;
  if (DeleteReplay(door.replayFolder, name) != ReplayChange::kDone) {
    screen.problem = MenuText::kReplayDeleteFailed;
  }
  // The list is read again whether or not the delete worked, so it shows what is really on disk.
  SetReplayRows(screen, ReplayRows(door.replayFolder), "");
}

DoorEnd UpdateReplays(World& world, FrontDoor& door, const LoopOptions& loop) {
  // Only playing a replay can leave the door from this screen; every other step keeps it open.
  switch (UpdateReplaysScreen(world, door.replays, door.input)) {
    case ReplaysStep::kBack:
      door.screen = DoorScreen::kPage;
      break;
    case ReplaysStep::kPlay:
      return PlayChosen(world, door, loop);
    case ReplaysStep::kCheckName:
      CheckName(door);
      break;
    case ReplaysStep::kRename:
      RenameChosen(door);
      break;
    case ReplaysStep::kDelete:
      DeleteChosen(door);
      break;
    case ReplaysStep::kStay:
      break;
  }
  return DoorEnd::kOpen;
}

}  // namespace

// Wires in the game's own folder, address lister, session player and replay player; a test can
// replace any of these pointers after construction.
FrontDoor::FrontDoor()
    : replayFolder(ReplayFolder()),
      listAddresses(HostAddresses),
      playSession(PlayMenuSession),
      playReplay(PlayMenuReplay) {}

void WatchMainMenu(World& world, FrontDoor& door) {
  const ProcessState& p = world.process;
  // Does nothing while the door is already open or outside the main menu. The hint is drawn on
  // every main-menu frame, but opening also needs the choosing phase and a fresh right press.
  if (door.open || p.sceneState != kSceneMainMenu) return;
  DrawSecondPageHint(world);
  if (p.menu.phase != kMenuChoosing || !RightPressed(world)) return;
  door.open = true;
  door.screen = DoorScreen::kPage;
  door.page = SecondPage{};
  // The input read at this moment is handed to HoldPageInput, so the page's input starts from what
  // was held when it opened.
  uint8_t keys[256];
  int32_t pads[2];
  ReadInput(world, keys, pads);
  HoldPageInput(door.input, keys, pads);
}

DoorEnd UpdateFrontDoor(World& world, FrontDoor& door, const LoopOptions& loop) {
  uint8_t keys[256];
  int32_t pads[2];
  // Input is read on every pass whichever screen is shown, and NextPageInput advances door.input
  // before any updater sees it.
  ReadInput(world, keys, pads);
  NextPageInput(door.input, keys, pads);
  if (door.screen == DoorScreen::kPage) {
    switch (UpdateSecondPage(world, door.page, door.input)) {
      case PageChoice::kBack:
        // Backing out of the page closes the door and hands control back to the world.
        door.open = false;
        return DoorEnd::kShut;
      case PageChoice::kOnline:
        OpenOnline(door);
        break;
      case PageChoice::kReplays:
        OpenReplays(door);
        break;
      case PageChoice::kPractice:
        door.screen = DoorScreen::kPractice;
        door.practice = PracticeScreen{};
        break;
      case PageChoice::kOptions:
        OpenOptions(door);
        break;
      case PageChoice::kStay:
        break;
    }
    return DoorEnd::kOpen;
  }
  if (door.screen == DoorScreen::kReplays) return UpdateReplays(world, door, loop);
  if (door.screen == DoorScreen::kPractice) {
    switch (UpdatePracticeScreen(world, door.practice, door.input)) {
      case PracticeStep::kBack:
        door.screen = DoorScreen::kPage;
        break;
      case PracticeStep::kStart:
        StartPractice(world, door.practice);
        door.open = false;
        // The screen is reset to the page so the next opening starts there; the world steps the
        // requested run in this same pass.
        door.screen = DoorScreen::kPage;
        return DoorEnd::kShut;
      case PracticeStep::kStay:
        break;
    }
    return DoorEnd::kOpen;
  }
  if (door.screen == DoorScreen::kOptions) {
    const OptionsStep step = UpdateOptionsScreen(world, door.options, door.input);
    if (step == OptionsStep::kBack) {
      door.screen = DoorScreen::kPage;
    } else if (step != OptionsStep::kStay) {
      SaveOptions(world, door, step);
    }
    return DoorEnd::kOpen;
  }
  // Reached only when door.screen is kOnline, the one screen left after the checks above.
  switch (UpdateOnlineMenu(world, door.online, door.input)) {
    case OnlineStep::kBack:
      door.screen = DoorScreen::kPage;
      break;
    case OnlineStep::kHostChosen:
      // A fresh host view and join code are made each time hosting is chosen.
      PrepareHost(door);
      break;
    case OnlineStep::kStartHosting:
      return Host(world, door, loop);
    case OnlineStep::kConnect:
      return Join(world, door, loop);
    case OnlineStep::kJoinChosen:
    case OnlineStep::kStay:
      break;
  }
  return DoorEnd::kOpen;
}

void DrawFrontDoor(World& world, const FrontDoor& door) {
  switch (door.screen) {
    case DoorScreen::kPage:
      DrawSecondPage(world, door.page);
      break;
    case DoorScreen::kOnline:
      DrawOnlineMenu(world, door.online, door.host);
      break;
    case DoorScreen::kReplays:
      DrawReplaysScreen(world, door.replays);
      break;
    case DoorScreen::kPractice:
      DrawPracticeScreen(world, door.practice);
      break;
    case DoorScreen::kOptions:
      DrawOptionsScreen(world, door.options);
      break;
  }
}
