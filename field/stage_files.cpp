// The stage load of the field: scroll, clock and length, events, block grid.
#include "field/stage_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "world/world.h"
#include "field/blocks.h"
#include "platform/file_read.h"
#include "platform/platform.h"

int StageLengthFor(int stageIndex) {
  if (stageIndex == 5) return 1500;
  if (stageIndex == 6) return 1300;
  return 8500;
}

void LoadStageField(World& world) {
  StageState& stage = world.stage;
  stage.scrollX = 0.0;
  stage.scrollY = 0.0;
  // The field scrolls right one pixel a frame until an event says otherwise.
  stage.scrollVX = 1.0;
  stage.scrollVY = 0.0;
  stage.stageClock = 1;
  world.process.stageFrameCounter = 0;
  stage.stageBrightness = 255;
  stage.stageLength = StageLengthFor(world.process.stageIndex);
  std::memset(stage.events, 0, sizeof stage.events);
  ReadStageControl(world);
  std::memset(stage.blocks, 0, sizeof stage.blocks);
  ReadStageMap(world);
}

namespace {

constexpr int kFieldBytes = 64;
constexpr int kEndOfFile = -1;

// The next byte, 0 .. 254, or kEndOfFile; a byte 0xFF ends a file the way the
// end mark does, since the end mark read as a byte is 0xFF.
int NextByte(FileReader& file) {
  int c = file.Getc();
  return c == 0xFF ? kEndOfFile : c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A field as atoi reads it: blanks, an optional sign, decimal digits; anything
// after the digits is ignored. Saturates where atoi would overflow.
int32_t FieldToInt(const char* text) {
  while (IsBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// Skips the two header lines; false when the file ends inside them.
bool SkipHeaderLines(FileReader& file) {
  int lineEnds = 0;
  while (lineEnds < 2) {
    int c = NextByte(file);
    if (c == kEndOfFile) return false;
    if (c == '\n') ++lineEnds;
  }
  return true;
}

// Skips the rest of a comment line; false when the file ends first.
bool SkipComment(FileReader& file) {
  for (;;) {
    int c = NextByte(file);
    if (c == kEndOfFile) return false;
    if (c == '\n') return true;
  }
}

void PlaceWall(BlockCell& cell, int graphic, int destructible) {
  cell.present = 1;
  cell.destructible = static_cast<uint8_t>(destructible);
  cell.hitPoints = 100;
  cell.turretFlag = 0;
  cell.behaviour = kBlockStill;
  cell.graphic = graphic;
  cell.rect = {cell.x, cell.y, cell.x + kCellSize, cell.y + kCellSize};
  cell.width = kCellSize;
  cell.height = kCellSize;
}

void PlacePillar(BlockCell& cell, int behaviour, double top) {
  cell.present = 1;
  cell.destructible = 0;
  cell.hitPoints = 100;
  cell.turretFlag = 0;
  cell.behaviour = behaviour;
  cell.graphic = 1;
  cell.rect = {cell.x, top, cell.x + kCellSize, top + kPillarLength};
  cell.width = kCellSize;
  cell.height = kPillarLength;
  cell.centreX = cell.x + kCellSize / 2;
  cell.centreY = cell.y + kCellSize / 2;
}

// The meaning of one map character for the cell it was read into.
void PlaceMapCell(BlockCell& cell, int row, int column, int c) {
  cell.x = kCellSize * column;
  cell.y = kCellSize * row;
  switch (c) {
    case '#':
    case '_':
    case 'T':
      PlaceWall(cell, 0, 0);
      break;
    case 'N':
      PlaceWall(cell, 2, 1);
      break;
    case 'E':
      PlaceWall(cell, 3, 1);
      cell.hitPoints = 50;
      cell.turretFlag = 1;
      cell.behaviour = kBlockTurret;
      break;
    case 'V':
      // Hangs 200 pixels above its cell and falls to cover it and 200 below.
      PlacePillar(cell, kBlockFallingPillar, cell.y - (kPillarLength - kCellSize));
      break;
    case 'A':
      PlacePillar(cell, kBlockRisingPillar, cell.y);
      break;
    default:
      cell.graphic = kEmptyGraphic;
      break;
  }
}

}  // namespace

void ReadStageControl(World& world) {
  char path[32];
  std::snprintf(path, sizeof path, "dat/stc/stage_%d.stc", world.process.stageIndex);
  FileReader file;
  if (!file.Open(path)) {
    world.platform->DebugPrint("stc read error\n");
    return;
  }
  if (!SkipHeaderLines(file)) return;

  StageState& stage = world.stage;
  char field[kFieldBytes + 1];
  int length = 0;
  int32_t values[3];
  int column = 0;
  int records = 0;
  for (;;) {
    int c = NextByte(file);
    // An unfinished record at the end is not stored.
    if (c == kEndOfFile) break;
    if (c == '/') {
      // The field starts over on the next line; a comment never counts as a field.
      length = 0;
      if (!SkipComment(file)) break;
      continue;
    }
    bool ended = c == ',' || c == '\n';
    if (!ended) field[length++] = static_cast<char>(c);
    // A field of 64 bytes is converted there and then; its rest is the next field.
    if (!ended && length < kFieldBytes) continue;
    field[length] = 0;
    values[column++] = FieldToInt(field);
    length = 0;
    if (column < 3) continue;
    column = 0;
    if (records < kStageEventCount) {
      StageEvent& event = stage.events[records];
      event.active = 1;
      event.frame = values[0];
      event.scrollVX = values[1];
      event.scrollVY = values[2];
    }
    ++records;
  }
  // The list holds ten events; later ones are read and dropped.
  if (records > kStageEventCount) {
    world.platform->DebugPrint("stc: events after the tenth ignored\n");
  }
}

void ReadStageMap(World& world) {
  char path[32];
  std::snprintf(path, sizeof path, "dat/blockmat/stage%d.map", world.process.stageIndex);
  FileReader file;
  // Text mode: a CR LF is one line end.
  if (!file.Open(path, true)) {
    world.platform->ShowMessageBox("ステージデータが見つかりません", "error", MessageBoxKind::kOk);
    return;
  }
  StageState& stage = world.stage;
  int row = 0;
  int column = 0;
  for (;;) {
    int c = NextByte(file);
    // The line end and the end mark take a cell like any other character.
    PlaceMapCell(stage.blocks[row][column], row, column, c);
    column += 1;
    // At either limit the map size of the stage before stays.
    if (column == kMapColumns) return;
    if (c == '\n') {
      row += 1;
      column = 0;
      if (row == kMapRowsMax) return;
    }
    if (c == kEndOfFile) {
      // The last line, which has no line end, gives the width.
      stage.mapWidth = column - 1;
      stage.mapRows = row;
      return;
    }
  }
}
