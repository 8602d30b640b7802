// The replay file: the input stream gives back every frame it was given, the
// starting values go across worlds whole, and the reader refuses every kind of
// bad file with one line and without reading outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "replay/input_stream.h"
#include "replay/replay_file.h"
#include "replay/run_start.h"
#include "tests/replay_support.h"
#include "world/world.h"

namespace {

FrameInput WithKeys(std::initializer_list<int> keys, uint16_t pad1 = 0, uint16_t pad2 = 0) {
  FrameInput input{};
  for (int k : keys) input.keys[k >> 3] = static_cast<uint8_t>(input.keys[k >> 3] | 1 << (k & 7));
  input.pads[0] = pad1;
  input.pads[1] = pad2;
  return input;
}

FrameInput AllKeys() {
  FrameInput input{};
  std::memset(input.keys, 0xff, sizeof input.keys);
  return input;
}

TEST(InputStream, EveryFrameComesBackAsItWasRecorded) {
  struct Hold {
    const char* what;
    FrameInput input;
    int frames;
  };
  const Hold holds[] = {
      {"nothing held at the start", FrameInput{}, 3},
      {"one key for longer than a one-byte count", WithKeys({44}), 300},
      {"a second key joins", WithKeys({44, 200}), 1},
      {"every key at once", AllKeys(), 2},
      {"every key let go", FrameInput{}, 1},
      {"joypad 1 alone", WithKeys({}, 0x8011), 5},
      {"joypad 2 and a key, joypad 1 let go", WithKeys({255, 0}, 0, 0xffff), 1},
      {"keys 0 and 255 swap for 1", WithKeys({1, 254}, 0, 0xffff), 1},
  };
  std::vector<FrameInput> frames;
  std::vector<uint8_t> buffer(1 << 16);
  InputEncoder encoder(buffer.data(), buffer.size());
  for (const Hold& hold : holds) {
    for (int f = 0; f < hold.frames; ++f) {
      ASSERT_TRUE(encoder.HasRoom());
      encoder.Add(hold.input);
      frames.push_back(hold.input);
    }
  }
  encoder.Finish();
  const int64_t count = static_cast<int64_t>(frames.size());
  ASSERT_EQ(encoder.frames(), count);

  const char* why = nullptr;
  EXPECT_TRUE(InputDecoder::Check(encoder.data(), encoder.size(), count, &why));
  EXPECT_FALSE(InputDecoder::Check(encoder.data(), encoder.size(), count - 1, &why));
  EXPECT_FALSE(InputDecoder::Check(encoder.data(), encoder.size(), count + 1, &why));
  EXPECT_FALSE(InputDecoder::Check(encoder.data(), encoder.size() - 1, count, &why));

  InputDecoder decoder(encoder.data(), encoder.size());
  FrameInput got{};
  for (size_t f = 0; f < frames.size(); ++f) {
    ASSERT_TRUE(decoder.Next(&got)) << "frame " << f;
    EXPECT_TRUE(got == frames[f]) << "frame " << f;
  }
  EXPECT_FALSE(decoder.Next(&got));
}

TEST(InputStream, TheGameReadsTheBitsItCountsFrom) {
  uint8_t keys[256] = {};
  keys[44] = 1;
  keys[200] = 7;   // any non-zero state is a key that is down
  const int32_t pads[2] = {0x10001, -1};
  FrameInput input = MakeFrameInput(keys, pads);
  uint8_t back[256];
  int32_t padsBack[2];
  ExpandFrameInput(input, back, padsBack);
  EXPECT_EQ(back[44], 1);
  EXPECT_EQ(back[200], 1);
  EXPECT_EQ(back[45], 0);
  // The hold counters read bits 0 to 15 of a joypad only.
  EXPECT_EQ(padsBack[0], 1);
  EXPECT_EQ(padsBack[1], 0xffff);
}

// What a run keeps from the last one goes across to another world whole.
TEST(RunStart, CarriedValuesGoAcrossWhole) {
  TestGame from;
  World& a = from.w();
  a.process.sceneState = kSceneStartRun;
  a.process.frame = 12345;
  a.process.random.state = 0x0123456789abcdefULL;
  a.process.stageIndex = 6;
  a.process.playerCount = 2;
  a.process.keyHoldCount[44] = 17;
  a.process.continueScreen.counter = 70;
  a.process.pauseCursors[1] = 1;
  a.run.players[1].mainShots[15].active = 1;
  a.run.players[1].mainShots[15].x = 612.25;
  a.run.trails[0].y[99] = -3.5;
  a.run.items[7].kind = kItemLife;
  a.run.items[7].vy = 0.125;
  a.run.shake.shakeX = -4;
  a.run.players[0].options[2].image = 1;   // the picture, by character
  a.process.musicHandle = 77;              // the platform's: not carried
  a.process.assets.chainImage = 78;
  std::vector<uint8_t> scratch(kRunStartMaxBytes), bytes(kRunStartMaxBytes);
  size_t size = CaptureRunStart(a, scratch.data(), bytes.data());
  ASSERT_GT(size, 0u);

  TestGame to;
  World& b = to.w();
  std::string error;
  ASSERT_TRUE(ApplyRunStart(b, bytes.data(), size, &error)) << error;
  EXPECT_EQ(b.process.frame, 12345);
  EXPECT_EQ(b.process.random.state, 0x0123456789abcdefULL);
  EXPECT_EQ(b.process.stageIndex, 6);
  EXPECT_EQ(b.process.keyHoldCount[44], 17);
  EXPECT_EQ(b.process.continueScreen.counter, 70);
  EXPECT_EQ(b.process.pauseCursors[1], 1);
  EXPECT_EQ(b.run.players[1].mainShots[15].x, 612.25);
  EXPECT_EQ(b.run.trails[0].y[99], -3.5);
  EXPECT_EQ(b.run.items[7].vy, 0.125);
  EXPECT_EQ(b.run.shake.shakeX, -4);
  EXPECT_EQ(b.run.players[0].options[2].image, 1);
  EXPECT_EQ(b.process.musicHandle, 0);
  EXPECT_EQ(b.process.assets.chainImage, 0);
  // And nothing is lost on the way: the second capture is the first.
  std::vector<uint8_t> again(kRunStartMaxBytes);
  ASSERT_EQ(CaptureRunStart(b, scratch.data(), again.data()), size);
  EXPECT_EQ(std::memcmp(again.data(), bytes.data(), size), 0);
}

// The starting values of a world set up for a run for two, changed by set.
std::vector<uint8_t> CaptureStart(const std::function<void(World&)>& set) {
  TestGame game;
  World& w = game.w();
  w.process.sceneState = kSceneStartRun;
  w.process.playerCount = 2;
  if (set) set(w);
  std::vector<uint8_t> scratch(kRunStartMaxBytes), start(kRunStartMaxBytes);
  start.resize(CaptureRunStart(w, scratch.data(), start.data()));
  return start;
}

// Sets an integer (each value of an array of them); false for any other type.
template <typename T>
bool Assign(T& value, int64_t to) {
  if constexpr (std::is_array_v<T>) {
    bool all = true;
    for (auto& element : value) all = Assign(element, to) && all;
    return all;
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
    value = static_cast<T>(to);
    return true;
  } else {
    return false;
  }
}

// Sets a record's integer field of that name; false when the record has none.
template <typename R>
bool SetField(R& record, const char* name, int64_t to) {
  bool found = false;
  VisitFields(record, [&](const char* field, auto& value, FieldRole) {
    if (std::strcmp(field, name) == 0) found = Assign(value, to);
  });
  return found;
}

// The ranges the game's rules give the values a replay's start may hold, by
// record: the reader's bounds tables must hold exactly these, so that a bound
// widened, narrowed or dropped there is caught here.
constexpr RunStartBound kProcessRules[] = {
    {"sceneState", kSceneStartRun, kSceneStartRun},   // captured on the run set-up's frame
    {"quitRequested", 0, 0},
    {"stageIndex", 0, kStageNumbers - 1},
    {"playerCount", 1, 2},
    {"seVolumeLevel", 0, 4},   // the key-configuration screen's five levels
    {"bgmVolumeLevel", 0, 4},
    {"pauseCursors", 0, 1},
    {"launchPending", 0, 1},
    {"launchPlayerCount", 0, 2},
    {"launchStageIndex", 0, kStageNumbers - 1},
    {"practice", kPracticeNone, kPracticeBoss},
};
constexpr RunStartBound kPlayerRules[] = {
    {"state", kPlayerOut, kPlayerEntering},
    {"formation", 0, 2},
    {"playerNumber", 0, 1},
};
constexpr RunStartBound kContinueRules[] = {{"cursor", 0, 1}, {"leaving", 0, 1}};
constexpr RunStartBound kItemRules[] = {{"kind", kItemSpeed, kItemLife}};

// A record's rules against the reader's table, then each rule in every place
// such a record has in the world (both players, the first and the last item):
// its first and last value are taken, one beyond either end is refused.
template <typename R>
void TakeEveryBoundAtBothEnds(const char* record, std::span<const RunStartBound> rules,
                              std::initializer_list<R& (*)(World&)> places) {
  const std::span<const RunStartBound> table = RunStartBoundsOf<R>();
  ASSERT_EQ(table.size(), rules.size()) << record << ": a bound without its rule here";
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_STREQ(table[i].field, rules[i].field) << record;
    EXPECT_EQ(table[i].low, rules[i].low) << record << " " << rules[i].field;
    EXPECT_EQ(table[i].high, rules[i].high) << record << " " << rules[i].field;
  }
  for (const RunStartBound& bound : rules) {
    int placeIndex = 0;
    for (R& (*place)(World&) : places) {
      for (int64_t value : {int64_t{bound.low} - 1, int64_t{bound.low}, int64_t{bound.high},
                            int64_t{bound.high} + 1}) {
        SCOPED_TRACE(std::string(record) + " " + std::to_string(placeIndex) + " " + bound.field +
                     " = " + std::to_string(value));
        bool found = false;
        const std::vector<uint8_t> start =
            CaptureStart([&](World& w) { found = SetField(place(w), bound.field, value); });
        ASSERT_TRUE(found);
        std::string error;
        const bool inside = value >= bound.low && value <= bound.high;
        EXPECT_EQ(CheckRunStart(start.data(), start.size(), &error), inside) << error;
        if (!inside) {
          EXPECT_EQ(error, "its starting values are out of range");
        }
      }
      ++placeIndex;
    }
  }
}

// Starting values that no run reaches are refused, each on its own: a value
// that picks a table row, a scene or a player outside its bound, a counter far
// beyond any run's, a real that is not a number or is huge.
TEST(RunStart, AValueOutsideItsBoundIsRefused) {
  struct Case {
    const char* value;
    std::function<void(World&)> set;
  };
  const Case cases[] = {
      {"scene other than the run set-up", [](World& w) { w.process.sceneState = kSceneTitle; }},
      {"stage past the last", [](World& w) { w.process.stageIndex = kStageNumbers; }},
      {"no players", [](World& w) { w.process.playerCount = 0; }},
      {"three players", [](World& w) { w.process.playerCount = 3; }},
      {"sixth volume level", [](World& w) { w.process.seVolumeLevel = 5; }},
      {"pause cursor 2", [](World& w) { w.process.pauseCursors[1] = 2; }},
      {"launch stage -1", [](World& w) { w.process.launchStageIndex = -1; }},
      {"continue cursor 2", [](World& w) { w.process.continueScreen.cursor = 2; }},
      {"player state 4",
       [](World& w) { w.run.players[1].state = static_cast<PlayerState>(kPlayerEntering + 1); }},
      {"formation 3", [](World& w) { w.run.players[0].formation = 3; }},
      {"player number 2",
       [](World& w) { w.run.players[1].playerNumber = static_cast<PlayerIndex>(2); }},
      {"item kind none", [](World& w) { w.run.items[15].kind = kItemNone; }},
      {"lives past any run's", [](World& w) { w.run.players[0].lives = (1 << 28) + 1; }},
      {"negative frame", [](World& w) { w.process.frame = -1; }},
      {"trail not a number", [](World& w) { w.run.trails[1].x[5] = std::nan(""); }},
      {"companion far away", [](World& w) { w.run.companion.x = 1e10; }},
      {"shot speed huge",
       [](World& w) { w.run.players[1].optionShots[29].vx = -1e300; }},
  };
  std::string error;
  const std::vector<uint8_t> good = CaptureStart(nullptr);
  ASSERT_TRUE(CheckRunStart(good.data(), good.size(), &error)) << error;
  for (const Case& c : cases) {
    const std::vector<uint8_t> bad = CaptureStart(c.set);
    error.clear();
    EXPECT_FALSE(CheckRunStart(bad.data(), bad.size(), &error)) << c.value;
    EXPECT_EQ(error, "its starting values are out of range") << c.value;
  }
}

TEST(RunStart, EveryBoundHoldsAtBothEndsAndIsRefusedOneBeyond) {
  TakeEveryBoundAtBothEnds<ProcessState>("process", kProcessRules, {[](World& w) -> ProcessState& {
                                           return w.process;
                                         }});
  TakeEveryBoundAtBothEnds<ContinueScreen>("continue screen", kContinueRules,
                                           {[](World& w) -> ContinueScreen& {
                                             return w.process.continueScreen;
                                           }});
  TakeEveryBoundAtBothEnds<PlayerRecord>(
      "player", kPlayerRules,
      {[](World& w) -> PlayerRecord& { return w.run.players[0]; },
       [](World& w) -> PlayerRecord& { return w.run.players[1]; }});
  TakeEveryBoundAtBothEnds<ItemRecord>(
      "item", kItemRules,
      {[](World& w) -> ItemRecord& { return w.run.items[0]; },
       [](World& w) -> ItemRecord& { return w.run.items[kItemPoolSize - 1]; }});
}

// Where no rule says more, an integer, the frame and a real each hold up to
// their limit and are refused just beyond it, at both ends.
TEST(RunStart, TheLimitsForAnyValueHoldAtBothEnds) {
  const double real = kRunStartRealLimit;
  const struct {
    const char* value;
    std::function<void(World&)> set;
    bool inside;
  } cases[] = {
      {"lives at the limit", [](World& w) { w.run.players[1].lives = kRunStartIntLimit; }, true},
      {"lives past it", [](World& w) { w.run.players[1].lives = kRunStartIntLimit + 1; }, false},
      {"power at the low limit", [](World& w) { w.run.players[0].power = -kRunStartIntLimit; },
       true},
      {"power below it", [](World& w) { w.run.players[0].power = -kRunStartIntLimit - 1; }, false},
      {"frame 0", [](World& w) { w.process.frame = 0; }, true},
      {"frame at the limit", [](World& w) { w.process.frame = kRunStartFrameLimit; }, true},
      {"frame past it", [](World& w) { w.process.frame = kRunStartFrameLimit + 1; }, false},
      {"companion at the limit", [real](World& w) { w.run.companion.x = real; }, true},
      {"companion just past it",
       [real](World& w) { w.run.companion.x = std::nextafter(real, 2 * real); }, false},
      {"trail at the low limit", [real](World& w) { w.run.trails[1].y[0] = -real; }, true},
      {"trail just below it",
       [real](World& w) { w.run.trails[1].y[0] = std::nextafter(-real, -2 * real); }, false},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> start = CaptureStart(c.set);
    std::string error;
    EXPECT_EQ(CheckRunStart(start.data(), start.size(), &error), c.inside) << c.value << ": " << error;
  }
}

// A short practice run for two, recorded, to break in the ways below.
const Replay& ShortReplay() {
  static const Replay replay = [] {
    DataFolder folder;
    RecordedRun run;
    run.script = "0:\n30: Z S Up\n31: Up\n90: Z S Down K\n91: Down\n150:\n";
    run.launchPlayers = 2;
    run.practice = kPracticeStage;
    run.frames = 200;
    return Record(run);
  }();
  return replay;
}

std::vector<uint8_t> Bytes(const Replay& replay) { return SerializeReplay(replay); }

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ReplayFile, AReplayReadsBackAsItWasWritten) {
  const Replay& replay = ShortReplay();
  ASSERT_EQ(replay.frames, 198);   // the run is set up on the process's third frame
  std::vector<uint8_t> bytes = Bytes(replay);
  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), &back, &error)) << error;
  EXPECT_EQ(back.stage, 0);
  EXPECT_EQ(back.players, 2);
  EXPECT_EQ(back.ending, ReplayEnding::kStopped);
  EXPECT_EQ(back.hashes.size(), 198u / 60 + 1);
  EXPECT_EQ(Bytes(back), bytes);
}

// The checksum is CRC-32 as zlib and PNG compute it: the standard check value,
// and that of a single byte, which a loop that skips the first or the last misses.
TEST(ReplayFile, TheChecksumIsTheStandardCrc32) {
  const char* check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
  const uint8_t one[] = {'a'};
  EXPECT_EQ(Crc32(one, 1), 0xE8B7BE43u);
}

TEST(ReplayFile, EveryKindOfBadFileIsRefusedWithOneLine) {
  struct Case {
    const char* fault;
    std::function<std::vector<uint8_t>()> make;
    const char* says;
  };
  auto edited = [](std::function<void(Replay&)> edit) {
    return [edit] {
      Replay replay = ShortReplay();
      edit(replay);
      return Bytes(replay);   // a checksum that fits the edit
    };
  };
  auto raw = [](std::function<void(std::vector<uint8_t>&)> edit) {
    return [edit] {
      std::vector<uint8_t> bytes = Bytes(ShortReplay());
      edit(bytes);
      return bytes;
    };
  };
  const Case cases[] = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "not a replay file"},
      {"garbage",
       [] {
         std::vector<uint8_t> bytes(4096);
         std::mt19937 random(7);
         for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
         return bytes;
       },
       "not a replay file"},
      {"cut in the header", raw([](auto& b) { b.resize(14); }), "cut short"},
      {"cut in the body", raw([](auto& b) { b.resize(b.size() - 9); }), "cut short"},
      {"a body larger than the file", raw([](auto& b) { PutU32(b, 12, 0xffffffffu); }),
       "cut short"},
      {"bytes past the end", raw([](auto& b) { b.push_back(0); }), "past its end"},
      {"one byte damaged", raw([](auto& b) { b[b.size() / 2] ^= 0x10; }), "checksum"},
      {"the body's first byte damaged", raw([](auto& b) { b[kReplayHeaderBytes] ^= 0x01; }),
       "checksum"},
      {"the last byte damaged", raw([](auto& b) { b.back() ^= 0x80; }), "checksum"},
      {"another format version", raw([](auto& b) { PutU32(b, 8, kReplayVersion + 1); }),
       "format 2"},
      {"absurdly large", raw([](auto& b) { b.resize(kReplayMaxBytes + 1); }), "too large"},
      {"an unknown stage", edited([](Replay& r) { r.stage = 3; }), "names no stage"},
      {"three players", edited([](Replay& r) { r.players = 3; }), "player count"},
      {"an unknown ending", edited([](Replay& r) { r.ending = ReplayEnding::kEndingCount; }),
       "ending"},
      {"more frames than its input", edited([](Replay& r) { r.frames += 1; }),
       "does not cover"},
      {"a hash missing", edited([](Replay& r) { r.hashes.pop_back(); }), "hashes"},
      {"input cut short", edited([](Replay& r) { r.input.pop_back(); }), "input"},
      {"a build that spans lines",
       edited([](Replay& r) { r.build = "velmora trial-1\nvelmora: replay ok"; }),
       "not plain text"},
      {"starting values cut short", edited([](Replay& r) { r.runStart.resize(5); }),
       "starting values"},
      {"a starting value out of range",
       edited([](Replay& r) {
         TestGame game;
         game.w().process.sceneState = kSceneStartRun;
         game.w().process.playerCount = 7;
         std::vector<uint8_t> scratch(kRunStartMaxBytes), start(kRunStartMaxBytes);
         start.resize(CaptureRunStart(game.w(), scratch.data(), start.data()));
         r.runStart = start;
       }),
       "out of range"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.make();
    // A copy of exactly the file's size, so that a read past it is caught.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
    if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
    Replay replay;
    std::string error;
    EXPECT_FALSE(ParseReplay(exact.get(), bytes.size(), &replay, &error)) << c.fault;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.fault << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.fault;
  }
}

// A small replay against its bytes written out by hand from the format's
// description (the checksum is the standard CRC-32 of the 62 body bytes).
TEST(ReplayFile, TheBytesAreTheFormatsFieldByField) {
  Replay replay;
  replay.build = "b1";
  replay.recordedAt = "2026-01-02 03:04:05";
  replay.stage = 6;
  replay.players = 2;
  replay.ending = ReplayEnding::kStopped;
  replay.frames = 60;
  replay.runStart = {1, 2, 3};
  replay.input = {0x2a};
  replay.hashes = {0x0123456789abcdefULL, 0xfedcba9876543210ULL};
  std::vector<uint8_t> expected = {
      'V', 'E', 'L', 'M', 'O', 'R', 'A', 0x1a,  // magic
      0x01, 0x00, 0x00, 0x00,                   // version
      0x3e, 0x00, 0x00, 0x00,                   // body size
      0x12, 0x43, 0xbe, 0xec,                   // checksum
      0x02, 'b', '1',                           // build
      0x13,                                     // recordedAt
  };
  for (char c : std::string("2026-01-02 03:04:05")) expected.push_back(static_cast<uint8_t>(c));
  const uint8_t rest[] = {
      0x06, 0x02, 0x04,                                // stage, players, ending
      0x3c, 0x00, 0x00, 0x00,                          // frames
      0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03,        // runStart
      0x01, 0x00, 0x00, 0x00, 0x2a,                    // input
      0x02, 0x00, 0x00, 0x00,                          // hashes
      0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01,  //
      0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,  //
  };
  expected.insert(expected.end(), std::begin(rest), std::end(rest));
  EXPECT_EQ(SerializeReplay(replay), expected);
}

}  // namespace
