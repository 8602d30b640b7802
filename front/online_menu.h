// The online screens of the menu: the choice between hosting and joining, the
// host's screen with what to tell the partner, and the join screen where the
// host's address and the join code are typed. They live outside the world, as
// the connection screen does; the driver opens the session they ask for and
// fills in what only it knows (the machine's addresses, the code, the port).
#pragma once

#include <string>
#include <vector>

#include "front/menu_text.h"
#include "front/text_field.h"

struct PageInput;
struct World;

enum class OnlineScreen { kChoice, kHost, kJoin };

struct OnlineMenu {
  OnlineScreen screen = OnlineScreen::kChoice;
  int choice = 0;  // the choice: 0 host, 1 join
  int field = 0;   // the join screen: 0 the address, 1 the code
  TextField address{FieldKind::kAddress, ""};
  TextField code{FieldKind::kCode, ""};
  KeyRepeat repeat;
  // Why the last attempt was refused; shown until the next key.
  MenuText problem = MenuText::kNone;
  int passes = 0;  // for the caret's blink
};

// What the host's screen shows.
struct HostView {
  std::vector<std::string> addresses;  // the machine's own, best first
  int port = 0;
  std::string code;                    // "XXXXX-XXXXX"; empty when none could be made
};

enum class OnlineStep {
  kStay,
  kBack,          // from the choice: back to the second page
  kHostChosen,    // the host's screen opens: the driver fills in its HostView
  kStartHosting,  // the host's screen is confirmed: wait for the partner
  kJoinChosen,    // the join screen opens: the driver fills in the remembered fields
  kConnect,       // the join screen is confirmed with both fields
};

// One pass of input. The choice and the host's screen take either player's
// keys and joypads; the join screen takes the keyboard's typing keys, Enter,
// Tab, Backspace, the arrow keys and Escape, and a joypad's up, down, shot and
// skip.
OnlineStep UpdateOnlineMenu(const World& world, OnlineMenu& menu, const PageInput& input);
void DrawOnlineMenu(World& world, const OnlineMenu& menu, const HostView& host);
