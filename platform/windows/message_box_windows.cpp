// The system's own message box, as Windows players know it. platform.h (through
// message_box.h) comes first, before windows.h turns names such as CreateFont,
// LoadImage and PlaySound into macros.
#include "platform/sdl/message_box.h"

#include <SDL_syswm.h>
#include <windows.h>

#include "platform/windows/wide_text.h"

MessageBoxAnswer ShowSystemMessageBox(SDL_Window* owner, const char* text, const char* caption,
                                      MessageBoxKind kind, bool noByDefault,
                                      const AnswerWords&) {
  HWND window = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (owner != nullptr && SDL_GetWindowWMInfo(owner, &info)) window = info.info.win.window;
  bool yesNo = kind == MessageBoxKind::kYesNo;
  UINT style = yesNo ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONERROR;
  if (yesNo && noByDefault) style |= MB_DEFBUTTON2;
  int answer = MessageBoxW(window, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                           style | MB_SETFOREGROUND);
  if (!yesNo) return MessageBoxAnswer::kOk;
  return answer == IDYES ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}
