#include "front/menu_text.h"

#include <iterator>

namespace {

constexpr int kLanguages = static_cast<int>(Language::kLanguageCount);

struct MenuTextRow {
  const char* words[kLanguages];  // by Language
};

// One row a MenuText, in its order.
constexpr MenuTextRow kMenuTexts[] = {
    {{""}},                                              // kNone
    {{"オンラインなど →"}},                              // kPageHint
    {{"その他のメニュー"}},                              // kPageHeading
    {{"オンライン協力プレイ"}},                          // kPageOnline
    {{"← Escキーで戻ります"}},                           // kPageFooter
    {{"オンライン協力プレイ"}},                          // kOnlineHeading
    {{"ホストになる"}},                                  // kChooseHost
    {{"相手の参加を待ちます"}},                          // kChooseHostNote
    {{"参加する"}},                                      // kChooseJoin
    {{"ホストのゲームにつなぎます"}},                    // kChooseJoinNote
    {{"ショットで決定・Escキーで戻ります"}},             // kChoiceFooter
    {{"ホストになる"}},                                  // kHostHeading
    {{"相手に次の三つを伝えてください"}},                // kHostTell
    {{"アドレス"}},                                      // kHostAddresses
    {{"ネットワークのアドレスが見つかりません"}},        // kHostNoAddress
    {{"ポート"}},                                        // kHostPort
    {{"参加コード"}},                                    // kHostCode
    {{"ショットで待ち受けを始めます・Escキーで戻ります"}},  // kHostFooter
    {{"参加コードを作れません"}},                        // kHostNoCode
    {{"このポートを開けません"}},                        // kHostCannotOpen
    {{"参加する"}},                                      // kJoinHeading
    {{"ホストのアドレス"}},                              // kJoinAddress
    {{"参加コード"}},                                    // kJoinCode
    {{"Enterで次へ・接続　Escキーで戻ります"}},          // kJoinFooter
    {{"アドレスを入れてください"}},                      // kAddressEmpty
    {{"コロンの後はポート番号 (1〜65535) です"}},        // kAddressPort
    {{"IPv6 のアドレスは [ ] で囲みます"}},              // kAddressBrackets
    {{"参加コードは英数字10文字です"}},                  // kCodeLength
    {{"参加コードに 0、1、I、O は使われません"}},        // kCodeLetters
    {{"接続を始められません"}},                          // kJoinCannotStart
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
