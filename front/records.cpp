// The two record files: extra.cnt (read only) unlocks the extra stage, sp.cnt
// remembers the endings reached and is rewritten when the extra stage is cleared.
#include "front/records.h"

#include <cstdio>
#include <string>

#include "world/file_errors.h"
#include "world/notice_text.h"
#include "world/text_reader.h"
#include "world/world.h"
#include "input/config.h"
#include "platform/file_write.h"
#include "platform/platform.h"

void ReadUnlockRecord(World& world) {
  TextReader file;
  if (!file.Open(kUnlockRecordPath, TextReader::End::kFile)) {
    ShowFileError(world, NoticeFor(world, Notice::kUnlockMissing), kUnlockRecordPath);
    return;
  }
  // An empty file reads as 0, as its empty field converts.
  int value = 0;
  ReadShortField(file, &value);
  world.process.extraUnlocked = value;
}

void ReadEndingsRecord(World& world) {
  TextReader file;
  if (!file.Open(kEndingsRecordPath, TextReader::End::kFile)) {
    std::puts("readError");
    world.platform->DebugPrint("readError: the endings record dat/control/sp.cnt is missing\n");
    return;
  }
  // A file cut short keeps the flags its missing fields would have set: a reached
  // ending is never forgotten because of a damaged file.
  if (!file.SkipLine()) return;
  for (int32_t& flag : world.process.endingFlags) {
    int value = 0;
    FieldEnd end = ReadShortField(file, &value);
    if (end == FieldEnd::kEndOfFileEmpty) return;
    flag = value;
    if (end == FieldEnd::kEndOfFileAfterText) return;
  }
}

void WriteEndingsRecord(World& world) {
  if (world.recordsReadOnly) return;
  const int32_t* flags = world.process.endingFlags;
  char content[160];
  int size = std::snprintf(content, sizeof content, "/EX,S,A\n%d,%d,%d\n", flags[0], flags[1],
                           flags[2]);
  if (!ReplaceFile(kEndingsRecordPath, content, static_cast<size_t>(size))) {
    std::puts("readError");
    // The ending is reached for this session only: tell the player, as the
    // configuration's save does, and play on with the old file kept.
    std::string text = std::string(NoticeFor(world, Notice::kEndingsUnwritable)) + " (" + kEndingsRecordPath + ")";
    ShowFileError(world, text.c_str(), kEndingsRecordPath);
  }
}
