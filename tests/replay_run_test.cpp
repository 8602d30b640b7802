// Whole runs recorded and played back: a two-player run from the main menu
// through the first dialogue, the stage and into the boss fight verifies with
// the game's own --replay --verify and ends in the same world; a bit changed in
// its input is named by the first hash after it; a second run in one process
// replays although it starts from what the first left; the platform's clock
// and devices play no part; a full recording ends where it still fits.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/scene.h"
#include "platform/player_files.h"
#include "replay/playback.h"
#include "replay/replay_file.h"
#include "replay/run_start.h"
#include "tests/replay_support.h"
#include "world/hash.h"
#include "world/random.h"
#include "world/world.h"

namespace {

struct Outcome {
  int status;
  std::vector<std::string> errorLines;
};

// Runs the game's binary in the working folder.
Outcome RunGame(const std::string& arguments) {
  const std::string command =
      (BuildDir() / "velmora").string() + " " + arguments + " > stdout.txt 2> stderr.txt";
  const int raw = std::system(command.c_str());
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
  std::ifstream err("stderr.txt");
  for (std::string line; std::getline(err, line);) {
    // A build without generated media names each missing file; that is not ours.
    if (line.rfind("velmora: cannot load", 0) != 0) outcome.errorLines.push_back(line);
  }
  return outcome;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(path, kReplayMaxBytes, &bytes, &error)) << path << " " << error;
  return bytes;
}

Replay ReadReplay(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  Replay replay;
  std::string error;
  EXPECT_TRUE(ParseReplay(bytes.data(), bytes.size(), &replay, &error)) << path << " " << error;
  return replay;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The title and the main menu's two-player item by hand, the first dialogue
// raced through with skip held, then the stage-0 long run's own input (flown by
// the stage autopilot, with its boss fight, pause and continues) moved to where
// this run's stage starts.
constexpr int64_t kStageStartShift = 211;   // first stage frame: 214 here, 3 in the long run

std::string MenuToBossScript() {
  std::ostringstream script;
  script << "0:\n10: Z\n11:\n100: Down\n101:\n110: Z\n111:\n"
         << "200: Z Left Shift\n201: Left Shift\n206: Z Left Shift\n207: Left Shift\n"
         << "212: Z Left Shift\n213: Left Shift\n";
  std::ifstream fixture(SourceDir() / "tests/fixtures/runs/stage0_two_players.txt");
  std::string held;
  for (std::string line; std::getline(fixture, line);) {
    line = line.substr(0, line.find('#'));
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const int64_t frame = std::stoll(line.substr(0, colon));
    if (frame + kStageStartShift < 214) {
      held = line.substr(colon + 1);
      continue;
    }
    if (frame + kStageStartShift > 214 && !held.empty()) script << "214:" << held << "\n";
    held.clear();
    script << frame + kStageStartShift << ":" << line.substr(colon + 1) << "\n";
  }
  return script.str();
}

// The dump's lines without those the platform alone decides.
std::vector<std::string> GameLines(const std::string& path) {
  static const char* const kPlatformKeys[] = {"\"frameCycleIndex\"", "\"cycleStartTime\"",
                                              "\"lastFrameTime\"",   "\"musicHandle\"",
                                              "\"playingSounds\"",   "\"musicPlaying\""};
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    bool platform = std::any_of(std::begin(kPlatformKeys), std::end(kPlatformKeys),
                                [&](const char* key) { return line.find(key) != std::string::npos; });
    if (!platform) lines.push_back(line);
  }
  return lines;
}

class MenuToBoss : public testing::Test {
 protected:
  static constexpr int64_t kFrames = 10500;

  void SetUp() override {
    std::ofstream(std::string("menu.txt")) << MenuToBossScript();
    Outcome recorded = RunGame("--headless --seed 1 --script menu.txt --frames " +
                               std::to_string(kFrames) + " --record run.vrp --dump recorded.json");
    ASSERT_EQ(recorded.status, 0);
    replay_ = ReadReplay("run.vrp");
  }

  DataFolder folder_;
  Replay replay_;
};

TEST_F(MenuToBoss, VerifiesAndEndsInTheSameWorld) {
  EXPECT_EQ(replay_.stage, 0);
  EXPECT_EQ(replay_.players, 2);
  EXPECT_EQ(replay_.ending, ReplayEnding::kStopped);
  // The run reached the boss fight (or its pause or continue question).
  std::ifstream recorded("recorded.json");
  std::string dump((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(dump.find("\"sceneState\": 24,") != std::string::npos ||
              dump.find("\"sceneState\": 41,") != std::string::npos ||
              dump.find("\"sceneState\": 44,") != std::string::npos);

  Outcome verified = RunGame("--replay run.vrp --verify --dump played.json --dump-at " +
                             std::to_string(replay_.frames));
  EXPECT_EQ(verified.status, 0);
  EXPECT_TRUE(verified.errorLines.empty()) << verified.errorLines.front();
  std::vector<std::string> played = GameLines("played.json");
  std::vector<std::string> original = GameLines("recorded.json");
  ASSERT_EQ(played.size(), original.size());
  for (size_t k = 0; k < played.size(); ++k) ASSERT_EQ(played[k], original[k]) << "line " << k;

  // A headless run is a tool's: its replay went where --record said and nowhere
  // else, so the player's replay folder holds none of it.
  EXPECT_TRUE(ListFolder(ReplayFolder()).empty());
}

// Offset and start frame of the first span at or after frame `from` that
// toggles key; walks the input stream as replay/input_stream.h lays it out.
bool FindToggle(const Replay& replay, int64_t from, int key, size_t* offset, int64_t* start) {
  const std::vector<uint8_t>& in = replay.input;
  auto varint = [&](size_t& at) {
    uint64_t value = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
      uint8_t byte = in[at++];
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (byte < 0x80) break;
    }
    return value;
  };
  int64_t frame = 0;
  for (size_t at = 0; at < in.size();) {
    const uint64_t changes = varint(at);
    const int64_t frames = static_cast<int64_t>(varint(at));
    for (uint64_t k = 0; k < changes >> 2; ++k, ++at) {
      if (frame >= from && in[at] == key) {
        *offset = at;
        *start = frame;
        return true;
      }
    }
    at += 2 * (((changes & 1) != 0) + ((changes & 2) != 0));
    frame += frames;
  }
  return false;
}

TEST_F(MenuToBoss, AChangedInputBitIsNamedByTheFirstHashAfterIt) {
  const int kShotKey = 44;   // Z, the first player's shot
  size_t offset = 0;
  int64_t start = 0;
  ASSERT_TRUE(FindToggle(replay_, 2950, kShotKey, &offset, &start));
  std::vector<uint8_t> bytes = ReadBytes("run.vrp");
  // The input block is the body's last block but the hashes.
  const size_t inputAt = bytes.size() - 4 - 8 * replay_.hashes.size() - replay_.input.size();
  ASSERT_EQ(bytes[inputAt + offset], kShotKey);
  bytes[inputAt + offset] ^= 1;   // Z becomes X from this frame on
  const uint32_t checksum = Crc32(bytes.data() + kReplayHeaderBytes, bytes.size() - kReplayHeaderBytes);
  for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<uint8_t>(checksum >> (8 * i));
  WriteBytes("changed.vrp", bytes);

  Outcome verified = RunGame("--replay changed.vrp --verify");
  EXPECT_EQ(verified.status, 3);
  const int64_t first = (start / kReplayHashEvery + 1) * kReplayHashEvery;
  ASSERT_EQ(verified.errorLines.size(), 1u);
  EXPECT_EQ(verified.errorLines[0], "velmora: replay changed.vrp: the world differs from the "
                                    "recording at frame " + std::to_string(first) +
                                    " (it last matched at frame " +
                                    std::to_string(first - kReplayHashEvery) + ")");

  // Recorded by another build, the same replay plays with a warning, and the
  // line that names the frame says whose it was.
  Replay other;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), &other, &error)) << error;
  other.build = "velmora trial-0 0123456789ab";
  WriteBytes("other.vrp", SerializeReplay(other));
  verified = RunGame("--replay other.vrp --verify");
  EXPECT_EQ(verified.status, 3);
  ASSERT_EQ(verified.errorLines.size(), 2u);
  EXPECT_NE(verified.errorLines[0].find("warning: replay other.vrp was recorded by velmora "
                                        "trial-0 0123456789ab"),
            std::string::npos)
      << verified.errorLines[0];
  EXPECT_NE(verified.errorLines[1].find("at frame " + std::to_string(first) +
                                        " (it last matched at frame " +
                                        std::to_string(first - kReplayHashEvery) +
                                        "); it was recorded by velmora trial-0 0123456789ab"),
            std::string::npos)
      << verified.errorLines[1];
}

TEST(ReplayCommandLine, ABadReplayEndsWithOneLineAndStatusTwo) {
  DataFolder folder;
  struct Case {
    const char* fault;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"garbage", std::string(3000, '\x5a'), "it is not a replay file"},
      {"a later format", std::string("VELMORA\x1a\x02\0\0\0\0\0\0\0\0\0\0\0", 20), "format 2"},
      {"cut short", std::string("VELMORA\x1a\x01\0", 10), "cut short"},
  };
  for (const Case& c : cases) {
    std::ofstream(std::string("bad.vrp"), std::ios::binary) << c.bytes;
    Outcome outcome = RunGame("--replay bad.vrp --verify");
    EXPECT_EQ(outcome.status, 2) << c.fault;
    ASSERT_EQ(outcome.errorLines.size(), 1u) << c.fault;
    EXPECT_NE(outcome.errorLines[0].find(c.says), std::string::npos) << outcome.errorLines[0];
  }
  Outcome missing = RunGame("--replay nowhere.vrp --verify");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.errorLines.size(), 1u);
}

// A headless game is a test's or a tool's: a run it plays (here still going at
// the frame limit, so saved as stopped) goes where --record says and nowhere
// else, and without --record nowhere at all; the player's replay folder never
// fills with them.
TEST(ReplayCommandLine, AHeadlessRunSavesItsReplayOnlyWhereRecordSays) {
  const struct {
    const char* record;   // the --record argument, or null
  } cases[] = {{nullptr}, {"mine.vrp"}, {"kept/run one.vrp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record != nullptr ? c.record : "no --record");
    DataFolder folder;
    std::filesystem::create_directory("kept");
    std::string arguments = "--headless --practice --seed 1 --frames 120";
    if (c.record != nullptr) arguments += std::string(" --record '") + c.record + "'";
    Outcome outcome = RunGame(arguments);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errorLines.empty()) << outcome.errorLines.front();
    EXPECT_TRUE(ListFolder(ReplayFolder()).empty());
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
      if (entry.path().extension() == ".vrp") written.push_back(entry.path().lexically_relative(".").string());
    }
    if (c.record == nullptr) {
      EXPECT_TRUE(written.empty()) << written.front();
    } else {
      ASSERT_EQ(written, std::vector<std::string>{c.record});
      Replay replay = ReadReplay(c.record);
      EXPECT_EQ(replay.ending, ReplayEnding::kStopped);
      EXPECT_GT(replay.frames, 0);
    }
  }
}

// Run 1 is abandoned from the pause menu with shots in flight; run 2 starts from
// the main menu and carries what the game keeps of run 1.
const char kTwoRunsScript[] =
    "0:\n"
    "100: Z S Right L\n101: Right L\n106: Z S Right L\n107: Right L\n"
    "112: Z S Up I\n113: Up I\n118: Z S Up I\n119: Up I\n124: Z S\n125:\n"
    "400: Escape\n401:\n420: Down\n421:\n430: Z\n431:\n"     // pause, to the title
    "500: Z\n501:\n600: Down\n601:\n610: Z\n611:\n"           // title, two players
    "700: Z Left Shift\n701: Left Shift\n706: Z Left Shift\n707: Left Shift\n"
    "712: Z Left Shift\n713: Left Shift\n718: Z Left Shift\n719: Left Shift\n"
    "800: Z S Down K\n801: Down K\n806: Z S\n807:\n";

TEST(ReplayRun, TheSecondRunOfAProcessReplaysFromWhatTheFirstLeft) {
  DataFolder folder;
  RecordedRun run;
  run.script = kTwoRunsScript;
  run.launchPlayers = 2;
  run.practice = kPracticeStage;
  run.frames = 1200;
  Replay second = Record(run);

  std::vector<FolderEntry> saved = ListFolder(ReplayFolder());
  ASSERT_EQ(saved.size(), 2u);
  std::sort(saved.begin(), saved.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  EXPECT_NE(saved[0].name.find("_2p_abandoned.vrp"), std::string::npos) << saved[0].name;
  EXPECT_NE(saved[1].name.find("_2p_stopped.vrp"), std::string::npos) << saved[1].name;
  Replay first = ReadReplay(ReplayFolder() + "/" + saved[0].name);

  // The second run starts with the first one's trail and shots still there.
  TestGame probe;
  std::string error;
  ASSERT_TRUE(ApplyRunStart(probe.w(), second.runStart.data(), second.runStart.size(), &error));
  EXPECT_NE(probe.w().run.trails[0].x[0], 0.0);
  EXPECT_NE(probe.w().process.frame, 0);

  for (const Replay* replay : {&first, &second}) {
    PlaybackResult result = PlayBack(*replay);
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.frames, replay->frames);
    EXPECT_EQ(result.mismatchFrame, -1) << "last matched at " << result.lastMatchFrame;
  }
}

// A replay leaves out what the run start makes anew (and the stage field, which
// it empties): whatever those fields held before, the world after the run start
// is the same.
TEST(RunStart, WhatAReplayLeavesOutTheRunStartMakesAnew) {
  DataFolder folder;
  TestGame clean, filled;
  int leftOut = 0;
  for (TestGame* game : {&clean, &filled}) {
    World& w = game->w();
    SeedRandom(w, 5);
    ProcessState& p = w.process;
    p.launchPending = 1;
    p.launchPlayerCount = 2;
    p.sceneState = kSceneRestart;
    if (game == &filled) {
      auto fill = [&leftOut](const char* field, auto& value, FieldRole role) {
        if (role != FieldRole::kRules || !MadeByTheRunStart(field)) return;
        std::memset(&value, 0x5a, sizeof value);
        ++leftOut;
      };
      VisitFields(w.process, fill);
      VisitFields(w.run, fill);
      std::memset(&w.stage, 0x5a, sizeof w.stage);
    }
    StepScene(w);   // the restart, then the run start
    ASSERT_EQ(p.sceneState, kSceneStartRun);
    StepScene(w);
    ASSERT_EQ(p.sceneState, kSceneLoadDialogue1);
  }
  EXPECT_GE(leftOut, 1);
  EXPECT_EQ(HashWorld(clean.w()), HashWorld(filled.w()));
}

TEST(ReplayRun, ThePlatformsClockAndDevicesPlayNoPart) {
  DataFolder folder;
  RecordedRun run;
  // The first dialogue, the stage and a pause: text widths, a screen capture.
  run.script =
      "0:\n30: Z Left Shift\n31: Left Shift\n36: Z Left Shift\n37: Left Shift\n"
      "42: Z Left Shift\n43: Left Shift\n48: Z Left Shift\n49: Left Shift\n"
      "300: Z S Right\n301: Right\n400: Escape\n401:\n460: Escape\n461:\n"
      "500: Z S Up K\n501: Up K\n560:\n";
  run.launchPlayers = 2;
  run.frames = 700;
  Replay replay = Record(run);
  ASSERT_GT(replay.frames, 600);
  HeadlessPlatform::Options other{true, false, 987654};   // drawn, another clock
  PlaybackResult result = PlayBack(replay, other);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.mismatchFrame, -1) << "last matched at " << result.lastMatchFrame;
}

// The language only changes the words shown: a run recorded reading one language
// verifies reading the other, through the story scenes, whose pages the players
// turn and skip, and the stage.
TEST(ReplayRun, ARunRecordedInOneLanguageVerifiesInTheOther) {
  DataFolder folder;
  const Language kJa = Language::kJapanese, kEn = Language::kEnglish;
  const struct {
    Language recorded, played;
  } cases[] = {{kJa, kEn}, {kEn, kJa}};
  for (const auto& c : cases) {
    RecordedRun run;
    run.script =
        "0:\n30: Z\n31:\n90: Z\n91:\n95: Z\n96:\n200: Left Shift\n230:\n"
        "300: Z Right\n301: Right\n400: Escape\n401:\n460: Escape\n461:\n";
    run.launchPlayers = 2;
    run.frames = 700;
    run.language = c.recorded;
    Replay replay = Record(run);
    ASSERT_GT(replay.frames, 600);
    HeadlessPlatform::Options drawn{true, false, 1000};
    PlaybackResult result = PlayBack(replay, drawn, c.played);
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.mismatchFrame, -1) << "last matched at " << result.lastMatchFrame;
  }
}

TEST(ReplayRecorder, AFullRecordingEndsWhereItStillFitsAndStillVerifies) {
  DataFolder folder;
  RecordedRun run;
  // Input that changes on every frame: one span a frame.
  std::ostringstream script;
  for (int f = 0; f < 600; ++f) script << f << ": " << (f % 2 ? "Z Up" : "S Down") << "\n";
  run.script = script.str();
  run.launchPlayers = 2;
  run.practice = kPracticeStage;
  run.frames = 600;
  run.inputBytes = 2 * 280 + 1000;   // the closing span's room and about 200 frames
  Replay replay = Record(run);
  EXPECT_EQ(replay.ending, ReplayEnding::kStopped);
  EXPECT_GT(replay.frames, 100);
  EXPECT_LT(replay.frames, 400);
  PlaybackResult result = PlayBack(replay);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.mismatchFrame, -1);
}

// Boss practice is part of the run's start: its replay starts at the boss entry
// as the run did, and verifies.
TEST(ReplayRun, ABossPracticeRunReplaysFromItsBossEntry) {
  DataFolder folder;
  RecordedRun run;
  run.script = "0: Z\n90: Z Up\n150: Z Down\n240: Z Left\n";
  run.launchPlayers = 2;
  run.practice = kPracticeBoss;
  run.frames = 400;
  Replay replay = Record(run);
  TestGame probe;
  std::string error;
  ASSERT_TRUE(ApplyRunStart(probe.w(), replay.runStart.data(), replay.runStart.size(), &error))
      << error;
  EXPECT_EQ(probe.w().process.practice, kPracticeBoss);
  PlaybackResult result = PlayBack(replay);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.frames, replay.frames);
  EXPECT_EQ(result.mismatchFrame, -1) << "last matched at " << result.lastMatchFrame;
}

// A crafted file may hold any starting values the reader admits: at either edge
// of every range, a run of stage, dialogue, pause and continue plays through
// without fault (the sanitizer build checks every step) and without hanging.
TEST(ReplayRun, StartingValuesAtTheEdgesOfTheirRangesPlayWithoutFault) {
  DataFolder folder;
  RecordedRun run;
  run.script = kTwoRunsScript;
  run.launchPlayers = 2;
  run.frames = 700;
  const Replay recorded = Record(run);
  for (bool high : {false, true}) {
    Replay crafted = recorded;
    std::vector<uint8_t> scratch(kRunStartMaxBytes), start(kRunStartMaxBytes);
    start.resize(CaptureEdgeRunStart(high, scratch.data(), start.data()));
    crafted.runStart = start;
    std::vector<uint8_t> bytes = SerializeReplay(crafted);
    Replay read;
    std::string error;
    ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), &read, &error)) << error;
    PlaybackResult result = PlayBack(read);
    // The recorded hashes do not fit these values; the run may end early.
    EXPECT_GT(result.frames, 0) << (high ? "high" : "low");
  }
}

// A configuration may hold any level of three digits (an old or hand-edited
// file): the game plays the loudest of its five, and the run's replay, written
// and read back as a file, verifies.
TEST(ReplayRun, ARunWithLevelsAboveTheFiveInItsConfigurationVerifies) {
  DataFolder folder;
  std::ofstream(folder.path() + "/dat/config/config.cfg", std::ios::binary)
      << "/c\n4,6,4,6,10,9,123\n";
  RecordedRun run;
  run.script = "0: Z\n60: Z Up\n";
  run.launchPlayers = 2;
  run.practice = kPracticeStage;
  run.frames = 300;
  const Replay recorded = Record(run);
  const std::vector<uint8_t> bytes = SerializeReplay(recorded);
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), &read, &error)) << error;
  const PlaybackResult result = PlayBack(read);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.mismatchFrame, -1) << "last matched at " << result.lastMatchFrame;
}

}  // namespace
