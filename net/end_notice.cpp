#include "net/end_notice.h"

namespace {

const char* RefusalNotice(RefuseReason reason) {
  switch (reason) {
    case RefuseReason::kVersion:
      return "通信の版が違うため始められません";
    case RefuseReason::kBuild:
      return "ゲームの版が違うため始められません";
    case RefuseReason::kData:
      return "ゲームのデータが違うため始められません";
    case RefuseReason::kRole:
      return "二人ともホストか、二人とも参加する側です";
    case RefuseReason::kReasonCount:
      break;
  }
  return "始められません";
}

}  // namespace

std::string EndNotice(SessionEnd end, RefuseReason reason, int32_t desyncFrame) {
  switch (end) {
    case SessionEnd::kRefused:
      return RefusalNotice(reason);
    case SessionEnd::kUnreachable:
      return "相手が応答しません（参加コードが違うのかもしれません）";
    case SessionEnd::kBusy:
      return "ホストはすでに別の相手と遊んでいます";
    case SessionEnd::kNotFound:
      return "その名前の相手が見つかりません";
    case SessionEnd::kClosed:
      return "相手が通信を終えました";
    case SessionEnd::kSilent:
      return "相手から5秒間応答がありません";
    case SessionEnd::kDesync:
      return std::to_string(desyncFrame) +
             " フレーム目で二人のゲームが食い違いました";
    case SessionEnd::kProtocol:
      return "相手から正しくないデータが届きました";
    case SessionEnd::kCancelled:
    case SessionEnd::kFinished:
    case SessionEnd::kNone:
      break;
  }
  return "通信を終えました";
}
