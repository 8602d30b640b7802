#include "front/menu_text.h"

#include <iterator>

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
    // Key configuration.
    {{"ボタン%d", "Button %d"}},  // kKeyButtonNumber
    {{"キーかボタンを押すと変わります　Enterで決定　Escで戻る",
      "Press a key or button to change  Enter: choose  Esc: back"}},  // kKeyConfigHelp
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

const char* Say(MenuText text) { return SayIn(kScreenLanguage, text); }
