// The state dump: every field of every record under its own name, free pool
// slots left out, the block grid shown for the window only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "game/dump.h"
#include "tests/test_support.h"
#include "world/hash.h"
#include "world/json_writer.h"
#include "world/record_json.h"
#include "world/world.h"

namespace {

std::string JsonText(const std::function<void(JsonWriter&)>& write) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    JsonWriter json(file);
    write(json);
  }
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

std::string DumpText(World& world) {
  return JsonText([&world](JsonWriter& json) { DumpWorld(json, world); });
}

// The text without blanks, for needles that span a line break.
std::string Packed(const std::string& text) {
  std::string packed;
  for (char c : text) {
    if (c != ' ' && c != '\n') packed += c;
  }
  return packed;
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// A world with one bullet in flight from a block, one effect, and a turret.
struct DumpGame : TestGame {
  DumpGame() {
    World& state = w();
    state.stage.mapWidth = 30;
    state.stage.mapRows = 3;
    state.stage.blocks[1][3].present = 1;
    state.stage.blocks[1][3].behaviour = 1;
    state.stage.blocks[2][5].bullets[7].active = 1;          // a block gone, its bullet flying
    state.stage.blocks[2][5].bullets[7].emitterReal = 0.25;
    state.stage.blocks[1][20].present = 1;                   // beyond the window
    state.stage.blocks[1][20].hitPoints = 4321;
    state.run.effects[5].active = 1;
    state.run.effects[5].beamThickness = 17.5;
    state.run.effects[6].beamThickness = 99.5;               // a free slot
  }
};

TEST(Dump, EveryFieldOfARecordAppearsUnderItsOwnName) {
  DumpGame game;
  const std::string text = DumpText(game.w());
  int fields = 0;
  VisitFields(BulletRecord{}, [&](const char* name, const auto&, FieldRole) {
    ++fields;
    EXPECT_GT(Count(text, std::string("\"") + name + "\": "), 0) << name;
  });
  ASSERT_GT(fields, 0);
  // Handles and pacing are dumped too, though no rule reads them.
  for (const char* name : {"\"pacing\": ", "\"frameCycleIndex\": ", "\"soundEffects\": ",
                           "\"musicHandle\": ", "\"pauseCapture\": "}) {
    EXPECT_EQ(Count(text, name), 1) << name;
  }
}

TEST(Dump, FreeSlotsAreLeftOutAndUsedOnesCarryTheirSlot) {
  DumpGame game;
  const std::string text = DumpText(game.w());
  EXPECT_EQ(Count(text, "\"beamThickness\": 17.5"), 1);
  EXPECT_EQ(Count(text, "\"beamThickness\": 99.5"), 0);
  EXPECT_EQ(Count(Packed(text), "\"slot\":5,\"active\":1"), 1);
  EXPECT_EQ(Count(text, "\"emitterReal\": 0.25"), 1);
  EXPECT_EQ(Count(Packed(text), "\"slot\":7,\"active\":1"), 1);
}

TEST(Dump, TheBlockGridShowsTheWindowsCellsThatHoldABlockOrABullet) {
  DumpGame game;
  const std::string text = DumpText(game.w());
  EXPECT_EQ(Count(text, "\"column0\": 0"), 1);
  EXPECT_EQ(Count(text, "\"column1\": 17"), 1);
  EXPECT_EQ(Count(text, "\"column\": "), 2);
  EXPECT_EQ(Count(text, "\"column\": 3"), 1);
  EXPECT_EQ(Count(text, "\"column\": 5"), 1);
  EXPECT_EQ(Count(text, "\"hitPoints\": 4321"), 0);
}

TEST(Dump, EndsWithTheWorldHash) {
  DumpGame game;
  const std::string text = DumpText(game.w());
  char hash[32];
  std::snprintf(hash, sizeof hash, "\"hash\": \"%016llx\"",
                static_cast<unsigned long long>(HashWorld(game.w())));
  EXPECT_EQ(Count(text, hash), 1);
}

// A field of an enum type is dumped as the integer it holds: a record and its
// twin declared with plain integers write the same text.
enum class Mood : int32_t { kCalm = 0, kCross = -3 };
enum Tint : int32_t { kTintNone = 0, kTintRed = 7 };
#define TYPED_TWIN_FIELDS(FIELD, OUTSIDE) \
  FIELD(Mood, mood, )                       \
  FIELD(Tint, tint, )                       \
  FIELD(Tint, tints, [3])                   \
  FIELD(Mood, moods, [2][2])
#define PLAIN_TWIN_FIELDS(FIELD, OUTSIDE) \
  FIELD(int32_t, mood, )                    \
  FIELD(int32_t, tint, )                    \
  FIELD(int32_t, tints, [3])                \
  FIELD(int32_t, moods, [2][2])
VELMORA_RECORD(TypedTwin, TYPED_TWIN_FIELDS)
VELMORA_RECORD(PlainTwin, PLAIN_TWIN_FIELDS)

TEST(Dump, AnEnumFieldIsWrittenAsTheIntegerItHolds) {
  const TypedTwin typed = {Mood::kCross, kTintRed, {kTintNone, kTintRed, kTintNone},
                           {{Mood::kCalm, Mood::kCross}, {Mood::kCross, Mood::kCalm}}};
  const PlainTwin plain = {-3, 7, {0, 7, 0}, {{0, -3}, {-3, 0}}};
  auto text = [](const auto& record) {
    return JsonText([&record](JsonWriter& json) {
      auto showAll = [](const auto&) { return true; };
      RecordWriter<decltype(showAll)> out(json, showAll);
      out.Write("twin", record);
    });
  };
  const std::string typedText = text(typed);
  EXPECT_EQ(typedText, text(plain));
  EXPECT_EQ(Count(Packed(typedText), "\"mood\":-3,\"tint\":7,\"tints\":[0,7,0]"), 1) << typedText;
}

}  // namespace
