// The notices of a session's end: every way a session breaks off and every
// refusal has a line of its own, apart from the plain one, and a desync names
// its frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/end_notice.h"

namespace {

TEST(EndNotice, EachEndAndRefusalHasItsOwnLine) {
  const std::string plain = EndNotice(SessionEnd::kFinished, RefuseReason::kVersion, -1);
  EXPECT_EQ(EndNotice(SessionEnd::kCancelled, RefuseReason::kVersion, -1), plain);
  EXPECT_EQ(EndNotice(SessionEnd::kNone, RefuseReason::kVersion, -1), plain);
  std::set<std::string> lines{plain};
  for (const SessionEnd end : {SessionEnd::kUnreachable, SessionEnd::kNotFound, SessionEnd::kBusy,
                               SessionEnd::kClosed, SessionEnd::kSilent, SessionEnd::kDesync,
                               SessionEnd::kProtocol}) {
    EXPECT_TRUE(lines.insert(EndNotice(end, RefuseReason::kVersion, 180)).second)
        << static_cast<int>(end);
  }
  for (const RefuseReason reason : {RefuseReason::kVersion, RefuseReason::kBuild,
                                    RefuseReason::kData, RefuseReason::kRole}) {
    EXPECT_TRUE(lines.insert(EndNotice(SessionEnd::kRefused, reason, -1)).second)
        << static_cast<int>(reason);
  }
}

TEST(EndNotice, ADesyncNamesItsFrame) {
  EXPECT_EQ(EndNotice(SessionEnd::kDesync, RefuseReason::kVersion, 180).rfind("180 ", 0), 0u);
  EXPECT_EQ(EndNotice(SessionEnd::kDesync, RefuseReason::kVersion, 0).rfind("0 ", 0), 0u);
}

}  // namespace
