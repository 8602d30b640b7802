#include "front/menu_text.h"

#include <iterator>

#include "world/world.h"

namespace {

constexpr int kLanguages = static_cast<int>(Language::kLanguageCount);

struct MenuTextRow {
  const char* words[kLanguages];  // by Language
};

// One row a MenuText, in its order.
constexpr MenuTextRow kMenuTexts[] = {
    {{"", ""}},  // kNone
    {{"オンラインなど →", "Online and more →"}},  // kPageHint
    {{"その他のメニュー", "More"}},  // kPageHeading
    {{"オンライン協力プレイ", "Online co-op"}},  // kPageOnline
    {{"← Escキーで戻ります", "← Esc to go back"}},  // kPageFooter
    {{"オンライン協力プレイ", "Online co-op"}},  // kOnlineHeading
    {{"ホストになる", "Host"}},  // kChooseHost
    {{"相手の参加を待ちます", "Wait for your partner to join"}},  // kChooseHostNote
    {{"参加する", "Join"}},  // kChooseJoin
    {{"ホストのゲームにつなぎます", "Connect to your partner's game"}},  // kChooseJoinNote
    {{"ショットで決定・Escキーで戻ります", "Shot to choose · Esc to go back"}},  // kChoiceFooter
    {{"ホストになる", "Host"}},  // kHostHeading
    {{"相手に次の三つを伝えてください", "Tell your partner these three"}},  // kHostTell
    {{"アドレス", "Address"}},  // kHostAddresses
    {{"ネットワークのアドレスが見つかりません", "No network address found"}},  // kHostNoAddress
    {{"ポート", "Port"}},  // kHostPort
    {{"参加コード", "Join code"}},  // kHostCode
    {{"ショットで待ち受けを始めます・Escキーで戻ります", "Shot to start waiting · Esc to go back"}},  // kHostFooter
    {{"参加コードを作れません", "Cannot make a join code"}},  // kHostNoCode
    {{"このポートを開けません", "Cannot open this port"}},  // kHostCannotOpen
    {{"参加する", "Join"}},  // kJoinHeading
    {{"ホストのアドレス", "Host's address"}},  // kJoinAddress
    {{"参加コード", "Join code"}},  // kJoinCode
    {{"Enterで次へ・接続　Escキーで戻ります", "Enter for next / connect · Esc to go back"}},  // kJoinFooter
    {{"アドレスを入れてください", "Type an address"}},  // kAddressEmpty
    {{"コロンの後はポート番号 (1〜65535) です", "After the colon comes a port number (1-65535)"}},  // kAddressPort
    {{"IPv6 のアドレスは [ ] で囲みます", "Put an IPv6 address in [ ]"}},  // kAddressBrackets
    {{"参加コードは英数字10文字です", "A join code is 10 letters and digits"}},  // kCodeLength
    {{"参加コードに 0、1、I、O は使われません", "Join codes never use 0, 1, I or O"}},  // kCodeLetters
    {{"接続を始められません", "Cannot start connecting"}},  // kJoinCannotStart
    // Pause, continue, the start-up question and the window's title.
    {{"一時停止", "Paused"}},  // kPauseHeading
    {{"ゲームに戻る", "Back to the game"}},  // kPauseToGame
    {{"タイトルへ戻る", "Back to the title"}},  // kPauseToTitle
    {{"コンティニューしますか？", "Continue?"}},  // kContinueQuestion
    {{"はい", "Yes"}},  // kYes
    {{"いいえ", "No"}},  // kNo
    {{"残り%d回コンティニューできます", "Continues left: %d"}},  // kContinuesLeft
    {{"フルスクリーンモードで起動しますか?", "Start in full screen?"}},  // kStartupQuestion
    {{"スクリーン設定", "Screen settings"}},  // kStartupCaption
    {{"ヴェルモーラ", "Velmora"}},  // kWindowTitle
    // The connection screen.
    {{"相手を待っています", "Waiting for your partner"}},  // kConnectionWaiting
    {{"接続しています", "Connecting"}},  // kConnectionConnecting
    {{"通信を測っています", "Measuring the connection"}},  // kConnectionMeasuring
    {{"まもなく始まります", "Starting soon"}},  // kConnectionStarting
    {{"通信が終わりました", "The session has ended"}},  // kConnectionEnded
    {{"始められませんでした", "Could not start"}},  // kConnectionNotStarted
    {{"ポート %d で待っています", "Waiting on port %d"}},  // kConnectionPort
    {{"参加コード %s", "Join code %s"}},  // kConnectionCode
    {{"相手: %s", "Partner: %s"}},  // kConnectionPartner
    {{"往復 %d ミリ秒", "Round trip %d ms"}},  // kConnectionRoundTrip
    {{"入力遅延 %d フレーム", "Input delay %d frames"}},  // kConnectionDelay
    {{"ショットでタイトルへ戻ります", "Shot to go back to the title"}},  // kConnectionShotToTitle
    {{"Escキーでタイトルへ戻ります", "Esc to go back to the title"}},  // kConnectionEscToTitle
};
static_assert(std::size(kMenuTexts) == static_cast<size_t>(MenuText::kMenuTextCount));

}  // namespace

const char* SayIn(Language language, MenuText text) {
  const int row = static_cast<int>(text);
  const int column = static_cast<int>(language);
  if (row < 0 || row >= static_cast<int>(MenuText::kMenuTextCount) || column < 0 ||
      column >= kLanguages) {
    return "";
  }
  return kMenuTexts[row].words[column];
}

const char* Say(const World& world, MenuText text) {
  return SayIn(world.presentation.language, text);
}
