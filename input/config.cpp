// The configuration file: a comment line, then seven short fields.
#include "input/config.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "world/file_errors.h"
#include "world/notice_text.h"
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
    ShowFileError(world, NoticeFor(world, Notice::kConfigMissing), kConfigPath);
    return;
  }
  // A file cut inside its comment line keeps every default.
  if (!file.SkipLine()) return;
  ProcessState& p = world.process;
  // A field holds up to three digits (or a sign and two); a level outside the
  // five the game has is read as the nearest of them, so that every run a
  // player starts can be replayed. Button numbers stay as written: the input
  // code guards against those.
  const struct {
    int32_t* value;
    int32_t* edit;  // the key-configuration screen's copy, if any
    bool level;
  } targets[7] = {
      {&p.buttonMap[kFirstPlayer][kActionShot], &p.keyConfigEdit[0], false},
      {&p.buttonMap[kFirstPlayer][kActionSkip], &p.keyConfigEdit[1], false},
      {&p.buttonMap[kSecondPlayer][kActionShot], &p.keyConfigEdit[3], false},
      {&p.buttonMap[kSecondPlayer][kActionSkip], &p.keyConfigEdit[4], false},
      {&p.buttonMap[kFirstPlayer][kActionPause], &p.keyConfigEdit[2], false},
      {&p.bgmVolumeLevel, nullptr, true},
      {&p.seVolumeLevel, nullptr, true},
  };
  for (const auto& target : targets) {
    int value = 0;
    FieldEnd end = ReadShortField(file, &value);
    // A file that ends early keeps the values its missing fields would have set;
    // a last field without its line end still counts.
    if (end == FieldEnd::kEndOfFileEmpty) return;
    *target.value = target.level ? std::clamp(value, 0, kMaxVolumeLevel) : value;
    if (target.edit != nullptr) *target.edit = value;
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
    ShowFileError(world, NoticeFor(world, Notice::kConfigUnwritable), kConfigPath);
  }
}
