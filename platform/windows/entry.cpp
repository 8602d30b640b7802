// The Windows entry point: the command line becomes UTF-8, standard output goes
// to the console the game was started from (if any), and then the game's main
// runs (which finds the folder to play in); the Windows build compiles it under
// the name VelmoraMain.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

int VelmoraMain(int argc, char** argv);

namespace {

// A game without a console window: started from a command prompt, it still
// prints its usage and messages there, unless they are already redirected.
void AttachParentConsole() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv) {
  AttachParentConsole();
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return VelmoraMain(argc, pointers.data());
}
