// SDL's message box, with the answers in the game's language.
#include "platform/sdl/message_box.h"

#include <cstdio>

namespace {

// Zeroing leaves the window and colour scheme null, so SDL uses its own colours; the caller sets
// the window afterwards.
SDL_MessageBoxData MessageBoxData(const char* text, const char* caption,
                                  const SDL_MessageBoxButtonData* buttons, int count,
                                  Uint32 flags) {
  SDL_MessageBoxData data = {};
  data.flags = flags;
  data.title = caption;
  data.message = text;
  data.numbuttons = count;
  data.buttons = buttons;
  return data;
}

}  // namespace

MessageBoxAnswer ShowSystemMessageBox(SDL_Window* owner, const char* text, const char* caption,
                                      MessageBoxKind kind, bool noByDefault,
                                      const AnswerWords& words) {
  // Button id 1 is yes, 0 is no; Enter picks yes, Escape no. These arrays hold the caller's words,
  // so unlike kOk they are built per call.
  const SDL_MessageBoxButtonData kYesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, words.yes},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, words.no},
  };
  // Both Enter and Escape answer no here.
  const SDL_MessageBoxButtonData kYesNoNoFirst[] = {
      {0, 1, words.yes},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
       words.no},
  };
  static const SDL_MessageBoxButtonData kOk[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
  };
  bool yesNo = kind == MessageBoxKind::kYesNo;
  SDL_MessageBoxData data =
      MessageBoxData(text, caption, yesNo ? (noByDefault ? kYesNoNoFirst : kYesNo) : kOk,
                     yesNo ? 2 : 1,
                     yesNo ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR);
  data.window = owner;
  int pressed = -1;
  // When SDL cannot show the box, the message goes to stderr and a yes/no question is answered no.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "velmora: %s: %s\n", caption, text);
    return yesNo ? MessageBoxAnswer::kNo : MessageBoxAnswer::kOk;
  }
  if (!yesNo) return MessageBoxAnswer::kOk;
  // pressed starts at -1, so anything but button 1 reads as no.
  return pressed == 1 ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}
