// The window around a session on the headless platform's made-up clock: the
// connection screen while the host is sought, and the notice of why a session
// ended, shown until a key after half a second or until its time runs out.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/online_play.h"
#include "game/online_screens.h"
#include "net/session.h"
#include "platform/keycodes.h"
#include "net/partner_link.h"
#include "tests/test_support.h"

namespace {

// Hands out the queued events, then nothing; its clock moves by the waits.
class QueuedLink final : public PartnerLink {
 public:
  std::deque<LinkEventKind> events;
  std::function<void()> polled;
  uint32_t now = 1000;

  void Poll(LinkEvent* event, int32_t waitMs) override {
    if (polled) polled();
    event->kind = LinkEventKind::kNone;
    if (events.empty()) {
      now += static_cast<uint32_t>(waitMs);
      return;
    }
    event->kind = events.front();
    events.pop_front();
  }
  bool Send(const uint8_t*, size_t, bool) override { return false; }
  bool AllAcknowledged() const override { return true; }
  void Close(int32_t) override {}
  uint32_t NowMs() override { return now; }
};

std::vector<std::string> Strings(const HeadlessPlatform& platform) {
  std::vector<std::string> texts;
  for (const DrawCall& call : platform.draws()) {
    if (call.op == DrawOp::kString) texts.push_back(call.text);
  }
  return texts;
}

bool Shows(const HeadlessPlatform& platform, const std::string& text) {
  for (const std::string& shown : Strings(platform)) {
    if (shown == text) return true;
  }
  return false;
}

OnlinePlayOptions Joining() {
  OnlinePlayOptions options;
  options.role = kRoleJoiner;
  options.port = 7781;
  options.address = "example.org";
  return options;
}

// The joiner's screen names the host it seeks until the window closes, which
// cancels the session.
TEST(OnlineScreens, TheConnectionScreenNamesTheHostUntilTheWindowCloses) {
  TestGame game;
  QueuedLink link;
  int polls = 0;
  link.polled = [&] {
    if (++polls == 10) game.p().RequestClose();
  };
  Session session(link, kRoleJoiner, Hello{}, 1);
  EXPECT_FALSE(ShowConnecting(game.w(), session, Joining()));
  EXPECT_EQ(session.end(), SessionEnd::kCancelled);
  EXPECT_EQ(game.p().frames(), 10);
  // The last frame drawn, while still connecting.
  EXPECT_TRUE(Shows(game.p(), "接続しています"));
  EXPECT_TRUE(Shows(game.p(), "相手: example.org"));
  EXPECT_TRUE(Shows(game.p(), "Escキーでタイトルへ戻ります"));
}

// The host's screen gives the join code to pass on, while it waits.
TEST(OnlineScreens, TheHostsScreenShowsItsJoinCodeWhileItWaits) {
  TestGame game;
  QueuedLink link;
  int polls = 0;
  link.polled = [&] {
    if (++polls == 3) game.p().RequestClose();
  };
  Session session(link, kRoleHost, Hello{}, 1);
  OnlinePlayOptions options;
  options.port = 7781;
  ASSERT_TRUE(ParseJoinCode("7kq2m xh9td", &options.code));
  EXPECT_FALSE(ShowConnecting(game.w(), session, options));
  EXPECT_TRUE(Shows(game.p(), "相手を待っています"));
  EXPECT_TRUE(Shows(game.p(), "ポート 7781 で待っています"));
  EXPECT_TRUE(Shows(game.p(), "参加コード 7KQ2M-XH9TD"));
}

// A host nobody knows: the screen ends on the notice, for as long as the table
// says, with the player's words for it.
TEST(OnlineScreens, TheEndNoticeStaysUntilAKeyAfterHalfASecondOrItsTime) {
  const struct {
    const char* rule;
    bool notices;
    int key;  // held from the start; 0 for none
    int32_t fromMs, toMs;
  } cases[] = {
      {"without notices nothing is shown", false, 0, 0, 0},
      {"the shot leaves after half a second", true, kKeyZ, 500, 500 + 16},
      {"Escape leaves after half a second", true, kKeyEscape, 500, 500 + 16},
      {"without a key the notice stays its time", true, 0, 8000, 8000 + 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    TestGame game;
    QueuedLink link;
    link.events = {LinkEventKind::kNotFound};
    Session session(link, kRoleJoiner, Hello{}, 1);
    session.Pump(0);
    ASSERT_EQ(session.end(), SessionEnd::kNotFound);
    if (c.key != 0) game.p().SetKey(c.key, true);
    OnlinePlayOptions options = Joining();
    options.notices = c.notices;
    const int32_t start = game.p().NowMs();
    ShowEndNotice(game.w(), session, options);
    const int32_t shownMs = game.p().NowMs() - start;
    EXPECT_GE(shownMs, c.fromMs);
    EXPECT_LE(shownMs, c.toMs);
    if (!c.notices) {
      EXPECT_EQ(game.p().frames(), 0);
      continue;
    }
    EXPECT_TRUE(Shows(game.p(), "始められませんでした"));
    EXPECT_TRUE(Shows(game.p(), "その名前の相手が見つかりません"));
    EXPECT_TRUE(Shows(game.p(), "ショットでタイトルへ戻ります"));
  }
}

}  // namespace
