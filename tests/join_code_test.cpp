/*
 * Checks that a ten-symbol join code is read the way a person might type it, written back in one
 * form, and that newly made codes stay inside the alphabet. ParseJoinCode fills a JoinCode's
 * symbols only when it succeeds. FormatJoinCode writes them as five symbols, a dash and five more.
 * NewJoinCode makes a fresh code. The tests chain these calls, parse then format or new then
 * format then parse, so each result is checked through the others.
 */
#include "net/join_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// One typed text, whether it must be read, and the single form it must format to; code is null for
// every text that must be refused.
struct ParseCase {
  const char* name;
  std::string text;
  bool read;
  const char* code;  // as written back, when read
};

TEST(JoinCode, ReadAsAPersonTypesIt) {
  // Per these cases, case, spaces and dashes are ignored, while 0, 1, I, O and any other byte
  // refuse the code. The length limit counts the padding: 27 + 11 + 26 = 64 bytes is read, and 27
  // + 11 + 27 = 65 is refused.
  const ParseCase cases[] = {
      {"as written", "7KQ2M-XH9TD", true, "7KQ2M-XH9TD"},
      {"lower case", "7kq2m-xh9td", true, "7KQ2M-XH9TD"},
      {"without the dash", "7KQ2MXH9TD", true, "7KQ2M-XH9TD"},
      {"spaces and dashes anywhere", " 7K-Q2M XH9 TD- ", true, "7KQ2M-XH9TD"},
      {"first and last symbols", "22222ZZZZZ", true, "22222-ZZZZZ"},
      {"nine symbols", "7KQ2M-XH9T", false, nullptr},
      {"eleven symbols", "7KQ2M-XH9TDA", false, nullptr},
      {"a zero", "0KQ2M-XH9TD", false, nullptr},
      {"a one", "1KQ2M-XH9TD", false, nullptr},
      {"an I", "IKQ2M-XH9TD", false, nullptr},
      {"an O", "OKQ2M-XH9TD", false, nullptr},
      {"a full stop", "7KQ2M.XH9TD", false, nullptr},
      {"a byte beyond ASCII", "7KQ2M-XH9T\xC3\x9C", false, nullptr},
      {"a NUL inside", std::string("7KQ2M\0XH9TD", 11), false, nullptr},
      {"empty", "", false, nullptr},
      {"64 bytes, spaces around a code", std::string(27, ' ') + "7KQ2M-XH9TD" + std::string(26, ' '),
       true, "7KQ2M-XH9TD"},
      {"65 bytes", std::string(27, ' ') + "7KQ2M-XH9TD" + std::string(27, ' '), false, nullptr},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    JoinCode code;
    // Filling the symbols with 'x' first lets a refused parse be seen to write nothing.
    std::memset(code.symbols, 'x', sizeof code.symbols);
    ASSERT_EQ(ParseJoinCode(c.text, &code), c.read);
    if (c.read) {
      EXPECT_EQ(FormatJoinCode(code), c.code);
    } else {
      // A refused text must leave every one of the kJoinCodeSymbols bytes exactly as it was before
      // the call.
      EXPECT_EQ(std::string(code.symbols, kJoinCodeSymbols), std::string(kJoinCodeSymbols, 'x'));
    }
  }
}

TEST(JoinCode, NewCodesUseTheAlphabetAndDiffer) {
  std::set<std::string> seen;
  std::set<char> symbols;
  for (int i = 0; i < 200; ++i) {
    JoinCode code;
    ASSERT_TRUE(NewJoinCode(&code));
    for (char symbol : code.symbols) {
      ASSERT_NE(std::strchr(kJoinCodeAlphabet, symbol), nullptr);
      symbols.insert(symbol);
    }
    JoinCode again;
    // Formatting a new code and parsing it back must give the same symbols, so every generated
    // code is also one a player can type.
    ASSERT_TRUE(ParseJoinCode(FormatJoinCode(code), &again));
    EXPECT_EQ(again, code);
    seen.insert(FormatJoinCode(code));
  }
  // 50 bits each: 200 codes never repeat, and 2 000 symbols reach every one of
  // the 32 (a generator stuck on part of the alphabet would not).
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(symbols.size(), 32u);
}

}  // namespace
