// The front end's values in the state dump.
#include "front/front_dump.h"

#include "world/json_writer.h"
#include "world/world.h"
#include "platform/text.h"

namespace {

// Writes a fade screen's counter and brightness as one object under key. The splash, game-over and
// closing screens all share this shape.
void DumpFade(JsonWriter& json, const char* key, const FadeScreen& screen) {
  json.BeginObject(key);
  json.Int("counter", screen.counter);
  json.Int("brightness", screen.brightness);
  json.EndObject();
}

// Every screen is nested inside one "screens" object, so each BeginObject added here needs its own
// EndObject before the outer one closes.
void DumpScreens(JsonWriter& json, const ProcessState& p) {
  json.BeginObject("screens");
  DumpFade(json, "SplashScreen", p.splash);
  json.BeginObject("MenuScreen");
  json.Int("counter", p.menu.counter);
  json.Int("brightness", p.menu.brightness);
  json.Int("phase", p.menu.phase);
  json.EndObject();
  json.Int("MenuCursor", p.menuCursor);
  // The count passed is how many entries are read from pauseCursors, so it has to match that
  // array's length.
  json.IntArray("PauseCursors", p.pauseCursors, 2);
  json.Int("pauseCapture", p.pauseCapture);
  json.BeginObject("ContinueScreen");
  json.Int("counter", p.continueScreen.counter);
  json.Int("cursor", p.continueScreen.cursor);
  json.Int("leaving", p.continueScreen.leaving);
  json.EndObject();
  DumpFade(json, "GameOverScreen", p.gameOver);
  json.BeginObject("EndingsScreen");
  json.Int("cursor", p.endings.cursor);
  json.Int("selected", p.endings.selected);
  json.Int("viewing", p.endings.viewing);
  json.Int("counter", p.endings.counter);
  json.Int("brightness", p.endings.brightness);
  json.EndObject();
  DumpFade(json, "ClosingScreen", p.closing);
  json.EndObject();
}

void DumpDialogue(JsonWriter& json, const ProcessState& p) {
  json.BeginObject("dialogue");
  json.Int("line", p.dialogueCursor.line);
  json.Int("row", p.dialogueCursor.row);
  json.Int("offset", p.dialogueCursor.offset);
  // The rows on screen: 0 .. the current row.
  json.BeginArray("TextRows");
  // The loop stops at the current row and also at kDialogueRows, so an out-of-range row never
  // reads past textRows. With row 2, rows 0, 1 and 2 are written, and a negative row writes none.
  for (int row = 0; row <= p.dialogueCursor.row && row < kDialogueRows; ++row) {
    // Rows are held as CP932 text and converted to UTF-8 for the JSON. The null key adds each one
    // as an array element.
    json.String(nullptr, Cp932ToUtf8(p.textRows[row]));
  }
  json.EndArray();
  json.BeginArray("PortraitSlots");
  for (const PortraitSlot& slot : p.portraitSlots) {
    // A hidden slot is written as -1, so the array keeps one entry per slot whether or not its
    // portrait shows.
    json.Int(nullptr, slot.shown ? slot.portrait : -1);
  }
  json.EndArray();
  json.Int("DialogueFrameCounter", p.dialogueFrameCounter);
  json.Int("DialogueFade", p.dialogueFade);
  json.EndObject();
}

}  // namespace

// Adds its keys to whatever object the writer has open: the screens and dialogue first, then the
// six-entry key-configuration working copy, the selected row, the extra flag and the three ending
// flags.
void DumpFront(JsonWriter& json, World& world) {
  const ProcessState& p = world.process;
  DumpScreens(json, p);
  DumpDialogue(json, p);
  json.IntArray("KeyConfigEdit", p.keyConfigEdit, 6);
  json.Int("KeyConfigRow", p.keyConfigRow);
  json.Int("ExtraUnlocked", p.extraUnlocked);
  json.IntArray("EndingFlags", p.endingFlags, 3);
}
