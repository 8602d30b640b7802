// The configuration file: a comment line, then seven short fields.
#include "input/config.h"

#include <cstdio>
#include <string>

#include "world/file_errors.h"
#include "world/text_reader.h"
#include "world/world.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "platform/text.h"

FieldEnd ReadShortField(TextReader& file, int* value) {
  char text[4] = {};
  for (int i = 0; i < 3; ++i) {
    int c = file.Next();
    if (c == -1) {
      *value = DecimalField(text);
      return i > 0 ? FieldEnd::kEndOfFileAfterText : FieldEnd::kEndOfFileEmpty;
    }
    if (c == ',' || c == '\n') break;
    text[i] = static_cast<char>(c);
  }
  *value = DecimalField(text);
  return FieldEnd::kSeparator;
}

void ReadConfig(World& world) {
  TextReader file;
  if (!file.Open(kConfigPath, TextReader::End::kFile)) {
    ShowFileError(world, "コンフィグファイルが見つかりません", kConfigPath);
    return;
  }
  // A file cut inside its comment line keeps every default.
  if (!file.SkipLine()) return;
  ProcessState& p = world.process;
  int32_t* const targets[7][2] = {
      {&p.buttonMap[kFirstPlayer][kActionShot], &p.keyConfigEdit[0]},
      {&p.buttonMap[kFirstPlayer][kActionSkip], &p.keyConfigEdit[1]},
      {&p.buttonMap[kSecondPlayer][kActionShot], &p.keyConfigEdit[3]},
      {&p.buttonMap[kSecondPlayer][kActionSkip], &p.keyConfigEdit[4]},
      {&p.buttonMap[kFirstPlayer][kActionPause], &p.keyConfigEdit[2]},
      {&p.bgmVolumeLevel, nullptr},
      {&p.seVolumeLevel, nullptr},
  };
  for (auto& target : targets) {
    int value = 0;
    FieldEnd end = ReadShortField(file, &value);
    // A file that ends early keeps the values its missing fields would have set;
    // a last field without its line end still counts.
    if (end == FieldEnd::kEndOfFileEmpty) return;
    *target[0] = value;
    if (target[1] != nullptr) *target[1] = value;
    if (end == FieldEnd::kEndOfFileAfterText) return;
  }
}

void WriteConfig(World& world) {
  const ProcessState& p = world.process;
  char values[128];
  const int32_t* first = p.buttonMap[kFirstPlayer];
  const int32_t* second = p.buttonMap[kSecondPlayer];
  std::snprintf(values, sizeof values, "%d,%d,%d,%d,%d,%d,%d\n", first[kActionShot],
                first[kActionSkip], second[kActionShot], second[kActionSkip], first[kActionPause],
                p.bgmVolumeLevel, p.seVolumeLevel);
  // The file is Shift-JIS text like every data file of the game.
  std::string content = Utf8ToCp932("/1ショット,1スキップ,2ショット,2スキップ,一時停止,BMG,SE\n");
  content += values;
  if (!ReplaceFile(kConfigPath, content.data(), content.size())) {
    ShowFileError(world, "コンフィグファイルが開けません", kConfigPath);
  }
}
