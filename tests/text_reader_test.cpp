// The byte reader under the game's text formats: where the data ends, how lines
// are counted, and the decimal field every format converts with.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"
#include "world/text_reader.h"

namespace {

// Opens the file with the given end rule and appends each byte Next returns until it returns a
// negative value. A failed Open is recorded as a test failure but does not stop the reading.
std::string ReadAll(const std::string& path, TextReader::End end) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path.c_str(), end));
  std::string bytes;
  for (int c = reader.Next(); c >= 0; c = reader.Next()) bytes += static_cast<char>(c);
  return bytes;
}

TEST(TextReader, AByteFFEndsTheDataOnlyWhereTheFormatSaysSo) {
  ScratchDir dir;
  // The file holds five bytes with 0xFF in the middle. The literal is split into two so the hex
  // escape cannot take in the c and d, and the explicit length keeps all five bytes.
  const std::string path = dir.Write("a.txt", std::string("ab\xff" "cd", 5));
  EXPECT_EQ(ReadAll(path, TextReader::End::kFileOrFF), "ab");
  EXPECT_EQ(ReadAll(path, TextReader::End::kFile), std::string("ab\xff" "cd", 5));
}

TEST(TextReader, LinesCountFromOneAndSkipLineStopsAtTheEnd) {
  ScratchDir dir;
  const std::string path = dir.Write("b.txt", "first\nsecond\nthird");
  TextReader reader;
  ASSERT_TRUE(reader.Open(path.c_str(), TextReader::End::kFile));
  EXPECT_TRUE(reader.SkipLine());
  EXPECT_EQ(reader.line(), 1);  // the LF belongs to the line it ends
  EXPECT_EQ(reader.Next(), 's');
  EXPECT_EQ(reader.line(), 2);
  // This skip finishes "second" and its LF, leaving the reader at "third". The next skip meets the
  // end of the data before any LF, returns false and leaves line() at 3.
  EXPECT_TRUE(reader.SkipLine());
  EXPECT_FALSE(reader.SkipLine());
  EXPECT_EQ(reader.line(), 3);
}

TEST(DecimalField, ReadsAsAtoiAndStopsAtTheLimits) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // The cases follow atoi: leading whitespace (CR and LF included) is skipped, then one sign, then
  // digits up to the first non-digit. A sign followed by a space gives 0, and values past either
  // limit clamp to it. The minimum is written as -2147483647 - 1 because the literal 2147483648
  // does not fit an int.
  const Case cases[] = {
      {"42", 42},          {"  -7", -7},          {"+3", 3},
      {"12abc", 12},       {"abc", 0},            {"", 0},
      {"\r\n 5\r", 5},     {"- 5", 0},            {"2147483647", 2147483647},
      {"2147483648", 2147483647},                 {"99999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},           {"-99999999999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalField(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
