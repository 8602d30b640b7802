// Dialogue scripts: the byte-wise reader with its guards, and the player's
// reveal, paging, fast-forward, fade and end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "world/world.h"
#include "world/hash.h"
#include "front/dialogue.h"
#include "front/sound.h"
#include "platform/text.h"
#include "tests/front_helpers.h"
#include "tests/test_folders.h"

namespace {

std::string Fixture(const char* name) {
  return (SourceDir() / "tests/fixtures/front" / name).string();
}

std::string Row(const World& world, int row) { return Cp932ToUtf8(world.process.textRows[row]); }
std::string Text(const World& world, int line) {
  return Cp932ToUtf8(world.process.dialogueScript[line].text);
}

// A script line in the file format, the text given in UTF-8.
std::string ScriptLine(const char* digits, const char* text, const char* end = "\r\n") {
  return Utf8ToCp932("名前") + "," + digits + "," + Utf8ToCp932(text) + end;
}

// A game whose dat/adv holds the given scripts, loaded as dialogue `number` of stage 0.
struct DialogueGame : FrontGame {
  explicit DialogueGame(const std::string& script, int number = 1,
                        Language language = Language::kJapanese, const char* english = nullptr)
      : cwd(Prepare(script, number)) {
    if (english != nullptr) dir.Write("dat/adv/en/0_" + std::to_string(number) + ".str", english);
    w().presentation.language = language;
    ProcessState& p = w().process;
    for (int i = 0; i < 10; ++i) p.assets.portraitImages[i] = 500 + i;
    for (int i = 1; i < 5; ++i) p.assets.pictureImages[i] = 600 + i;
    for (int i = 0; i < 24; ++i) p.assets.dialogueBackgrounds[i] = 700 + i;
    p.sceneState = number == 1 ? kSceneLoadDialogue1
                               : number == 2 ? kSceneLoadDialogue2 : kSceneLoadDialogue3;
    Frame();   // the load state passes to the play state
  }
  const std::string& Prepare(const std::string& script, int number) {
    dir.Write("dat/adv/0_" + std::to_string(number) + ".str", script);
    return dir.path();
  }
  const DialogueCursor& cursor() { return w().process.dialogueCursor; }

  ScratchDir dir;
  WorkingDir cwd;
};

std::string FixtureText() {
  std::ifstream in(Fixture("two_pages.str"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Reading ----

TEST(DialogueScript, TheFixtureReadsFieldByField) {
  DialogueGame game(FixtureText());
  const DialogueLine* script = game.w().process.dialogueScript;
  EXPECT_EQ(Cp932ToUtf8(script[0].name), "ベクサ");
  EXPECT_EQ(Cp932ToUtf8(script[2].name), "コルヴァ");
  EXPECT_EQ(Text(game.w(), 0), "あいうえおC");
  EXPECT_EQ(Text(game.w(), 1), "かきく");
  EXPECT_EQ(Text(game.w(), 3), "たちつてとC");   // the comment between is no line
  const int32_t expected[4][6] = {
      {0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 0}, {2, 0, 1, 1, 3, 4}, {7, 1, 2, 1, 0, 0}};
  for (int line = 0; line < 4; ++line) {
    const DialogueLine& l = script[line];
    EXPECT_EQ((std::vector<int32_t>{l.picture, l.background, l.portrait, l.portraitShown,
                                    l.extra1, l.extra2}),
              std::vector<int32_t>(expected[line], expected[line] + 6))
        << "line " << line;
  }
  EXPECT_EQ(script[4].text[0], 'X');
}

TEST(DialogueScript, ReaderEdgeCases) {
  const std::string longText(300, 'A');
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> texts;   // the lines read, as UTF-8
  };
  const Case cases[] = {
      {"LF only", ScriptLine("0,0,0,1,0,0", "あいC", "\n") + ScriptLine("0,0,0,1,0,0", "うC", "\n"),
       {"あいC", "うC"}},
      {"the last line without its line end", ScriptLine("0,0,0,1,0,0", "あC") +
           ScriptLine("0,0,0,1,0,0", "いC", ""), {"あC", "いC"}},
      {"a comment running to the end of the file",
       ScriptLine("0,0,0,1,0,0", "あC") + "/" + Utf8ToCp932("終わりの注釈"), {"あC"}},
      {"a comment inside the name field", "/x\r\n" + ScriptLine("0,0,0,1,0,0", "あC"), {"あC"}},
      {"a line cut inside its digits is dropped",
       ScriptLine("0,0,0,1,0,0", "あC") + Utf8ToCp932("名") + ",0,0,", {"あC"}},
      {"an empty text", ScriptLine("0,0,0,1,0,0", "") + ScriptLine("0,0,0,1,0,0", "あC"),
       {"", "あC"}},
      {"a text longer than a row keeps 255 bytes and drops the rest of its line",
       Utf8ToCp932("名") + ",0,0,0,1,0,0," + longText + "\r\n" + ScriptLine("0,0,0,1,0,0", "あC"),
       {longText.substr(0, 255), "あC"}},
      {"a lone CR inside a text is kept", ScriptLine("0,0,0,1,0,0", "あ\rいC"), {"あ\rいC"}},
  };
  for (const Case& c : cases) {
    DialogueGame game(c.content);
    for (size_t line = 0; line < c.texts.size(); ++line) {
      EXPECT_EQ(Text(game.w(), static_cast<int>(line)), c.texts[line]) << c.name;
    }
    EXPECT_EQ(game.w().process.dialogueScript[c.texts.size()].text[0], 'X') << c.name;
  }
}

TEST(DialogueScript, NameAndDigitsAreBounded) {
  std::string name(80, 'n');
  DialogueGame game(name + ",9,x,5,1,0,0," + Utf8ToCp932("あC") + "\r\n");
  const DialogueLine& line = game.w().process.dialogueScript[0];
  EXPECT_EQ(std::string(line.name), std::string(49, 'n'));
  EXPECT_EQ(line.picture, 9);
  EXPECT_EQ(line.background, 0);   // not a digit
  EXPECT_EQ(line.portrait, 5);
  EXPECT_EQ(Text(game.w(), 0), "あC");
}

TEST(DialogueScript, AScriptLongerThan127LinesKeepsItsFirst127) {
  std::string script;
  for (int i = 0; i < 130; ++i) script += ScriptLine("0,0,0,1,0,0", i == 126 ? "終C" : "行C");
  DialogueGame game(script);
  EXPECT_EQ(Text(game.w(), 126), "終C");
  EXPECT_EQ(game.w().process.dialogueScript[127].text[0], 'X');
  ASSERT_EQ(game.p().debugLines().size(), 1u);
  // It still plays to its end.
  for (int i = 0; i < 1000 && game.w().process.sceneState == kSceneDialogue1; ++i) {
    game.Frame(i % 2 ? std::initializer_list<int>{kKeyZ} : std::initializer_list<int>{});
  }
  EXPECT_EQ(game.w().process.sceneState, kSceneLoadStage);
}

TEST(DialogueScript, AMissingScriptEndsTheSceneAtOnce) {
  DialogueGame game("", 2);
  std::filesystem::remove("dat/adv/0_2.str");
  game.w().process.sceneState = kSceneLoadDialogue2;
  game.p().ClearRecords();
  game.Frame();
  EXPECT_EQ(game.p().debugLines(),
            (std::vector<std::string>{"adv read_error\n", "dat/adv/0_2.str: cannot be opened\n"}));
  game.Frame();
  EXPECT_EQ(game.w().process.sceneState, kSceneBossEntry);
}

TEST(DialogueScript, ANewSceneStartsAtItsFirstLine) {
  DialogueGame game(FixtureText());
  game.Idle(3);   // left in the middle of its first page
  game.w().process.sceneState = kSceneLoadDialogue1;
  game.Frame();
  game.Frame();
  EXPECT_EQ(Row(game.w(), 0), "あ");
  EXPECT_EQ(game.cursor().offset, 2);
}

// ---- Playing ----

TEST(DialoguePlay, RevealsOneCharacterAFrameThenWaitsForShot) {
  DialogueGame game(FixtureText());
  const World& w = game.w();
  const char* revealed[] = {"あ", "あい", "あいう", "あいうえ", "あいうえお", "あいうえお"};
  for (const char* expected : revealed) {
    game.Frame();
    EXPECT_EQ(Row(w, 0), expected);
  }
  EXPECT_EQ(game.cursor().offset, 10);
  EXPECT_FALSE(game.Requested(kSoundPaper));
  // The scene: background frame, portrait 0 centred at (320, 370), the row in the medium font.
  const DrawCall* portrait = nullptr;
  for (const DrawCall& call : game.p().draws()) {
    if (call.op == DrawOp::kRotated && call.handle >= 500 && call.handle < 510) portrait = &call;
  }
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->handle, 500);
  EXPECT_EQ(portrait->x, 320);
  EXPECT_EQ(portrait->y, 370);
  EXPECT_EQ(portrait->scale, 1.0);
  EXPECT_NE(game.ImageDraw(700), nullptr);
  std::vector<DrawCall> strings = game.Strings();
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_EQ(strings[0].handle, w.process.assets.mediumFont);
  EXPECT_EQ(strings[0].x, 140);
  EXPECT_EQ(strings[0].y, 340);

  game.Frame({kKeyZ});
  EXPECT_TRUE(game.Requested(kSoundPaper));
  EXPECT_EQ(game.cursor().line, 1);
  EXPECT_EQ(Row(w, 0), "か");
}

TEST(DialoguePlay, ShotCompletesThePageThenTurnsIt) {
  DialogueGame game(FixtureText());
  const World& w = game.w();
  game.Idle(6);
  game.Frame({kKeyZ});   // to the second page: "か" shown
  game.Frame();
  game.Frame({kKeyZ});   // completes "かきく" / "さしす" without turning
  EXPECT_EQ(Row(w, 0), "かきく");
  EXPECT_EQ(Row(w, 1), "さしす");
  EXPECT_EQ(game.cursor().row, 1);
  EXPECT_FALSE(game.Requested(kSoundPaper));
  EXPECT_EQ(game.Strings().size(), 2u);
  // The second line's portrait and picture follow the cursor onto it.
  EXPECT_NE(game.ImageDraw(602), nullptr);
  game.Frame();
  game.Frame({kKeyZ});
  EXPECT_TRUE(game.Requested(kSoundPaper));
  EXPECT_EQ(game.cursor().line, 3);
  EXPECT_EQ(Row(w, 0), "た");
}

TEST(DialoguePlay, HeldSkipCompletesInOneFrameAndTurnsInTheNextWithoutSound) {
  DialogueGame game(FixtureText());
  const World& w = game.w();
  game.Frame({kKeyLeftShift});   // pressed, not yet held
  EXPECT_EQ(Row(w, 0), "あ");
  game.Frame({kKeyLeftShift});
  EXPECT_EQ(Row(w, 0), "あいうえお");
  game.Frame({kKeyA});           // the second player's skip, held from here on
  game.Frame({kKeyA});
  EXPECT_EQ(game.cursor().line, 1);
  EXPECT_FALSE(game.Requested(kSoundPaper));
}

TEST(DialoguePlay, PictureFieldsFiveToNineDrawNothing) {
  DialogueGame game(FixtureText());
  for (int i = 0; i < 10 && game.cursor().line < 3; ++i) game.Frame({kKeyLeftShift});
  ASSERT_EQ(game.cursor().line, 3);   // picture 7
  EXPECT_EQ(game.w().process.dialogueScript[3].picture, 7);
  for (const DrawCall& call : game.p().draws()) {
    EXPECT_FALSE(call.handle >= 600 && call.handle < 610 && call.op == DrawOp::kImage);
  }
}

TEST(DialoguePlay, FadeInOnlyForTheFirstDialogue) {
  DialogueGame first(FixtureText(), 1);
  for (int frame = 0; frame < 64; ++frame) {
    first.Frame();
    ASSERT_EQ(first.w().process.dialogueFade, 4 * (frame + 1));
  }
  first.Frame();
  EXPECT_EQ(first.w().process.dialogueFade, 255);
  EXPECT_EQ(first.p().draws().front().brightR, 255);

  for (int number : {2, 3}) {
    DialogueGame later(FixtureText(), number);
    later.Frame();
    EXPECT_EQ(later.w().process.dialogueFade, 255);
    EXPECT_EQ(later.p().draws().front().brightR, 255);
  }
}

TEST(DialoguePlay, TheBackgroundCyclesItsFourFramesTenFramesEach) {
  DialogueGame game(FixtureText());
  for (int frame = 0; frame < 45; ++frame) {
    game.Frame();
    EXPECT_NE(game.ImageDraw(700 + (frame % 40) / 10), nullptr) << frame;
  }
  // The extra stage has no dialogue background.
  game.w().process.stageIndex = 6;
  game.Frame();
  for (const DrawCall& call : game.p().draws()) EXPECT_FALSE(call.handle >= 700 && call.handle < 724);
}

TEST(DialoguePlay, TheEndMarkerLeadsOnAndResetsTheCursor) {
  struct Case {
    int number;
    int32_t next;
  };
  for (const Case& c : {Case{1, kSceneLoadStage}, Case{2, kSceneBossEntry},
                        Case{3, kSceneAfterStory}}) {
    DialogueGame game(FixtureText(), c.number);
    ProcessState& p = game.w().process;
    int frames = 0;
    while (p.sceneState != c.next && frames < 100) {
      game.Frame(frames % 2 ? std::initializer_list<int>{kKeyZ} : std::initializer_list<int>{});
      ++frames;
    }
    ASSERT_EQ(p.sceneState, c.next) << c.number;
    EXPECT_EQ(game.Strings().size(), 0u);
    for (const DrawCall& call : game.p().draws()) {
      EXPECT_FALSE(call.op == DrawOp::kRotated && call.handle >= 500 && call.handle < 510);
    }
    EXPECT_EQ(game.cursor().line, 0);
    EXPECT_EQ(game.cursor().row, 0);
    EXPECT_EQ(game.cursor().offset, 0);
    EXPECT_EQ(p.portraitSlots[0].shown, 0);
    // Every frame but the last counted, for the scene and the stage background.
    EXPECT_EQ(p.dialogueFrameCounter, frames - 1);
    EXPECT_EQ(p.stageFrameCounter, frames - 1);
  }
}

TEST(DialoguePlay, APageLongerThanFiveRowsIsShownFiveRowsAtATime) {
  std::string script;
  const char* rows[] = {"一", "二", "三", "四", "五", "六", "七C"};
  for (const char* row : rows) script += ScriptLine("0,0,0,1,0,0", row);
  DialogueGame game(script);
  ProcessState& p = game.w().process;
  // Canaries right after the text rows.
  p.portraitSlots[1] = {0, 77};
  p.portraitSlots[2] = {0, 78};
  game.Frame({kKeyZ});
  EXPECT_EQ(game.cursor().row, 4);
  EXPECT_EQ(Row(game.w(), 4), "五");
  EXPECT_EQ(game.Strings().size(), 5u);
  game.Frame();
  game.Frame({kKeyZ});   // turns to the rest of the page
  EXPECT_TRUE(game.Requested(kSoundPaper));
  EXPECT_EQ(Row(game.w(), 0), "六");
  game.Frame();
  game.Frame({kKeyZ});
  EXPECT_EQ(Row(game.w(), 1), "七");
  EXPECT_EQ(p.portraitSlots[1].portrait, 77);
  EXPECT_EQ(p.portraitSlots[2].portrait, 78);
}

TEST(DialoguePlay, AnEmptyTextMakesAnEmptyRow) {
  DialogueGame game(ScriptLine("0,0,0,1,0,0", "") + ScriptLine("0,0,0,1,0,0", "あC"));
  game.Frame({kKeyZ});
  EXPECT_EQ(game.cursor().row, 1);
  EXPECT_EQ(Row(game.w(), 0), "");
  EXPECT_EQ(Row(game.w(), 1), "あ");
}

TEST(DialoguePlay, ALoneByteAtTheEndOfAFullRowStaysInside) {
  // 127 full-width characters and one stray byte: 255 bytes with no room for a pair.
  std::string text;
  for (int i = 0; i < 127; ++i) text += Utf8ToCp932("あ");
  DialogueGame game(Utf8ToCp932("名") + ",0,0,0,1,0,0," + text + "Z\r\n" +
                    ScriptLine("0,0,0,1,0,0", "いC"));
  ProcessState& p = game.w().process;
  p.portraitSlots[1] = {0, 77};
  game.Frame({kKeyZ});
  EXPECT_EQ(game.cursor().line, 1);
  EXPECT_EQ(std::strlen(p.textRows[0]), 254u);
  EXPECT_EQ(Row(game.w(), 1), "い");
  EXPECT_EQ(p.portraitSlots[1].portrait, 77);
}

// ---- The words in another language ----

// Two pages: "あいうえお", then "かきく" and "さしすせそ". The translation has the
// same lines without page marks; its "C" is a letter, not a mark.
std::string TwoPageScript() {
  return ScriptLine("0,1,0,1,0,0", "あいうえおC") + ScriptLine("0,1,1,1,0,0", "かきく") +
         ScriptLine("0,1,1,1,0,0", "さしすせそC");
}
constexpr const char* kTwoPageEnglish =
    "Bexa,0,1,0,1,0,0,ABCDEFGHIJ\r\nKolva,0,1,1,1,0,0,Ciao\r\nKolva,0,1,1,1,0,0,xyz\r\n";

// The texts the last frame drew.
std::vector<std::string> Drawn(const FrontGame& game) {
  std::vector<std::string> out;
  for (const DrawCall& call : game.Strings()) out.push_back(call.text);
  return out;
}

// The translation appears at the script's pace, a share of its line for the
// share of the script's line revealed, and turns page for page with it.
TEST(DialogueLanguage, TheTranslationFollowsTheScriptsRevealAndPages) {
  DialogueGame game(TwoPageScript(), 1, Language::kEnglish, kTwoPageEnglish);
  EXPECT_TRUE(game.p().debugLines().empty());
  const struct {
    bool shot;
    std::vector<std::string> shown;
  } frames[] = {
      {false, {"AB"}},        // one of five characters
      {false, {"ABCD"}},
      {true, {"ABCDEFGHIJ"}},   // shot completes the page
      {false, {"ABCDEFGHIJ"}},        // the page waits
      {true, {"C"}},            // and turns: one of three characters of "かきく"
      {false, {"Ci"}},
      {false, {"Ciao"}},
      {false, {"Ciao", ""}},          // the line's end starts the next row
      {false, {"Ciao", ""}},          // one of five characters of "さしすせそ": none of "xyz"
      {false, {"Ciao", "x"}},
  };
  int frame = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(frame++));
    if (f.shot) {
      game.Frame({kKeyZ});
    } else {
      game.Frame();
    }
    EXPECT_EQ(Drawn(game), f.shown);
  }
}

// Whatever the language, the scene steps the same world, frame for frame.
TEST(DialogueLanguage, TheWorldStepsTheSameInEveryLanguage) {
  DialogueGame japanese(TwoPageScript(), 1, Language::kJapanese, kTwoPageEnglish);
  DialogueGame english(TwoPageScript(), 1, Language::kEnglish, kTwoPageEnglish);
  bool shownDiffered = false;
  for (int frame = 0; frame < 40; ++frame) {
    int key = -1;  // none held
    if (frame == 3 || frame == 9 || frame == 20) key = kKeyZ;
    if (frame > 24) key = kKeyLeftShift;
    for (DialogueGame* game : {&japanese, &english}) {
      if (key < 0) {
        game->Frame();
      } else {
        game->Frame({key});
      }
    }
    ASSERT_EQ(HashWorld(japanese.w()), HashWorld(english.w())) << "frame " << frame;
    shownDiffered = shownDiffered || Drawn(japanese) != Drawn(english);
  }
  EXPECT_TRUE(shownDiffered);
}

// A translation that is missing, or that does not follow the script line for
// line, is not shown: the script's own words are, and the log says why.
TEST(DialogueLanguage, AnUnfitTranslationLeavesTheScriptsWords) {
  const struct {
    const char* english;  // null: no file
    const char* says;
  } cases[] = {
      {nullptr, "dat/adv/en/0_1.str: cannot be opened\n"},
      {"Bexa,0,1,0,1,0,0,ABCDEFGHIJ\r\nKolva,0,1,1,1,0,0,Ciao\r\n",
       "dat/adv/en/0_1.str: not line for line with its script, not shown\n"},
      {"Bexa,0,1,0,1,0,0,A\r\nB,0,1,1,1,0,0,B\r\nC,0,1,1,1,0,0,C\r\nD,0,1,1,1,0,0,D\r\n",
       "dat/adv/en/0_1.str: not line for line with its script, not shown\n"},
  };
  for (const auto& c : cases) {
    DialogueGame game(TwoPageScript(), 1, Language::kEnglish, c.english);
    ASSERT_FALSE(game.p().debugLines().empty());
    EXPECT_EQ(game.p().debugLines().back(), c.says);
    game.Frame();
    EXPECT_EQ(Drawn(game), std::vector<std::string>{"あ"});
  }
}

}  // namespace
