// The shipped dialogue scripts: CP932 with CR LF, kept in step with their UTF-8
// sources, full-width rows that fit the text box, pages of at most five rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "world/world.h"
#include "front/dialogue.h"
#include "platform/text.h"
#include "tests/front_helpers.h"
#include "tests/test_folders.h"

namespace {

// Reads raw bytes with no newline translation; a file that cannot be opened gives an empty string,
// which each caller's ASSERT_FALSE catches.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A byte in either CP932 lead range starts a two-byte character; the byte after it is skipped
// without being checked.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

TEST(StoryScripts, EveryScriptIsWellFormed) {
  const struct {
    int stage, number;
  } scripts[] = {{0, 1}, {0, 2}, {0, 3}, {6, 1}, {6, 2}};
  for (const auto& s : scripts) {
    std::string name = std::to_string(s.stage) + "_" + std::to_string(s.number);
    std::string bytes = ReadWhole(SourceDir() / "data/dat/adv" / (name + ".str"));
    ASSERT_FALSE(bytes.empty()) << name;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        // Each LF must follow a CR; the i > 0 test makes a LF at byte 0 fail instead of reading
        // before the string.
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " byte " << i;
      }
    }
    // The CP932 file is the UTF-8 source with CR LF, converted.
    std::string source = ReadWhole(SourceDir() / "data/story" / (name + ".txt"));
    std::string withCrLf;
    // Every LF becomes CR LF, so the UTF-8 source must use bare LF; a CR already there would give
    // CR CR LF and fail the comparison.
    for (char c : source) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Utf8ToCp932(withCrLf.c_str()), bytes) << name;

    FrontGame game;
    ASSERT_GT(game.w().process.assets.mediumFont, 0);   // widths are measured for real
    // LoadDialogue reads by a path relative to the working directory, which the scratch load in
    // the next test also relies on.
    WorkingDir cwd((SourceDir() / "data").string());
    LoadDialogue(game.w(), s.stage, s.number);
    EXPECT_TRUE(game.p().debugLines().empty()) << name;
    const DialogueLine* script = game.w().process.dialogueScript;
    int line = 0;
    int rowsOnPage = 0;
    // The script ends at the first line whose text starts with 'X', and that line is not checked
    // itself.
    for (; script[line].text[0] != 'X'; ++line) {
      const std::string text = script[line].text;
      const std::string where = name + " line " + std::to_string(line);
      size_t i = 0;
      while (i < text.size() && IsLeadByte(static_cast<unsigned char>(text[i]))) i += 2;
      // The only thing that may be left after the full-width run is a single 'C', which marks a
      // page's last row.
      bool pageEnd = i + 1 == text.size() && text[i] == 'C';
      EXPECT_TRUE(i == text.size() || pageEnd) << where << ": not full-width";
      EXPECT_EQ(Cp932ToUtf8(text.c_str()).find("\xEF\xBF\xBD"), std::string::npos) << where;
      std::string shown = text.substr(0, i);
      // The page mark is cut off first, so only the full-width run counts against the limit of
      // 490.
      EXPECT_LE(game.p().TextWidth(shown.c_str(), TextEncoding::kCp932,
                                   game.w().process.assets.mediumFont),
                640 - 140 - 10)
          << where << ": wider than the text box";
      EXPECT_LE(script[line].portrait, 9) << where;
      EXPECT_LE(script[line].picture, 4) << where;
      ++rowsOnPage;
      EXPECT_LE(rowsOnPage, kDialogueRows) << where << ": page too long";
      if (pageEnd) rowsOnPage = 0;
    }
    EXPECT_GT(line, 0) << name;
    // Zero means the last row carried a C; a page left open leaves the count above zero.
    EXPECT_EQ(rowsOnPage, 0) << name << ": the last page has no C";
  }
}

// The translations: ASCII with CR LF, kept in step with their sources, each
// line for line with its script, every field but the name and the text alike.
TEST(StoryScripts, EveryTranslationFollowsItsScriptLineForLine) {
  const struct {
    int stage, number;
  } scripts[] = {{0, 1}, {0, 2}, {0, 3}, {6, 1}, {6, 2}};
  for (const auto& s : scripts) {
    const std::string name = std::to_string(s.stage) + "_" + std::to_string(s.number);
    SCOPED_TRACE(name);
    const std::string bytes = ReadWhole(SourceDir() / "data/dat/adv/en" / (name + ".str"));
    ASSERT_FALSE(bytes.empty());
    const std::string source = ReadWhole(SourceDir() / "data/story/en" / (name + ".txt"));
    std::string withCrLf;
    for (char c : source) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(withCrLf, bytes);
    for (char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);

    FrontGame game;
    WorkingDir cwd((SourceDir() / "data").string());
    game.w().presentation.language = Language::kEnglish;
    LoadDialogue(game.w(), s.stage, s.number);
    EXPECT_TRUE(game.p().debugLines().empty());
    EXPECT_TRUE(game.w().presentation.story.loaded);
    // The translation read as a script of its own has the same fields line by line.
    std::vector<DialogueLine> script(game.w().process.dialogueScript,
                                     game.w().process.dialogueScript + kDialogueLines);
    ScratchDir dir;
    // The translation's bytes are saved under script 0_1's name in a scratch folder and loaded
    // again from there.
    dir.Write("dat/adv/0_1.str", bytes);
    WorkingDir inScratch(dir.path());
    LoadDialogue(game.w(), 0, 1);
    const DialogueLine* english = game.w().process.dialogueScript;
    // The loop runs to the script's 'X' line, so the reloaded translation needs at least as many
    // lines; only its text may differ, and it must be non-empty.
    for (int line = 0; script[line].text[0] != 'X'; ++line) {
      SCOPED_TRACE(line);
      EXPECT_EQ(english[line].picture, script[line].picture);
      EXPECT_EQ(english[line].background, script[line].background);
      EXPECT_EQ(english[line].portrait, script[line].portrait);
      EXPECT_EQ(english[line].portraitShown, script[line].portraitShown);
      EXPECT_GT(std::string(english[line].text).size(), 0u);
    }
  }
}

}  // namespace
