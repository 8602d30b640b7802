// The wave file reader. After two header lines the file is a flat stream of
// fields ended by commas or line ends; every twelve fields make one row of the
// wave table. Rows the game cannot run (a movement pattern or attack kind without
// a routine, an image set or item kind that does not exist) are refused with a
// line on the debug log, so the enemy steps never meet them.
#include "enemy/wave_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "world/file_errors.h"
#include "world/text_reader.h"
#include "world/world.h"
#include "enemy/attacks.h"
#include "enemy/movement.h"
#include "platform/platform.h"

namespace {

constexpr int kFieldChars = 64;
constexpr int kColumnCount = 12;

struct WaveField {
  char text[kFieldChars + 1];
  int length;
};

enum class FieldEnd { kSeparator, kEndOfFile };

// A comment ('/') discards what the field held so far, skips the rest of its
// line and lets the field go on on the next line; a comment that runs to the end
// of the file ends the read there. Characters past the 64th are dropped.
FieldEnd ReadField(TextReader& reader, WaveField& field) {
  field.length = 0;
  field.text[0] = 0;
  for (;;) {
    int c = reader.Next();
    if (c < 0) return FieldEnd::kEndOfFile;
    if (c == ',' || c == '\n') return FieldEnd::kSeparator;
    if (c == '/') {
      field.length = 0;
      field.text[0] = 0;
      if (!reader.SkipLine()) return FieldEnd::kEndOfFile;
      continue;
    }
    if (field.length < kFieldChars) {
      field.text[field.length++] = static_cast<char>(c);
      field.text[field.length] = 0;
    }
  }
}

bool HasContent(const WaveField& field) {
  for (int i = 0; i < field.length; ++i) {
    if (!std::isspace(static_cast<unsigned char>(field.text[i]))) return true;
  }
  return false;
}

// As atof, then rounded to single precision; values beyond the single range
// become infinite (and the row is refused as unplaceable).
double ToSingle(const char* text) {
  double value = std::strtod(text, nullptr);
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return value > 0 ? std::numeric_limits<double>::infinity()
                     : -std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(static_cast<float>(value));
}

// ---- One routine a column ----

using ColumnReader = void (*)(WaveRow& row, const char* text);

void ReadTime(WaveRow& row, const char* text) { row.time = DecimalField(text); }
void ReadMovementPattern(WaveRow& row, const char* text) {
  row.movementPattern = DecimalField(text);
}
void ReadImageKind(WaveRow& row, const char* text) { row.imageKind = DecimalField(text); }
void ReadX(WaveRow& row, const char* text) { row.x = ToSingle(text); }
void ReadY(WaveRow& row, const char* text) { row.y = ToSingle(text); }
void ReadHitPoints(WaveRow& row, const char* text) { row.hitPoints = DecimalField(text); }
void ReadFireTime(WaveRow& row, const char* text) { row.fireTime = DecimalField(text); }
void ReadAttackKind(WaveRow& row, const char* text) { row.attackKind = DecimalField(text); }
void ReadSpare(WaveRow& row, const char* text) { row.spare = DecimalField(text); }
void ReadHitHeight(WaveRow& row, const char* text) { row.hitHeight = DecimalField(text); }
void ReadHitWidth(WaveRow& row, const char* text) { row.hitWidth = DecimalField(text); }
void ReadItemKind(WaveRow& row, const char* text) {
  row.itemKind = static_cast<ItemKind>(DecimalField(text));
}

constexpr ColumnReader kColumnReaders[] = {
    ReadTime,             // 0
    ReadMovementPattern,  // 1
    ReadImageKind,        // 2
    ReadX,                // 3
    ReadY,                // 4
    ReadHitPoints,        // 5
    ReadFireTime,         // 6
    ReadAttackKind,       // 7
    ReadSpare,            // 8
    ReadHitHeight,        // 9 (height before width)
    ReadHitWidth,         // 10
    ReadItemKind,         // 11
};
static_assert(std::size(kColumnReaders) == kColumnCount);

// What makes a row unplayable, written into message; false when it is fine.
bool DescribeFault(const WaveRow& row, char* message, size_t size) {
  if (!IsMovementPattern(row.movementPattern)) {
    std::snprintf(message, size, "movement pattern %d has no routine", row.movementPattern);
  } else if (!IsAttackKind(row.attackKind)) {
    std::snprintf(message, size, "attack kind %d has no routine", row.attackKind);
  } else if (row.imageKind < 0 || row.imageKind > 4) {
    std::snprintf(message, size, "image set %d does not exist", row.imageKind);
  } else if (row.itemKind < kItemNone || row.itemKind > kItemLife) {
    std::snprintf(message, size, "item kind %d does not exist", row.itemKind);
  } else if (!std::isfinite(row.x) || !std::isfinite(row.y)) {
    std::snprintf(message, size, "position is not a number");
  } else {
    return false;
  }
  return true;
}

// The stage's wave table, named alike where it is opened and in every complaint.
struct WavePath {
  char text[32];
};
WavePath WaveFilePath(const World& world) {
  WavePath path;
  std::snprintf(path.text, sizeof path.text, "dat/csv/stage_%d.stg", world.process.stageIndex);
  return path;
}

// Every line names the file, so that a level designer knows which stage's table.
void Report(World& world, const char* text) {
  char line[256];
  std::snprintf(line, sizeof line, "%s: %s", WaveFilePath(world).text, text);
  world.platform->DebugPrint(line);
}

// Hit points go down by each hit; a million either way leaves room for every
// hit without leaving the integer's range, and is more than any enemy needs.
constexpr int32_t kMaxHitPoints = 1000000;

void HoldHitPoints(World& world, WaveRow& row, int fileRow, int line) {
  if (row.hitPoints >= -kMaxHitPoints && row.hitPoints <= kMaxHitPoints) return;
  const int32_t held = row.hitPoints < 0 ? -kMaxHitPoints : kMaxHitPoints;
  char text[160];
  std::snprintf(text, sizeof text, "enemy wave row %d (line %d): hit points %d held to %d\n",
                fileRow, line, row.hitPoints, held);
  Report(world, text);
  row.hitPoints = held;
}

// Stores the row at index unless it is unplayable; true when stored.
bool StoreRow(World& world, WaveRow row, int index, int fileRow, int line) {
  HoldHitPoints(world, row, fileRow, line);
  char fault[96];
  if (DescribeFault(row, fault, sizeof fault)) {
    char text[192];
    std::snprintf(text, sizeof text, "enemy wave row %d (line %d) skipped: %s\n", fileRow, line,
                  fault);
    Report(world, text);
    return false;
  }
  world.run.waveTable[index] = row;
  return true;
}

// True when anything but blanks and comments follows.
bool MoreRowsFollow(TextReader& reader) {
  WaveField field;
  for (;;) {
    FieldEnd end = ReadField(reader, field);
    if (HasContent(field)) return true;
    if (end == FieldEnd::kEndOfFile) return false;
  }
}

void ReadRows(World& world, TextReader& reader) {
  int index = 0;    // next table row to fill
  int fileRow = 0;  // rows met in the file, refused ones included
  WaveField field;
  while (index < kWaveTableSize) {
    // Columns the file does not reach keep what the table held.
    WaveRow row = world.run.waveTable[index];
    int column = 0;
    bool ended = false;
    for (; column < kColumnCount; ++column) {
      if (ReadField(reader, field) == FieldEnd::kEndOfFile) {
        // A last field without its line end still counts.
        ended = true;
        if (!HasContent(field)) break;
      }
      kColumnReaders[column](row, field.text);
      if (ended) {
        ++column;
        break;
      }
    }
    if (ended && column == kColumnCount) {
      StoreRow(world, row, index, fileRow, reader.line());
      return;
    }
    if (column < kColumnCount) {
      // The end of the file came inside this row: it keeps the columns read.
      if (column > 0 || HasContent(field)) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "enemy wave file ends inside row %d: %d of 12 fields read\n", fileRow,
                      column);
        Report(world, text);
        if (column > 0) StoreRow(world, row, index, fileRow, reader.line());
      }
      return;
    }
    if (StoreRow(world, row, index, fileRow, reader.line())) index += 1;
    fileRow += 1;
  }
  if (MoreRowsFollow(reader)) {
    Report(world, "enemy wave file has more than 400 rows; the rest is not read\n");
  }
}

}  // namespace

void LoadWaveTable(World& world) {
  const WavePath path = WaveFilePath(world);
  TextReader reader;
  if (!reader.Open(path.text, TextReader::End::kFileOrFF)) {
    ReportUnopened(world, "enemy read error\n", path.text);
    return;
  }
  if (!reader.SkipLine() || !reader.SkipLine()) {
    Report(world, "enemy wave file ends in its header\n");
    return;
  }
  ReadRows(world, reader);
}
