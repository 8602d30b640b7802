// The notices of a session's end: every way a session breaks off and every
// refusal has a line of its own, apart from the plain one, and a desync names
// its frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/end_notice.h"

namespace {

// Finished, cancelled and none share the plain line. Every other end and every refusal reason must
// add a line not yet in the set, which the second member of insert's result reports. The check
// runs in both languages.
TEST(EndNotice, EachEndAndRefusalHasItsOwnLineInEachLanguage) {
  for (const Language l : {Language::kJapanese, Language::kEnglish}) {
    SCOPED_TRACE(static_cast<int>(l));
    const std::string plain = EndNotice(SessionEnd::kFinished, RefuseReason::kVersion, -1, l);
    EXPECT_EQ(EndNotice(SessionEnd::kCancelled, RefuseReason::kVersion, -1, l), plain);
    EXPECT_EQ(EndNotice(SessionEnd::kNone, RefuseReason::kVersion, -1, l), plain);
    std::set<std::string> lines{plain};
    for (const SessionEnd end : {SessionEnd::kUnreachable, SessionEnd::kNotFound,
                                 SessionEnd::kBusy, SessionEnd::kClosed, SessionEnd::kSilent,
                                 SessionEnd::kDesync, SessionEnd::kProtocol}) {
      EXPECT_TRUE(lines.insert(EndNotice(end, RefuseReason::kVersion, 180, l)).second)
          << static_cast<int>(end);
    }
    for (const RefuseReason reason : {RefuseReason::kVersion, RefuseReason::kBuild,
                                      RefuseReason::kData, RefuseReason::kRole}) {
      EXPECT_TRUE(lines.insert(EndNotice(SessionEnd::kRefused, reason, -1, l)).second)
          << static_cast<int>(reason);
    }
  }
  // The same end reads differently in the two languages.
  EXPECT_NE(EndNotice(SessionEnd::kClosed, RefuseReason::kVersion, -1, Language::kEnglish),
            EndNotice(SessionEnd::kClosed, RefuseReason::kVersion, -1, Language::kJapanese));
}

TEST(EndNotice, ADesyncNamesItsFrame) {
  // rfind at position 0 tests a prefix: the default-language desync notice starts with the frame
  // number and a space, and this holds for frame 0 as well.
  EXPECT_EQ(EndNotice(SessionEnd::kDesync, RefuseReason::kVersion, 180).rfind("180 ", 0), 0u);
  EXPECT_EQ(EndNotice(SessionEnd::kDesync, RefuseReason::kVersion, 0).rfind("0 ", 0), 0u);
  EXPECT_EQ(EndNotice(SessionEnd::kDesync, RefuseReason::kVersion, 180, Language::kEnglish),
            "The two games differed after frame 180");
}

}  // namespace
