/*
 * Chooses the line the connection screen shows when a session ends, as a pair of Japanese and
 * English texts picked by language. Refusals get one line per reason. A desync line is built
 * around the frame number. Ends with no line of their own get a general notice.
 */
#include "net/end_notice.h"

namespace {

// Japanese, then English.
struct Words {
  const char* japanese;
  const char* english;
};

// Every language other than kEnglish gets the Japanese text.
const char* In(Language language, Words words) {
  return language == Language::kEnglish ? words.english : words.japanese;
}

Words RefusalNotice(RefuseReason reason) {
  switch (reason) {
    case RefuseReason::kVersion:
      return {"通信の版が違うため始められません",
              "Cannot start: the two games speak different protocol versions"};
    case RefuseReason::kBuild:
      return {"ゲームの版が違うため始められません",
              "Cannot start: the two games are different versions"};
    case RefuseReason::kData:
      return {"ゲームのデータが違うため始められません",
              "Cannot start: the two games have different data"};
    case RefuseReason::kRole:
      return {"二人ともホストか、二人とも参加する側です", "Both sides are hosts, or both are joining"};
    // kReasonCount, and any value not listed, falls through to the general refusal.
    case RefuseReason::kReasonCount:
      break;
  }
  return {"始められません", "Cannot start"};
}

}  // namespace

std::string EndNotice(SessionEnd end, RefuseReason reason, int32_t desyncFrame,
                      Language language) {
  switch (end) {
    case SessionEnd::kRefused:
      return In(language, RefusalNotice(reason));
    case SessionEnd::kUnreachable:
      return In(language, {"相手が応答しません（参加コードが違うのかもしれません）",
                           "No answer from the partner (is the join code right?)"});
    case SessionEnd::kBusy:
      return In(language, {"ホストはすでに別の相手と遊んでいます",
                           "The host is already playing with someone else"});
    case SessionEnd::kNotFound:
      return In(language, {"その名前の相手が見つかりません", "No host found by that name"});
    case SessionEnd::kClosed:
      return In(language, {"相手が通信を終えました", "The partner ended the session"});
    case SessionEnd::kSilent:
      return In(language, {"相手から5秒間応答がありません",
                           "No word from the partner for 5 seconds"});
    // Built here rather than through In because the frame number goes at the end in English and at
    // the start in Japanese.
    case SessionEnd::kDesync:
      return language == Language::kEnglish
                 ? "The two games differed after frame " + std::to_string(desyncFrame)
                 : std::to_string(desyncFrame) + " フレーム目で二人のゲームが食い違いました";
    case SessionEnd::kProtocol:
      return In(language, {"相手から正しくないデータが届きました",
                           "The partner sent data that is not right"});
    // These, and any value not listed, get the general "session has ended" line.
    case SessionEnd::kCancelled:
    case SessionEnd::kFinished:
    case SessionEnd::kNone:
      break;
  }
  return In(language, {"通信を終えました", "The session has ended"});
}
