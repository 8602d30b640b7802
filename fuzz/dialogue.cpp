// The dialogue script: any bytes as dat/adv/0_1.str, read and then played to its
// end with shot pressed every other frame and skip held now and then; on every
// other input the same bytes are also its English translation, shown beside it. The reader
// leaves bounded, terminated fields and an end marker; the player keeps to the
// script and the text rows, and always reaches the end.
#include <cstring>

#include "front/dialogue.h"
#include "fuzz/fuzz_support.h"
#include "input/pad.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"dat/adv", "dat/adv/en"});
  ResetButtonMap(FuzzWorld());
  return 0;
}

namespace {

// Every page is shown or turned by a press, and no line is met twice: a script of
// 127 lines ends well within this many frames.
constexpr int kFrameLimit = 4 * kDialogueLines * kDialogueRows;

void CheckScript(const ProcessState& p) {
  bool ended = false;
  for (const DialogueLine& line : p.dialogueScript) {
    if (strnlen(line.name, kDialogueNameBytes) == kDialogueNameBytes ||
        strnlen(line.text, kDialogueTextBytes) == kDialogueTextBytes) {
      Fail("a script field without its end");
    }
    for (int32_t digit : {line.picture, line.background, line.portrait, line.portraitShown,
                          line.extra1, line.extra2}) {
      if (digit < 0 || digit > 9) Fail("a one-digit field outside 0 .. 9");
    }
    ended = ended || line.text[0] == 'X';
  }
  if (!ended) Fail("a script without its end marker");
}

// Shot pressed on even frames, skip held through every other stretch of 40.
void SetInput(World& world, int frame) {
  ProcessState& p = world.process;
  std::memset(p.padState, 0, sizeof p.padState);
  const int32_t shot = p.buttonMap[kFirstPlayer][kActionShot];
  const int32_t skip = p.buttonMap[kSecondPlayer][kActionSkip];
  p.padState[kFirstPlayer][shot] = frame % 2 == 0 ? 1 : 0;
  p.padState[kSecondPlayer][skip] = (frame / 40) % 2 == 1 ? 2 : 0;
}

// What the scene may change of the process; the rest is compared.
void CopySceneFields(ProcessState& to, const ProcessState& from) {
  std::memcpy(to.dialogueScript, from.dialogueScript, sizeof to.dialogueScript);
  std::memcpy(to.textRows, from.textRows, sizeof to.textRows);
  std::memcpy(to.portraitSlots, from.portraitSlots, sizeof to.portraitSlots);
  std::memcpy(to.soundRequests, from.soundRequests, sizeof to.soundRequests);
  std::memcpy(to.padState, from.padState, sizeof to.padState);
  to.dialogueCursor = from.dialogueCursor;
  to.dialogueFrameCounter = from.dialogueFrameCounter;
  to.dialogueFade = from.dialogueFade;
  to.sceneState = from.sceneState;
  to.stageFrameCounter = from.stageFrameCounter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = FuzzWorld();
  WriteInput("dat/adv/0_1.str", data, size);
  WriteInput("dat/adv/en/0_1.str", data, size);
  static bool english = false;
  english = !english;
  world.presentation.language = english ? Language::kEnglish : Language::kJapanese;
  ProcessState& p = world.process;
  static ProcessState before;
  before = p;
  LoadDialogue(world, 0, 1);
  CheckScript(p);
  p.sceneState = kSceneDialogue1;
  int frame = 0;
  for (; frame < kFrameLimit && p.sceneState == kSceneDialogue1; ++frame) {
    SetInput(world, frame);
    PlayDialogue(world, kSceneLoadStage, 1);
    const DialogueCursor& cursor = p.dialogueCursor;
    if (cursor.row < 0 || cursor.row >= kDialogueRows || cursor.offset < 0 ||
        cursor.offset >= kDialogueTextBytes) {
      Fail("the dialogue cursor left the text rows");
    }
  }
  if (p.sceneState != kSceneLoadStage) Fail("a script that never reaches its end");
  CopySceneFields(before, p);
  if (std::memcmp(&before, &p, sizeof p) != 0) Fail("the dialogue wrote outside its records");
  return 0;
}
