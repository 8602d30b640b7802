// The dialogue script reader and player. A script line is
//   name,picture,background,portrait,shown,extra1,extra2,text
// with one-character numeric fields; "C" at a character boundary ends a page and
// an "X" line ends the script. Everything a script says is bounded here so that
// no script can reach outside the script and the text rows.
#include "front/dialogue.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "world/file_errors.h"
#include "world/text_reader.h"
#include "world/world.h"
#include "world/worded_image.h"
#include "world/sound_requests.h"
#include "field/field.h"
#include "input/pad.h"
#include "platform/platform.h"
#include "player/draw.h"

namespace {

constexpr char kPageEnd = 'C';
constexpr char kScriptEnd = 'X';
// The last slot always holds the end marker, so a script has at most 127 lines.
constexpr int kLastScriptLine = kDialogueLines - 1;
// A character is two bytes and its row needs a terminator after it.
constexpr int kLastCharOffset = kDialogueTextBytes - 3;
constexpr int kPictureCount = 5;   // pictureImages 1 .. 4
constexpr int kBackgroundFrames = 4;

// ---- Reading ----

enum class ReadResult { kLine, kEnd };

// The name up to its comma. A "/" drops the rest of its physical line (a comment)
// and the name goes on with the next line. Bytes beyond the name's room are dropped.
ReadResult ReadName(TextReader& file, char* name) {
  int length = 0;
  for (;;) {
    int c = file.Next();
    if (c == -1) return ReadResult::kEnd;
    if (c == ',') break;
    if (c == '/') {
      // A comment that runs to the end of the file ends the script there.
      if (!file.SkipLine()) return ReadResult::kEnd;
      continue;
    }
    if (length < kDialogueNameBytes - 1) name[length++] = static_cast<char>(c);
  }
  name[length] = 0;
  return ReadResult::kLine;
}

// One character as a decimal digit (anything else reads 0), then one skipped separator.
ReadResult ReadDigit(TextReader& file, int32_t* value) {
  int c = file.Next();
  if (c == -1) return ReadResult::kEnd;
  *value = c >= '0' && c <= '9' ? c - '0' : 0;
  file.Next();
  return ReadResult::kLine;
}

// The rest of the line as the text, without its CR LF (or LF). A text longer than
// a row keeps its first 255 bytes; the rest of its line is dropped so that it
// cannot turn into a script line of its own.
void ReadText(TextReader& file, char* text) {
  int length = 0;
  for (int c = file.Next(); c != '\n' && c != -1; c = file.Next()) {
    if (length < kDialogueTextBytes - 1) text[length++] = static_cast<char>(c);
  }
  if (length > 0 && text[length - 1] == '\r') --length;
  text[length] = 0;
}

ReadResult ReadScriptLine(TextReader& file, DialogueLine& line) {
  if (ReadName(file, line.name) == ReadResult::kEnd) return ReadResult::kEnd;
  int32_t* digits[] = {&line.picture,       &line.background, &line.portrait,
                       &line.portraitShown, &line.extra1,     &line.extra2};
  for (int32_t* digit : digits) {
    if (ReadDigit(file, digit) == ReadResult::kEnd) return ReadResult::kEnd;
  }
  ReadText(file, line.text);
  return ReadResult::kLine;
}

// ---- Playing ----

bool IsEndLine(const World& world, int32_t line) {
  return line < 0 || line >= kLastScriptLine ||
         world.process.dialogueScript[line].text[0] == kScriptEnd;
}

// The byte at the cursor; a lone byte with no room for its row reads as the end
// of the line.
char CharAtCursor(const World& world) {
  const DialogueCursor& cursor = world.process.dialogueCursor;
  if (IsEndLine(world, cursor.line)) return kScriptEnd;
  const char* text = world.process.dialogueScript[cursor.line].text;
  char c = text[cursor.offset];
  if (cursor.offset > kLastCharOffset && c != kPageEnd) return 0;
  return c;
}

// The page waits at a "C", and at the end of its fifth row: a longer page is
// shown five rows at a time rather than losing rows.
bool PageWaits(const World& world) {
  char c = CharAtCursor(world);
  return c == kPageEnd ||
         (c == 0 && world.process.dialogueCursor.row >= kDialogueRows - 1);
}

void TurnPage(World& world) {
  DialogueCursor& cursor = world.process.dialogueCursor;
  cursor.offset = 0;
  cursor.row = 0;
  cursor.line += 1;
}

void StartRow(World& world) {
  DialogueCursor& cursor = world.process.dialogueCursor;
  cursor.offset = 0;
  cursor.line += 1;
  cursor.row += 1;
  world.process.textRows[cursor.row][0] = 0;
}

// Copies the two bytes at the cursor into the same place of the current row.
void RevealCharacter(World& world) {
  DialogueCursor& cursor = world.process.dialogueCursor;
  const char* text = world.process.dialogueScript[cursor.line].text;
  char* row = world.process.textRows[cursor.row];
  row[cursor.offset] = text[cursor.offset];
  row[cursor.offset + 1] = text[cursor.offset + 1];
  row[cursor.offset + 2] = 0;
  cursor.offset += 2;
}

void CompletePage(World& world) {
  while (!PageWaits(world) && !IsEndLine(world, world.process.dialogueCursor.line)) {
    if (CharAtCursor(world) == 0) {
      StartRow(world);
      continue;
    }
    RevealCharacter(world);
  }
}

void RevealStep(World& world) {
  if (IsEndLine(world, world.process.dialogueCursor.line) || PageWaits(world)) return;
  if (CharAtCursor(world) == 0) {
    StartRow(world);
  } else {
    RevealCharacter(world);
  }
}

void StepFade(World& world, int32_t number) {
  ProcessState& p = world.process;
  if (number == 1) {
    if (p.dialogueFrameCounter >= 0 && p.dialogueFrameCounter <= 63) {
      p.dialogueFade += 4;
    } else if (p.dialogueFrameCounter == 64) {
      p.dialogueFade = 255;
    }
  } else if (p.dialogueFrameCounter == 0) {
    p.dialogueFade = 255;
  }
}

// ---- Showing the words in the chosen language ----

// Reads the lines of the scene's translation into the story shown. A translation
// that does not follow the script line for line is not used.
void LoadShownStory(World& world, int32_t stage, int32_t number) {
  ShownStory& story = world.presentation.story;
  story.loaded = false;
  if (world.presentation.language != Language::kEnglish) return;
  int scriptLines = 0;
  while (!IsEndLine(world, scriptLines)) ++scriptLines;
  char path[64];
  std::snprintf(path, sizeof path, "dat/adv/en/%d_%d.str", stage, number);
  TextReader file;
  if (!file.Open(path, TextReader::End::kFile)) {
    ReportUnopened(world, "adv read_error\n", path);
    return;
  }
  DialogueLine line;
  int lines = 0;
  while (lines <= scriptLines && ReadScriptLine(file, line) == ReadResult::kLine) {
    if (lines < scriptLines) std::memcpy(story.lines[lines], line.text, sizeof line.text);
    ++lines;
  }
  story.loaded = lines == scriptLines;
  if (!story.loaded) {
    char note[128];
    std::snprintf(note, sizeof note, "%s: not line for line with its script, not shown\n", path);
    world.platform->DebugPrint(note);
  }
}

struct ShownRow {
  const char* text;
  TextEncoding encoding;
};

// What a row of the page shows: the revealed row itself, or as much of its line's
// translation as the row has revealed of the script's line, so that the
// translation appears at the script's pace and turns page for page with it.
ShownRow RowToShow(const World& world, int row, char (&buffer)[kDialogueTextBytes]) {
  const ProcessState& p = world.process;
  const ShownStory& story = world.presentation.story;
  const int32_t line = p.dialogueCursor.line - p.dialogueCursor.row + row;
  if (!story.loaded || world.presentation.language != Language::kEnglish || line < 0 ||
      line >= kLastScriptLine) {
    return {p.textRows[row], TextEncoding::kCp932};
  }
  const char* script = p.dialogueScript[line].text;
  size_t whole = 0;
  while (whole <= kLastCharOffset && script[whole] != 0 && script[whole] != kPageEnd) whole += 2;
  const size_t revealed = std::strlen(p.textRows[row]);
  const char* translation = story.lines[line];
  size_t count = std::strlen(translation);
  if (revealed < whole) {
    count = count * revealed / whole;
    // Never a part of a character.
    while (count > 0 && (static_cast<unsigned char>(translation[count]) & 0xC0) == 0x80) --count;
  }
  std::memcpy(buffer, translation, count);
  buffer[count] = 0;
  return {buffer, TextEncoding::kUtf8};
}

void DrawScene(World& world, const DialogueLine& line) {
  Platform& platform = *world.platform;
  ProcessState& p = world.process;
  const AssetHandles& assets = p.assets;
  DrawStageBackground(world);
  if (line.background == 1) {
    int slot = kBackgroundFrames * p.stageIndex + (p.dialogueFrameCounter % 40) / 10;
    // The extra stage has no dialogue background.
    if (slot >= 0 && slot < static_cast<int>(std::size(assets.dialogueBackgrounds))) {
      platform.DrawImage(0, 0, assets.dialogueBackgrounds[slot], true);
    }
  }
  DrawStatus(world, world.run.players[kFirstPlayer]);
  DrawStatus(world, world.run.players[kSecondPlayer]);
  // Pictures 5 to 9 name nothing loaded and draw nothing.
  if (line.picture >= 1 && line.picture < kPictureCount) {
    platform.DrawImage(0, 0, assets.pictureImages[line.picture], true);
  }
  p.portraitSlots[0].shown = line.portraitShown == 1;
  p.portraitSlots[0].portrait = line.portrait;
  for (const PortraitSlot& slot : p.portraitSlots) {
    if (slot.shown && slot.portrait >= 0 &&
        slot.portrait < static_cast<int32_t>(std::size(assets.portraitImages))) {
      const int32_t portrait = WordedImage(world, assets.portraitImages[slot.portrait],
                                           assets.englishPortraitImages[slot.portrait]);
      platform.DrawRotated(320, 370, 1.0, 0.0, portrait, true, false);
    }
  }
}

}  // namespace

void LoadDialogue(World& world, int32_t stage, int32_t number) {
  ProcessState& p = world.process;
  char path[64];
  std::snprintf(path, sizeof path, "dat/adv/%d_%d.str", stage, number);
  p.dialogueFrameCounter = 0;
  p.dialogueFade = 0;
  // A scene always starts at its first line, even if the last one was cut off.
  p.dialogueCursor = DialogueCursor{};
  std::memset(p.textRows, 0, sizeof p.textRows);
  std::memset(p.dialogueScript, 0, sizeof p.dialogueScript);
  TextReader file;
  int lines = 0;
  if (!file.Open(path, TextReader::End::kFile)) {
    ReportUnopened(world, "adv read_error\n", path);
  } else {
    while (lines < kLastScriptLine && ReadScriptLine(file, p.dialogueScript[lines]) ==
                                          ReadResult::kLine) {
      ++lines;
    }
    if (lines == kLastScriptLine && !file.Eof()) {
      char line[128];
      std::snprintf(line, sizeof line, "%s: script longer than 127 lines, the rest is not shown\n",
                    path);
      world.platform->DebugPrint(line);
    }
    // A line cut short by the end of the file is not part of the script.
    std::memset(&p.dialogueScript[lines], 0, sizeof p.dialogueScript[lines]);
  }
  p.dialogueScript[lines].text[0] = kScriptEnd;
  LoadShownStory(world, stage, number);
}

void PlayDialogue(World& world, SceneStateNumber nextState, int32_t number) {
  ProcessState& p = world.process;
  DialogueCursor& cursor = p.dialogueCursor;

  if (EitherSlotPressed(world, kActionShot)) {
    if (PageWaits(world) && !IsEndLine(world, cursor.line)) {
      TurnPage(world);
      RequestSound(world, kSoundPaper);
    } else {
      CompletePage(world);
    }
  }
  bool skipHeld = CheckAction(world, kFirstPlayer, kActionSkip) > 1 ||
                  CheckAction(world, kSecondPlayer, kActionSkip) > 1;
  if (skipHeld) {
    if (PageWaits(world) && !IsEndLine(world, cursor.line)) {
      TurnPage(world);
    } else {
      CompletePage(world);
    }
  }
  RevealStep(world);

  StepFade(world, number);
  world.platform->SetDrawBright(p.dialogueFade, p.dialogueFade, p.dialogueFade);

  // The end marker's slot is blank: the last frame shows the stage alone.
  static constexpr DialogueLine kBlankLine = {};
  bool ended = IsEndLine(world, cursor.line);
  DrawScene(world, ended ? kBlankLine : p.dialogueScript[cursor.line]);

  if (ended) {
    p.sceneState = nextState;
    cursor = DialogueCursor{};
    for (PortraitSlot& slot : p.portraitSlots) slot.shown = 0;
    return;
  }
  for (int row = 0; row <= cursor.row && row < kDialogueRows; ++row) {
    char buffer[kDialogueTextBytes];
    const ShownRow shown = RowToShow(world, row, buffer);
    world.platform->DrawString(140, static_cast<float>(340 + 30 * row), shown.text,
                               shown.encoding, p.assets.white, p.assets.mediumFont);
  }
  ++p.dialogueFrameCounter;
  ++p.stageFrameCounter;
}
