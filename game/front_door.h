// The screens around the main menu, driven from the main loop outside the
// world: a right press on the menu while it waits for a choice opens its second
// page, which leads to the online screens and from them to a session, to the
// practice and options screens, and to the replays screen and from it to a
// replay played. While they are shown the world is not stepped, so the menu comes back exactly as it
// was left (its cursor, phase and brightness, and the random generator it draws
// from every frame), and nothing a run records or hashes ever sees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front/online_menu.h"
#include "front/online_settings.h"
#include "front/options_file.h"
#include "front/options_screen.h"
#include "front/page_input.h"
#include "front/practice_screen.h"
#include "front/replays_screen.h"
#include "front/second_page.h"
#include "game/menu_replay.h"
#include "game/menu_session.h"

struct LoopOptions;
struct World;

enum class DoorScreen { kPage, kOnline, kReplays, kPractice, kOptions };

struct FrontDoor {
  bool open = false;
  DoorScreen screen = DoorScreen::kPage;
  SecondPage page;
  OnlineMenu online;
  OnlineSettings settings;  // as read when the online screens opened
  HostView host;
  PracticeScreen practice;
  OptionsScreen options;
  SavedOptions saved;  // as read when the options screen opened, with its changes
  JoinCode hostCode;
  ReplaysScreen replays;
  PageInput input;
  // Where the settings and the replays live, what the host's screen lists and
  // how a session or a replay is played: the game's own, or a test's.
  std::string settingsPath = kOnlineSettingsPath;
  std::string replayFolder;
  std::string optionsPath = kOptionsFilePath;
  std::vector<std::string> (*listAddresses)(uint16_t port);
  bool (*playSession)(World& world, const MenuSession& session, const LoopOptions& loop,
                      OnlineEnd* end, std::string* error);
  bool (*playReplay)(World& world, const std::string& path, const LoopOptions& loop,
                     MenuReplayResult* result, std::string* error);
  FrontDoor();
};

// After a step of the world on live input: over the main menu, the hint that the
// page is there; and a right press (either player's key or joypad) while the
// menu waits for a choice opens the page.
void WatchMainMenu(World& world, FrontDoor& door);

enum class DoorEnd {
  kOpen,        // a screen of the door is shown
  kShut,        // back to the world: the main menu, or the title after a session or a replay
  kClosed,      // a session or a replay ended with the window closed
  kQuit,        // a session ended with the game quitting
  kFrameLimit,  // a session or a replay reached the frame limit
};

// One pass while the door is open: the keyboard and both joypads read, the
// screen shown stepped, and the session or replay it asks for played. A practice run
// chosen shuts the door with the world set back to a fresh start and the run
// asked for, as the command line asks for it; the world steps it in this pass.
DoorEnd UpdateFrontDoor(World& world, FrontDoor& door, const LoopOptions& loop);
// The screen shown, into the cleared frame.
void DrawFrontDoor(World& world, const FrontDoor& door);
