// The screens around the main menu, driven pass by pass as the main loop drives
// them on live input: the page opens with a right press on the waiting menu and
// leaves the world as it was; the online screens take either player's keys and
// joypads, type into their fields, remember them, and hand the session they ask
// for to the driver, or say why they cannot; the replays screen lists the
// folder, renames and deletes after asking, and plays the replay chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "front/online_settings.h"
#include "front/text_field.h"
#include "game/front_door.h"
#include "game/main_loop.h"
#include "platform/player_files.h"
#include "replay/replay_file.h"
#include "replay/replay_folder.h"
#include "world/hash.h"
#include "tests/front_helpers.h"
#include "tests/replay_support.h"

namespace {

// What the driver was asked to play, in place of a real session.
struct Asked {
  int sessions = 0;
  MenuSession last;
  bool opens = true;  // false: the link cannot be opened
  OnlineEnd end = OnlineEnd::kTitle;
  uint16_t listedPort = 0;
};
Asked* asked = nullptr;

bool FakeSession(World&, const MenuSession& session, const LoopOptions&, OnlineEnd* end,
                 std::string* error) {
  ++asked->sessions;
  asked->last = session;
  if (!asked->opens) {
    *error = "the port is taken";
    return false;
  }
  *end = asked->end;
  return true;
}

std::vector<std::string> FakeAddresses(uint16_t port) {
  asked->listedPort = port;
  const std::string p = std::to_string(port);
  return {"192.0.2.7:" + p, "[2001:db8::7]:" + p};
}

struct DoorGame : FrontGame {
  DoorGame() {
    asked = &calls;
    door.listAddresses = FakeAddresses;
    door.playSession = FakeSession;
    door.settingsPath = dir.path() + "/online.cfg";
    door.replayFolder = dir.path() + "/replays";
    p().SetJoypadCount(2);
  }
  ~DoorGame() { asked = nullptr; }

  // One pass of the main loop: the door's while it is open (the world stepping
  // in the same pass when it shuts), else a world frame with the menu watched.
  DoorEnd Pass(std::initializer_list<int> keys = {}, int32_t pad1 = 0, int32_t pad2 = 0) {
    p().ClearScreen();
    p().ReleaseAllKeys();
    for (int key : keys) {
      if (key != 0) p().SetKey(key, true);
    }
    p().SetJoypad(1, pad1);
    p().SetJoypad(2, pad2);
    if (door.open) {
      const DoorEnd end = UpdateFrontDoor(w(), door, loop);
      if (end != DoorEnd::kShut) {
        if (door.open) DrawFrontDoor(w(), door);
        return end;
      }
      p().ClearScreen();
    }
    PollInput(w(), nullptr);
    StepScene(w());
    WatchMainMenu(w(), door);
    return DoorEnd::kShut;
  }

  // A press and a pass with nothing held, so that the next press is a new one.
  DoorEnd Press(std::initializer_list<int> keys, int32_t pad1 = 0) {
    const DoorEnd end = Pass(keys, pad1);
    if (end == DoorEnd::kOpen) Pass();
    return end;
  }

  // Each character typed as its key (with shift where it needs it).
  void Type(const std::string& text) {
    for (char c : text) {
      int key = 0;
      bool shifted = false;
      for (int k = 1; k < 256 && key == 0; ++k) {
        if (KeyCharacter(k, false) == c) key = k;
        if (key == 0 && KeyCharacter(k, true) == c) key = k, shifted = true;
      }
      ASSERT_NE(key, 0) << c;
      if (shifted) {
        Press({kKeyLeftShift, key});
      } else {
        Press({key});
      }
    }
  }

  // The main menu waiting for a choice.
  void ToChoosingMenu() {
    w().process.sceneState = kSceneMainMenu;
    for (int i = 0; i < 64; ++i) Pass();
    ASSERT_EQ(w().process.menu.phase, kMenuChoosing);
  }

  // The page, then the online choice.
  void ToOnlineChoice() {
    ToChoosingMenu();
    Press({kKeyRight});
    ASSERT_TRUE(door.open);
    Press({kKeyZ});
    ASSERT_EQ(door.screen, DoorScreen::kOnline);
  }

  // The page, then the replays screen (the page's third row).
  void ToReplays() {
    ToChoosingMenu();
    Press({kKeyRight});
    ASSERT_TRUE(door.open);
    Press({kKeyDown});
    Press({kKeyDown});
    Press({kKeyEnter});
    ASSERT_EQ(door.screen, DoorScreen::kReplays);
  }

  bool Shows(const std::string& text) const {
    for (const DrawCall& call : Strings()) {
      if (call.text == text) return true;
    }
    return false;
  }

  int32_t PadBit(int action) const { return 1 << world->process.buttonMap[0][action]; }

  ScratchDir dir;
  Asked calls;
  FrontDoor door;
  LoopOptions loop;
};

TEST(FrontDoor, ARightPressOnTheWaitingMenuOpensThePage) {
  const struct {
    const char* rule;
    bool choosing;
    std::vector<int> keys;
    bool padRight;
    bool opens;
  } cases[] = {
      {"the first player's right key", true, {kKeyRight}, false, true},
      {"the second player's right key", true, {kKeyL}, false, true},
      {"a joypad's right", true, {}, true, true},
      {"not while the menu fades in", false, {kKeyRight}, false, false},
      {"a shot in the same frame chooses instead", true, {kKeyRight, kKeyZ}, false, false},
      {"left opens nothing", true, {kKeyLeft}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    DoorGame game;
    game.w().process.sceneState = kSceneMainMenu;
    if (c.choosing) game.ToChoosingMenu();
    game.p().ClearScreen();
    game.p().ReleaseAllKeys();
    for (int key : c.keys) game.p().SetKey(key, true);
    game.p().SetJoypad(1, c.padRight ? game.PadBit(kActionRight) : 0);
    PollInput(game.w(), nullptr);
    StepScene(game.w());
    WatchMainMenu(game.w(), game.door);
    EXPECT_EQ(game.door.open, c.opens);
    // The hint is over the menu, faded with it.
    EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kPageHint)));
    EXPECT_EQ(game.Strings().back().brightR, game.w().process.menu.brightness);
    if (c.opens) {
      game.Pass();
      EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kPageOnline)));
    }
  }
}

// Two games given the same world frames, one of which opens the page, wanders
// the online screens and comes back: their worlds never differ, so the menu's
// cursor, phase, brightness and random generator are as if the page had not
// been opened.
TEST(FrontDoor, ThePageLeavesTheWorldAsItWasLeft) {
  for (const int back : {kKeyEscape, kKeyLeft}) {
    SCOPED_TRACE(back == kKeyEscape ? "Escape" : "left");
    DoorGame visited;
    DoorGame stayed;
    for (DoorGame* game : {&visited, &stayed}) {
      game->ToChoosingMenu();
      game->Press({kKeyDown});
      game->Pass({kKeyRight});
    }
    ASSERT_TRUE(visited.door.open);
    ASSERT_TRUE(stayed.door.open);
    stayed.door.open = false;  // as if the right press opened nothing
    const uint64_t before = HashWorld(stayed.w());
    const int32_t passes[][3] = {
        {kKeyDown, 0, 0}, {kKeyUp, 0, 0}, {kKeyZ, 0, 0}, {kKeyDown, 0, 0}, {kKeyZ, 0, 0},
        {kKeyA, kKeyBackspace, 0}, {kKeyEscape, 0, 0}, {kKeyEscape, 0, 0},
    };
    for (const auto& keys : passes) {
      visited.Press({keys[0], keys[1]});
      ASSERT_TRUE(visited.door.open);
      ASSERT_EQ(HashWorld(visited.w()), before);
    }
    ASSERT_EQ(visited.door.screen, DoorScreen::kPage);
    // Leaving steps the world in the same pass, with the key that left.
    EXPECT_EQ(visited.Pass({back}), DoorEnd::kShut);
    EXPECT_FALSE(visited.door.open);
    stayed.Pass({back});
    EXPECT_EQ(HashWorld(visited.w()), HashWorld(stayed.w()));
    for (DoorGame* game : {&visited, &stayed}) {
      game->Pass();
      game->Press({kKeyDown});
      game->Press({kKeyZ});
      for (int i = 0; i < 70; ++i) game->Pass();
    }
    // Down from two players steps over the locked extra stage to the endings.
    EXPECT_EQ(visited.w().process.sceneState, kSceneSpecialScreen);
    EXPECT_EQ(visited.w().process.random.state, stayed.w().process.random.state);
    EXPECT_EQ(HashWorld(visited.w()), HashWorld(stayed.w()));
  }
}

TEST(FrontDoor, LeftEscapeAndSkipLeaveThePage) {
  const struct {
    const char* rule;
    int key;
    int pad;  // an action of the first joypad, or -1
  } cases[] = {
      {"the first player's left", kKeyLeft, -1},
      {"the second player's left", kKeyJ, -1},
      {"Escape", kKeyEscape, -1},
      {"the first player's skip", kKeyLeftShift, -1},
      {"the second player's skip", kKeyA, -1},
      {"a joypad's left", 0, kActionLeft},
      {"a joypad's skip", 0, kActionSkip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    DoorGame game;
    game.ToChoosingMenu();
    game.Press({kKeyRight});
    ASSERT_TRUE(game.door.open);
    EXPECT_EQ(game.Pass({c.key}, c.pad >= 0 ? game.PadBit(c.pad) : 0), DoorEnd::kShut);
    EXPECT_FALSE(game.door.open);
    EXPECT_EQ(game.w().process.sceneState, kSceneMainMenu);
  }
}

// A joypad alone reaches the online choice, moves on it, opens the host's
// screen and comes back out, as the keyboard's shot and Escape do.
TEST(FrontDoor, AJoypadMovesAndChoosesOnThePageAndTheOnlineChoice) {
  DoorGame game;
  game.ToChoosingMenu();
  game.Press({}, game.PadBit(kActionRight));
  ASSERT_TRUE(game.door.open);
  game.Press({}, game.PadBit(kActionShot));
  ASSERT_EQ(game.door.screen, DoorScreen::kOnline);
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kChooseHost)));
  game.Press({}, game.PadBit(kActionDown));
  EXPECT_EQ(game.door.online.choice, 1);
  game.Press({}, game.PadBit(kActionDown));
  EXPECT_EQ(game.door.online.choice, 0) << "the choice wraps";
  game.Press({}, game.PadBit(kActionUp));
  EXPECT_EQ(game.door.online.choice, 1);
  game.Press({}, game.PadBit(kActionUp));
  game.Press({}, game.PadBit(kActionShot));
  EXPECT_EQ(game.door.online.screen, OnlineScreen::kHost);
  game.Press({}, game.PadBit(kActionSkip));
  EXPECT_EQ(game.door.online.screen, OnlineScreen::kChoice);
  game.Press({}, game.PadBit(kActionSkip));
  EXPECT_EQ(game.door.screen, DoorScreen::kPage);
  EXPECT_EQ(game.calls.sessions, 0);
}

// The host's screen names the machine's addresses, the remembered port and a
// fresh code; shot then hosts on that port with that very code, and the game
// is back at the world when the session is over.
TEST(FrontDoor, TheHostsScreenTellsWhatToSayAndHostsWithThatCode) {
  DoorGame game;
  game.dir.Write("online.cfg", "port=7800\n");
  game.ToOnlineChoice();
  game.Press({kKeyZ});
  ASSERT_EQ(game.door.online.screen, OnlineScreen::kHost);
  EXPECT_EQ(game.calls.listedPort, 7800);
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kHostHeading)));
  EXPECT_TRUE(game.Shows("192.0.2.7:7800"));
  EXPECT_TRUE(game.Shows("[2001:db8::7]:7800"));
  EXPECT_TRUE(game.Shows(std::string(Say(game.w(), MenuText::kHostPort)) + "  7800"));
  JoinCode shown;
  bool found = false;
  for (const DrawCall& call : game.Strings()) {
    if (call.text.size() == 11 && ParseJoinCode(call.text, &shown)) found = true;
  }
  ASSERT_TRUE(found) << "no join code on the host's screen";
  EXPECT_EQ(game.calls.sessions, 0);

  EXPECT_EQ(game.Pass({kKeyZ}), DoorEnd::kShut);
  EXPECT_EQ(game.calls.sessions, 1);
  EXPECT_EQ(game.calls.last.role, kRoleHost);
  EXPECT_EQ(game.calls.last.port, 7800);
  EXPECT_EQ(game.calls.last.code, shown);
  EXPECT_FALSE(game.door.open);
}

// A session that ends the loop ends the main loop's pass with it.
TEST(FrontDoor, ASessionsEndIsTheLoopsEnd) {
  const struct {
    OnlineEnd end;
    DoorEnd door;
  } cases[] = {
      {OnlineEnd::kTitle, DoorEnd::kShut},      {OnlineEnd::kNoSession, DoorEnd::kShut},
      {OnlineEnd::kClosed, DoorEnd::kClosed},   {OnlineEnd::kQuit, DoorEnd::kQuit},
      {OnlineEnd::kFrameLimit, DoorEnd::kFrameLimit},
  };
  for (const auto& c : cases) {
    DoorGame game;
    game.calls.end = c.end;
    game.ToOnlineChoice();
    game.Press({kKeyZ});
    EXPECT_EQ(game.Pass({kKeyEnter}), c.door);
    EXPECT_FALSE(game.door.open);
  }
}

// The join screen starts with what was remembered, takes typing, Backspace and
// Enter, connects to what was typed and remembers it.
TEST(FrontDoor, TheJoinScreenTypesConnectsAndRemembers) {
  DoorGame game;
  game.dir.Write("online.cfg", "address=old.example\ncode=ABCDE-FGHJK\nport=7800\n");
  game.ToOnlineChoice();
  game.Press({kKeyDown});
  game.Press({kKeyEnter});
  ASSERT_EQ(game.door.online.screen, OnlineScreen::kJoin);
  EXPECT_EQ(game.door.online.field, 0);
  EXPECT_EQ(game.door.online.address.text, "old.example");
  EXPECT_EQ(game.door.online.code.text, "ABCDE-FGHJK");
  for (int i = 0; i < 11; ++i) game.Press({kKeyBackspace});
  EXPECT_EQ(game.door.online.address.text, "");
  game.Type("192.0.2.7:7810");
  EXPECT_EQ(game.door.online.address.text, "192.0.2.7:7810");
  EXPECT_TRUE(game.Shows("192.0.2.7:7810_") || game.Shows("192.0.2.7:7810"));
  game.Press({kKeyEnter});
  EXPECT_EQ(game.door.online.field, 1);
  EXPECT_EQ(game.calls.sessions, 0) << "Enter on the address moves on";
  for (int i = 0; i < 11; ++i) game.Press({kKeyBackspace});
  game.Type("7kq2m-xh9td");
  EXPECT_EQ(game.door.online.code.text, "7KQ2M-XH9TD");

  EXPECT_EQ(game.Pass({kKeyEnter}), DoorEnd::kShut);
  ASSERT_EQ(game.calls.sessions, 1);
  EXPECT_EQ(game.calls.last.role, kRoleJoiner);
  EXPECT_EQ(game.calls.last.host, "192.0.2.7");
  EXPECT_EQ(game.calls.last.port, 7810);
  JoinCode typed;
  ASSERT_TRUE(ParseJoinCode("7KQ2M-XH9TD", &typed));
  EXPECT_EQ(game.calls.last.code, typed);
  OnlineSettings saved;
  std::string error;
  ASSERT_TRUE(ReadOnlineSettings(game.door.settingsPath.c_str(), &saved, &error)) << error;
  EXPECT_EQ(saved, (OnlineSettings{"192.0.2.7:7810", "7KQ2M-XH9TD", 7800}));
}

// What is wrong is said on the screen, which stays with the field at fault
// chosen; nothing is remembered and no session is asked for.
TEST(FrontDoor, ABadAddressOrCodeSaysWhyAndStays) {
  const struct {
    const char* file;
    MenuText why;
    int field;
  } cases[] = {
      {"address=\ncode=7KQ2M-XH9TD\n", MenuText::kAddressEmpty, 0},
      {"address=host:0\ncode=7KQ2M-XH9TD\n", MenuText::kAddressPort, 0},
      {"address=[::1\ncode=7KQ2M-XH9TD\n", MenuText::kAddressBrackets, 0},
      {"address=host\ncode=7KQ2M\n", MenuText::kCodeLength, 1},
      {"address=host\ncode=7KQ2M-XH9T0\n", MenuText::kCodeLetters, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DoorGame game;
    game.dir.Write("online.cfg", c.file);
    game.ToOnlineChoice();
    game.Press({kKeyDown});
    game.Press({kKeyEnter});
    game.Press({kKeyDown});  // to the code field
    EXPECT_EQ(game.Press({kKeyEnter}), DoorEnd::kOpen);
    EXPECT_EQ(game.calls.sessions, 0);
    EXPECT_TRUE(game.door.open);
    EXPECT_EQ(game.door.online.problem, c.why);
    EXPECT_EQ(game.door.online.field, c.field);
    EXPECT_TRUE(game.Shows(Say(game.w(), c.why)));
    // The next key clears the words.
    game.Press({kKeyX});
    EXPECT_FALSE(game.Shows(Say(game.w(), c.why)));
    OnlineSettings kept;
    std::string error;
    ASSERT_TRUE(ReadOnlineSettings(game.door.settingsPath.c_str(), &kept, &error));
    const std::string file = c.file;
    EXPECT_EQ(kept.code, file.substr(file.find("code=") + 5, file.size() - file.find("code=") - 6));
  }
}

// A link that cannot be opened is named on the screen, which stays.
TEST(FrontDoor, ALinkThatCannotOpenIsNamedAndTheScreenStays) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "join");
    DoorGame game;
    game.calls.opens = false;
    game.dir.Write("online.cfg", "address=host\ncode=7KQ2M-XH9TD\n");
    game.ToOnlineChoice();
    if (!host) game.Press({kKeyDown});
    game.Press({kKeyEnter});
    if (!host) game.Press({kKeyEnter});
    EXPECT_EQ(game.Press({kKeyEnter}), DoorEnd::kOpen);
    EXPECT_EQ(game.calls.sessions, 1);
    EXPECT_TRUE(game.door.open);
    const MenuText why = host ? MenuText::kHostCannotOpen : MenuText::kJoinCannotStart;
    EXPECT_TRUE(game.Shows(Say(game.w(), why)));
  }
}

// A remembered file that cannot be read leaves the fields empty and the port
// the game's own; a missing one says nothing.
TEST(FrontDoor, ABadSettingsFileStartsTheScreensEmpty) {
  DoorGame game;
  game.dir.Write("online.cfg", "address=a b\nport=7800\n");
  game.ToOnlineChoice();
  EXPECT_EQ(game.door.settings, OnlineSettings{});
  game.Press({kKeyEnter});
  EXPECT_EQ(game.door.host.port, kDefaultOnlinePort);
}

// A replay file of the given summary (its blocks are not read by the list).
std::string ReplayBytes(int32_t stage, int32_t players, ReplayEnding ending, int64_t frames,
                        const char* recordedAt = "2026-12-13 21:04:05") {
  Replay r;
  r.build = "velmora test";
  r.recordedAt = recordedAt;
  r.stage = stage;
  r.players = players;
  r.ending = ending;
  r.frames = frames;
  r.hashes.assign(static_cast<size_t>(frames / kReplayHashEvery + 1), 0);
  const std::vector<uint8_t> bytes = SerializeReplay(r);
  return std::string(bytes.begin(), bytes.end());
}

// Writes a replay into the door's folder, written minutesAgo.
void WriteReplay(DoorGame& game, const std::string& name, const std::string& bytes, int minutesAgo) {
  const std::string path = game.dir.Write("replays/" + name, bytes);
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

std::vector<std::string> RowNames(const DoorGame& game) {
  std::vector<std::string> names;
  for (const ReplayRow& row : game.door.replays.rows) names.push_back(row.name);
  return names;
}

// Each row says when, what, with how many, how it ended and how long; a file
// that cannot be read says so in its place; the newest come first.
TEST(ReplaysScreen, ListsNewestFirstWithWhatEachRunWas) {
  DoorGame game;
  WriteReplay(game, "old.vrp", ReplayBytes(0, 1, ReplayEnding::kCleared, 60 * 215, "2026-12-01 09:30:00"), 90);
  WriteReplay(game, "new.vrp", ReplayBytes(kExtraStage, 2, ReplayEnding::kGameOver, 60 * 3725), 5);
  WriteReplay(game, "broken.vrp", "VELMORA\x1a", 30);
  WriteReplay(game, "notes.txt", "not listed", 1);
  game.ToReplays();
  EXPECT_EQ(RowNames(game), (std::vector<std::string>{"new.vrp", "broken.vrp", "old.vrp"}));
  for (const char* text : {"2026-12-13 21:04", "1:02:05", "2026-12-01 09:30", "3:35", "new.vrp",
                           "broken.vrp", "old.vrp"}) {
    EXPECT_TRUE(game.Shows(text)) << text;
  }
  for (MenuText text : {MenuText::kReplayStageExtra, MenuText::kReplayTwoPlayers,
                        MenuText::kReplayGameOver, MenuText::kReplayStageMain,
                        MenuText::kReplayOnePlayer, MenuText::kReplayCleared,
                        MenuText::kReplaysUnreadable, MenuText::kReplaysHeading}) {
    EXPECT_TRUE(game.Shows(Say(game.w(), text))) << Say(game.w(), text);
  }
  // The unreadable one cannot be played; it says so and stays.
  game.Press({kKeyDown});
  game.Press({kKeyEnter});
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kActions);
  EXPECT_EQ(game.Press({kKeyEnter}), DoorEnd::kOpen);
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kReplayCannotPlay)));
  // Back out step by step: the actions, the list, the page.
  game.Press({kKeyEscape});
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kList);
  game.Press({kKeyEscape});
  EXPECT_EQ(game.door.screen, DoorScreen::kPage);
}

TEST(ReplaysScreen, ALongListScrollsWithTheCursor) {
  DoorGame game;
  const int count = kReplayRowsShown + 4;
  for (int i = 0; i < count; ++i) {
    WriteReplay(game, "run" + std::to_string(10 + i) + ".vrp",
                ReplayBytes(0, 2, ReplayEnding::kStopped, 600), i);  // run10 the newest
  }
  game.ToReplays();
  EXPECT_TRUE(game.Shows("run10.vrp"));
  EXPECT_FALSE(game.Shows("run" + std::to_string(10 + kReplayRowsShown) + ".vrp"));
  for (int i = 0; i < kReplayRowsShown; ++i) game.Press({kKeyDown});
  EXPECT_EQ(game.door.replays.cursor, kReplayRowsShown);
  EXPECT_EQ(game.door.replays.top, 1);
  EXPECT_FALSE(game.Shows("run10.vrp"));
  EXPECT_TRUE(game.Shows("run" + std::to_string(10 + kReplayRowsShown) + ".vrp"));
  EXPECT_TRUE(game.Shows("▲"));
  EXPECT_TRUE(game.Shows("▼"));
  // Up from the top wraps to the last row, shown at the bottom.
  for (int i = 0; i < kReplayRowsShown; ++i) game.Press({kKeyUp});
  game.Press({kKeyUp});
  EXPECT_EQ(game.door.replays.cursor, count - 1);
  EXPECT_EQ(game.door.replays.top, count - kReplayRowsShown);
  EXPECT_TRUE(game.Shows("run" + std::to_string(10 + count - 1) + ".vrp"));
  EXPECT_FALSE(game.Shows("▼"));
}

// The new name is typed, checked, asked about (no by default) and only then
// given; a name that is not a replay's says why and asks nothing.
TEST(ReplaysScreen, RenameTypesChecksAndAsksFirst) {
  DoorGame game;
  const std::string bytes = ReplayBytes(0, 2, ReplayEnding::kCleared, 600);
  WriteReplay(game, "2026-12-13_2104_stage0_2p_cleared.vrp", bytes, 1);
  WriteReplay(game, "taken.vrp", "another", 10);
  game.ToReplays();
  game.Press({kKeyEnter});
  game.Press({kKeyDown});
  game.Press({kKeyEnter});
  ASSERT_EQ(game.door.replays.mode, ReplaysMode::kRename);
  EXPECT_EQ(game.door.replays.name.text, "2026-12-13_2104_stage0_2p_cleared");
  const auto clear = [&] {
    while (!game.door.replays.name.text.empty()) game.Press({kKeyBackspace});
  };
  const struct {
    const char* typed;
    MenuText why;
  } refused[] = {{"", MenuText::kReplayNameEmpty}, {".x", MenuText::kReplayNameDots},
                 {"a..b", MenuText::kReplayNameDots}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    clear();
    game.Type(c.typed);
    game.Press({kKeyEnter});
    EXPECT_EQ(game.door.replays.mode, ReplaysMode::kRename);
    EXPECT_TRUE(game.Shows(Say(game.w(), c.why)));
  }
  const std::string folder = game.door.replayFolder;
  clear();
  game.Type("taken");
  game.Press({kKeyEnter});
  game.Press({kKeyRight});
  game.Press({kKeyEnter});
  EXPECT_EQ(game.door.replays.problem, MenuText::kReplayNameTaken);
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kRename);

  clear();
  game.Type("best_run-1");
  EXPECT_EQ(game.door.replays.name.text, "best_run-1");
  game.Press({kKeyEnter});
  ASSERT_EQ(game.door.replays.mode, ReplaysMode::kConfirmRename);
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kReplayAskRename)));
  EXPECT_TRUE(game.Shows("best_run-1.vrp"));
  game.Press({kKeyZ});  // no, the answer under the cursor
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kRename);
  EXPECT_TRUE(std::filesystem::exists(folder + "/2026-12-13_2104_stage0_2p_cleared.vrp"));
  game.Press({kKeyEnter});
  game.Press({kKeyLeft});
  game.Press({kKeyEnter});
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kList);
  EXPECT_FALSE(std::filesystem::exists(folder + "/2026-12-13_2104_stage0_2p_cleared.vrp"));
  std::ifstream renamed(folder + "/best_run-1.vrp", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(renamed)), std::istreambuf_iterator<char>()),
            bytes);
  ASSERT_EQ(game.door.replays.rows.size(), 2u);
  EXPECT_EQ(game.door.replays.rows[static_cast<size_t>(game.door.replays.cursor)].name,
            "best_run-1.vrp");
  // The name the player gave is theirs: pruning the automatic ones keeps it.
  PruneAutomaticReplays(folder, 0);
  EXPECT_TRUE(std::filesystem::exists(folder + "/best_run-1.vrp"));
}

TEST(ReplaysScreen, DeleteAsksFirst) {
  DoorGame game;
  WriteReplay(game, "keep.vrp", ReplayBytes(0, 1, ReplayEnding::kStopped, 600), 20);
  WriteReplay(game, "gone.vrp", ReplayBytes(0, 1, ReplayEnding::kStopped, 600), 1);
  const std::string folder = game.door.replayFolder;
  game.ToReplays();
  game.Press({kKeyZ});
  game.Press({kKeyDown});
  game.Press({kKeyDown});
  game.Press({kKeyZ});
  ASSERT_EQ(game.door.replays.mode, ReplaysMode::kConfirmDelete);
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kReplayAskDelete)));
  EXPECT_TRUE(game.Shows("gone.vrp"));
  game.Press({kKeyEnter});  // no
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kActions);
  game.Press({kKeyEnter});
  game.Press({kKeyEscape});  // Escape is no too
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kActions);
  EXPECT_TRUE(std::filesystem::exists(folder + "/gone.vrp"));
  game.Press({kKeyEnter});
  game.Press({kKeyDown});
  game.Press({kKeyEnter});
  EXPECT_FALSE(std::filesystem::exists(folder + "/gone.vrp"));
  EXPECT_EQ(RowNames(game), std::vector<std::string>{"keep.vrp"});
  EXPECT_EQ(game.door.replays.mode, ReplaysMode::kList);
  // The last one, and the list says there are none.
  game.Press({kKeyZ});
  game.Press({kKeyDown});
  game.Press({kKeyDown});
  game.Press({kKeyZ});
  game.Press({kKeyUp});
  game.Press({kKeyZ});
  EXPECT_TRUE(RowNames(game).empty());
  EXPECT_TRUE(game.Shows(Say(game.w(), MenuText::kReplaysEmpty)));
}

MenuReplayResult* played = nullptr;

bool PlayAndKeep(World& world, const std::string& path, const LoopOptions& loop,
                 MenuReplayResult* result, std::string* error) {
  const bool ok = PlayMenuReplay(world, path, loop, result, error);
  *played = *result;
  return ok;
}

// A replay chosen from the list plays as --replay plays it: to its last frame
// with every hash matching, whatever the menu did before; then the title, with
// the player's own buttons.
TEST(ReplaysScreen, AChosenReplayPlaysToItsEndAndTheTitleFollows) {
  DataFolder data;
  RecordedRun run;
  run.script = "0:\n40: Z S Up\n41: Up\n100: Z S Down K\n101:\n";
  run.launchPlayers = 2;
  run.practice = kPracticeStage;
  run.frames = 302;
  const Replay replay = Record(run);
  ASSERT_EQ(ListFolder("replays").size(), 1u);

  DoorGame game;
  MenuReplayResult result;
  played = &result;
  game.door.replayFolder = "replays";
  game.door.playReplay = PlayAndKeep;
  game.w().process.sceneState = kSceneLoadAssets;
  game.Pass();
  game.Pass();
  game.w().process.buttonMap[0][kActionShot] = 9;  // the player's own, unlike the replay's
  game.ToReplays();
  game.Press({kKeyEnter});
  EXPECT_EQ(game.Pass({kKeyEnter}), DoorEnd::kShut);
  played = nullptr;
  EXPECT_FALSE(game.door.open);
  EXPECT_EQ(result.end, LoopEnd::kPlaybackDone);
  EXPECT_EQ(result.frames, replay.frames);
  EXPECT_EQ(result.mismatchFrame, -1);
  EXPECT_EQ(game.w().process.sceneState, kSceneTitle);
  EXPECT_EQ(game.w().process.buttonMap[0][kActionShot], 9);
  if (game.w().timingLog != nullptr) std::fclose(game.w().timingLog);
  game.w().timingLog = nullptr;
}

}  // namespace
