// The words of the screens around the main menu (its second page and the online
// screens), one row a text and one column a language, so that a language is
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
  // Key configuration: a joypad button the pad gives no name, and the help line.
  kKeyButtonNumber,
  kKeyConfigHelp,
  kMenuTextCount,
};

// The text in the screens' language.
const char* Say(MenuText text);
// The text in a given language; for the tests that look at every column.
const char* SayIn(Language language, MenuText text);
