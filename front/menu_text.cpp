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
    // The replays screen and the replay viewer's marks.
    {{"リプレイ", "Replays"}},  // kPageReplays
    {{"リプレイ", "Replays"}},  // kReplaysHeading
    {{"保存されたリプレイはありません", "No replays saved yet"}},  // kReplaysEmpty
    {{"ショットで選択・Escキーで戻ります", "Shot to choose · Esc to go back"}},  // kReplaysFooter
    {{"読めないファイルです", "Cannot be read"}},  // kReplaysUnreadable
    {{"本編", "Main"}},  // kReplayStageMain
    {{"エクストラ", "Extra"}},  // kReplayStageExtra
    {{"1人", "1P"}},  // kReplayOnePlayer
    {{"2人", "2P"}},  // kReplayTwoPlayers
    {{"クリア", "Cleared"}},  // kReplayCleared
    {{"ゲームオーバー", "Game over"}},  // kReplayGameOver
    {{"中断", "Abandoned"}},  // kReplayAbandoned
    {{"ウィンドウ終了", "Window closed"}},  // kReplayClosed
    {{"途中まで", "Stopped"}},  // kReplayStopped
    {{"再生する", "Play"}},  // kReplayPlay
    {{"名前を変える", "Rename"}},  // kReplayRename
    {{"削除する", "Delete"}},  // kReplayDelete
    {{"戻る", "Back"}},  // kReplayBack
    {{"新しい名前 (英数字と - _ .)", "New name (letters, digits, - _ .)"}},  // kReplayNewName
    {{"Enterで決定・Escキーで戻ります", "Enter to confirm · Esc to go back"}},  // kReplayRenameFooter
    {{"この名前に変えますか?", "Rename it to this?"}},  // kReplayAskRename
    {{"このリプレイを削除しますか?", "Delete this replay?"}},  // kReplayAskDelete
    {{"はい", "Yes"}},  // kReplayYes
    {{"いいえ", "No"}},  // kReplayNo
    {{"名前を入れてください", "Type a name"}},  // kReplayNameEmpty
    {{"名前が長すぎます", "The name is too long"}},  // kReplayNameTooLong
    {{"名前に / や \\ は使えません", "A name cannot hold / or \\"}},  // kReplayNameFolder
    {{"名前は . で始められず、.. も使えません", "A name cannot start with . or hold .."}},  // kReplayNameDots
    {{"使えるのは英数字と - _ . です", "Use letters, digits, - _ and ."}},  // kReplayNameLetters
    {{"その名前のファイルがもうあります", "A file has that name already"}},  // kReplayNameTaken
    {{"名前を変えられません", "Cannot rename it"}},  // kReplayRenameFailed
    {{"削除できません", "Cannot delete it"}},  // kReplayDeleteFailed
    {{"このリプレイは再生できません", "This replay cannot be played"}},  // kReplayCannotPlay
    {{"リプレイ", "REPLAY"}},  // kReplayMark
    {{"一時停止中", "PAUSED"}},  // kReplayPausedMark
    // Practice and options, on the second page.
    {{"練習", "Practice"}},  // kPagePractice
    {{"オプション", "Options"}},  // kPageOptions
    {{"←→で変更・ショットで決定・Escキーで戻ります", "← → to change · Shot to choose · Esc to go back"}},  // kRowsFooter
    {{"戻る", "Back"}},  // kRowBack
    {{"練習", "Practice"}},  // kPracticeHeading
    {{"ステージ", "Stage"}},  // kPracticeStage
    {{"ステージ1", "Stage 1"}},  // kPracticeFirstStage
    {{"エクストラ", "Extra"}},  // kPracticeExtraStage
    {{"開始位置", "Start at"}},  // kPracticeFrom
    {{"最初から", "The beginning"}},  // kPracticeFromStart
    {{"ボス戦から", "The boss"}},  // kPracticeFromBoss
    {{"人数", "Players"}},  // kPracticePlayers
    {{"1人", "One"}},  // kPracticeOnePlayer
    {{"2人", "Two"}},  // kPracticeTwoPlayers
    {{"練習を始める", "Start practice"}},  // kPracticeGo
    {{"オプション", "Options"}},  // kOptionsHeading
    {{"言語", "Language"}},  // kOptionLanguage
    {{"日本語", "日本語"}},  // kLanguageJapanese
    {{"English", "English"}},  // kLanguageEnglish
    {{"画面", "Screen"}},  // kOptionScreen
    {{"ウィンドウ", "Window"}},  // kScreenWindow
    {{"フルスクリーン", "Full screen"}},  // kScreenFull
    {{"ウィンドウの倍率", "Window size"}},  // kOptionScale
    {{"BGMの音量", "Music volume"}},  // kOptionMusic
    {{"効果音の音量", "Effects volume"}},  // kOptionEffects
    {{"描画方式", "Drawing"}},  // kOptionDrawing
    {{"自動", "Automatic"}},  // kDrawingAuto
    {{"CPU", "CPU"}},  // kDrawingCpu
    {{"GPU", "GPU"}},  // kDrawingGpu
    {{"ゲーム速度", "Game speed"}},  // kOptionSpeed
    {{"ボスの体力ゲージ", "Boss health bar"}},  // kOptionBossBar
    {{"表示しない", "Off"}},  // kOff
    {{"表示する", "On"}},  // kOn
    {{"フルスクリーンを解除したときの大きさです", "The size the window returns to"}},  // kNoteScale
    {{"描画方式は次回の起動から変わります", "The drawing path changes at the next start"}},  // kNoteDrawing
    {{"オンライン協力プレイは常に100%です", "Online co-op always runs at 100%"}},  // kNoteSpeed
    // Key configuration.
    {{"ボタン%d", "Button %d"}},  // kKeyButtonNumber
    {{"キーかボタンを押すと変わります　Enterで決定　Escで戻る",
      "Press a key or button to change  Enter: choose  Esc: back"}},  // kKeyConfigHelp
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
