// The stage load of the field: scroll, clock and length, events, block grid.
#include "field/stage_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "world/file_errors.h"
#include "world/notice_text.h"
#include "world/text_reader.h"
#include "world/world.h"
#include "field/blocks.h"
#include "platform/platform.h"

int StageLengthFor(int stageIndex) {
  if (stageIndex == 5) return 1500;
  if (stageIndex == kExtraStage) return 1300;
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

// Skips the two header lines; false when the file ends inside them.
bool SkipHeaderLines(TextReader& file) { return file.SkipLine() && file.SkipLine(); }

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

// A scroll faster than a cell a frame is no stage anyone can play, and it keeps
// the field's window of cells within reach of its integer casts.
constexpr int32_t kMaxScrollSpeed = 40;

// The control reader between bytes: the field being read, the record being
// filled, and what the current line gave, so that a line that does not hold
// whole records can be named.
struct ControlReader {
  char field[kFieldBytes + 1];
  int length = 0;
  int32_t values[3] = {};
  int column = 0;             // fields of the record so far
  int records = 0;
  int lineFields = 0;         // fields the current line gave
  int columnAtLineStart = 0;
};

// The stage's control file, named alike where it is opened and in every complaint.
struct ControlPath {
  char text[32];
};
ControlPath ControlFilePath(const World& world) {
  ControlPath path;
  std::snprintf(path.text, sizeof path.text, "dat/stc/stage_%d.stc", world.process.stageIndex);
  return path;
}

int32_t HeldScrollSpeed(World& world, int32_t speed, int line) {
  if (speed >= -kMaxScrollSpeed && speed <= kMaxScrollSpeed) return speed;
  const int32_t held = speed < 0 ? -kMaxScrollSpeed : kMaxScrollSpeed;
  char text[96];
  std::snprintf(text, sizeof text, "%s line %d: scroll speed %d held to %d\n",
                ControlFilePath(world).text, line, speed, held);
  world.platform->DebugPrint(text);
  return held;
}

void StoreControlRecord(World& world, ControlReader& r, int line) {
  if (r.records < kStageEventCount) {
    StageEvent& event = world.stage.events[r.records];
    event.active = 1;
    event.frame = r.values[0];
    event.scrollVX = HeldScrollSpeed(world, r.values[1], line);
    event.scrollVY = HeldScrollSpeed(world, r.values[2], line);
  }
  ++r.records;
}

// A field with no text (a blank line, a comma at the end of a line) is no
// field, so that it cannot shift the fields after it.
void EndControlField(World& world, ControlReader& r, int line) {
  if (r.length == 0) return;
  r.field[r.length] = 0;
  r.values[r.column++] = DecimalField(r.field);
  r.length = 0;
  r.lineFields += 1;
  if (r.column < 3) return;
  r.column = 0;
  StoreControlRecord(world, r, line);
}

// Records may still run over several lines, but the level designer writes one
// a line: a line that gives fields without ending on a whole record is named.
void EndControlLine(World& world, ControlReader& r, int line) {
  if (r.lineFields > 0 && (r.columnAtLineStart != 0 || r.column != 0)) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "%s line %d: not whole records of frame,scroll x,scroll y\n",
                  ControlFilePath(world).text, line);
    world.platform->DebugPrint(text);
  }
  r.lineFields = 0;
  r.columnAtLineStart = r.column;
}

void ReadControlRecords(World& world, TextReader& file, ControlReader& r) {
  for (;;) {
    const int c = file.Next();
    const int line = file.line();
    if (c == kEndOfFile) {
      // A record cut by the end of the file still counts; an unfinished one is named.
      EndControlField(world, r, line);
      EndControlLine(world, r, line);
      return;
    }
    if (c == '/' || c == ',' || c == '\n') EndControlField(world, r, line);
    if (c == '/') {
      // The rest of the line is a comment.
      const bool more = file.SkipLine();
      EndControlLine(world, r, line);
      if (!more) return;
    } else if (c == '\n') {
      EndControlLine(world, r, line);
    } else if (c != ',') {
      r.field[r.length++] = static_cast<char>(c);
      // A field of 64 bytes is converted there and then; its rest is the next field.
      if (r.length == kFieldBytes) EndControlField(world, r, line);
    }
  }
}

}  // namespace

void ReadStageControl(World& world) {
  const ControlPath control = ControlFilePath(world);
  const char* path = control.text;
  TextReader file;
  if (!file.Open(path, TextReader::End::kFileOrFF)) {
    ReportUnopened(world, "stc read error\n", path);
    return;
  }
  if (!SkipHeaderLines(file)) return;
  ControlReader reader;
  ReadControlRecords(world, file, reader);
  // The list holds ten events; later ones are read and dropped.
  if (reader.records > kStageEventCount) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: events after the tenth ignored\n", path);
    world.platform->DebugPrint(text);
  }
}

namespace {

// The map gives no field when it has no line with characters, or no line end:
// the line after the last line end is outside the field.
void ReportEmptyMap(World& world, const char* path) {
  const StageState& stage = world.stage;
  if (stage.mapWidth > 0 && stage.mapRows > 0) return;
  char text[96];
  std::snprintf(text, sizeof text, "map %s has no blocks (width %d, rows %d)\n", path,
                stage.mapWidth, stage.mapRows);
  world.platform->DebugPrint(text);
}

}  // namespace

void ReadStageMap(World& world) {
  char path[32];
  std::snprintf(path, sizeof path, "dat/blockmat/stage%d.map", world.process.stageIndex);
  TextReader file;
  // Text mode: a CR LF is one line end.
  if (!file.Open(path, TextReader::End::kFileOrFF, true)) {
    ShowFileError(world, NoticeFor(world, Notice::kStageMissing), path);
    return;
  }
  StageState& stage = world.stage;
  int row = 0;
  int column = 0;
  int width = 0;   // characters of the last line that held any
  for (;;) {
    int c = file.Next();
    // The line end and the end mark take a cell like any other character.
    PlaceMapCell(stage.blocks[row][column], row, column, c);
    column += 1;
    // At either limit the map size of the stage before stays.
    if (column == kMapColumns) return;
    if (c == '\n' || c == kEndOfFile) {
      // Most editors end the file with a line end: the empty line after it
      // does not take the width away.
      if (column > 1) width = column - 1;
    }
    if (c == '\n') {
      row += 1;
      column = 0;
      if (row == kMapRowsMax) return;
    }
    if (c == kEndOfFile) {
      stage.mapWidth = width;
      stage.mapRows = row;
      ReportEmptyMap(world, path);
      return;
    }
  }
}
