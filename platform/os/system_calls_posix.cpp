#include "platform/file_open.h"

#if defined(_WIN32)
#include "platform/windows/wide_text.h"
#endif

std::FILE* OpenFile(const char* path, const char* mode) {
#if defined(_WIN32)
  return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str());
#else
  return std::fopen(path, mode);
#endif
}
