// The words of the screens around the main menu (its second page and the online
// screens), one row a text and one column a language, so that a language is
// added as a column and no text hides in the drawing code.
#pragma once

#include "world/presentation.h"

struct World;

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
  // Pause, continue, the start-up question and the window's title.
  kPauseHeading,
  kPauseToGame,
  kPauseToTitle,
  kContinueQuestion,
  kYes,
  kNo,
  kContinuesLeft,  // a printf format with the number of continues
  kStartupQuestion,
  kStartupCaption,
  kWindowTitle,
  // The connection screen (the lines with a number or a code are printf formats).
  kConnectionWaiting,
  kConnectionConnecting,
  kConnectionMeasuring,
  kConnectionStarting,
  kConnectionEnded,
  kConnectionNotStarted,
  kConnectionPort,
  kConnectionCode,
  kConnectionPartner,
  kConnectionRoundTrip,
  kConnectionDelay,
  kConnectionShotToTitle,
  kConnectionEscToTitle,
  kMenuTextCount,
};

// The text in the language the players chose.
const char* Say(const World& world, MenuText text);
// The text in a given language; for the tests that look at every column.
const char* SayIn(Language language, MenuText text);
