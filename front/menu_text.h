// The words of the screens around the main menu (its second page, the online
// and replays screens), one row a text and one column a language, so that a language is
// added as a column and no text hides in the drawing code.
#pragma once

#include "world/presentation.h"


// The language the screens speak.
constexpr Language kScreenLanguage = Language::kJapanese;

enum class MenuText {
  kNone,  // no text: an empty string
  // The main menu's hint and the second page.
  kPageHint,
  kPageHeading,
  kPageOnline,
  kPageFooter,
  // Online: the choice between hosting and joining.
  kOnlineHeading,
  kChooseHost,
  kChooseHostNote,
  kChooseJoin,
  kChooseJoinNote,
  kChoiceFooter,
  // Hosting: what to tell the partner.
  kHostHeading,
  kHostTell,
  kHostAddresses,
  kHostNoAddress,
  kHostPort,
  kHostCode,
  kHostFooter,
  kHostNoCode,
  kHostCannotOpen,
  // Joining: the address and the code typed in.
  kJoinHeading,
  kJoinAddress,
  kJoinCode,
  kJoinFooter,
  kAddressEmpty,
  kAddressPort,
  kAddressBrackets,
  kCodeLength,
  kCodeLetters,
  kJoinCannotStart,
  // The replays screen and the replay viewer's marks.
  kPageReplays,
  kReplaysHeading,
  kReplaysEmpty,
  kReplaysFooter,
  kReplaysUnreadable,
  kReplayStageMain,
  kReplayStageExtra,
  kReplayOnePlayer,
  kReplayTwoPlayers,
  kReplayCleared,
  kReplayGameOver,
  kReplayAbandoned,
  kReplayClosed,
  kReplayStopped,
  kReplayPlay,
  kReplayRename,
  kReplayDelete,
  kReplayBack,
  kReplayNewName,
  kReplayRenameFooter,
  kReplayAskRename,
  kReplayAskDelete,
  kReplayYes,
  kReplayNo,
  kReplayNameEmpty,
  kReplayNameTooLong,
  kReplayNameFolder,
  kReplayNameDots,
  kReplayNameLetters,
  kReplayNameTaken,
  kReplayRenameFailed,
  kReplayDeleteFailed,
  kReplayCannotPlay,
  kReplayMark,
  kReplayPausedMark,
  // Practice and options, on the second page.
  kPagePractice,
  kPageOptions,
  kRowsFooter,
  kRowBack,
  kPracticeHeading,
  kPracticeStage,
  kPracticeFirstStage,
  kPracticeExtraStage,
  kPracticeFrom,
  kPracticeFromStart,
  kPracticeFromBoss,
  kPracticePlayers,
  kPracticeOnePlayer,
  kPracticeTwoPlayers,
  kPracticeGo,
  kOptionsHeading,
  kOptionLanguage,
  kLanguageJapanese,
  kLanguageEnglish,
  kOptionScreen,
  kScreenWindow,
  kScreenFull,
  kOptionScale,
  kOptionMusic,
  kOptionEffects,
  kOptionDrawing,
  kDrawingAuto,
  kDrawingCpu,
  kDrawingGpu,
  kOptionSpeed,
  kOptionBossBar,
  kOff,
  kOn,
  kNoteScale,
  kNoteDrawing,
  kNoteSpeed,
  // Key configuration: a joypad button the pad gives no name, and the help line.
  kKeyButtonNumber,
  kKeyConfigHelp,
  kMenuTextCount,
};

// The text in the screens' language.
const char* Say(MenuText text);
// The text in a given language; for the tests that look at every column.
const char* SayIn(Language language, MenuText text);
