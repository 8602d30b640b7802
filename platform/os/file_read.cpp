#include "platform/file_read.h"

#include "platform/file_open.h"

bool FileReader::Open(const char* path, bool textMode) {
  Close();
  // Binary on every system: text mode is emulated below, so that Windows reads
  // the same bytes as Linux (no Ctrl-Z end, no CR LF folding by the C library).
  file_ = OpenFile(path, "rb");
  textMode_ = textMode;
  return file_ != nullptr;
}

void FileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int FileReader::RawGetc() { return file_ == nullptr ? -1 : std::fgetc(file_); }

int FileReader::Getc() {
  int c = RawGetc();
  if (textMode_ && c == '\r') {
    int next = RawGetc();
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, file_);
  }
  return c == EOF ? -1 : c;
}

int FileReader::Gets(char* buffer, int size) {
  if (size <= 0) return 0;
  int c = Getc();
  if (c == -1) {
    buffer[0] = 0;
    return -1;
  }
  int n = 0;
  while (c != -1 && c != '\n') {
    if (c == '\r') {
      int next = RawGetc();
      if (next == '\n') break;
      if (next != EOF) std::ungetc(next, file_);
    }
    if (n >= size - 1) {
      std::ungetc(c, file_);
      break;
    }
    buffer[n++] = static_cast<char>(c);
    c = Getc();
  }
  buffer[n] = 0;
  return n;
}

bool FileReader::Eof() {
  if (file_ == nullptr) return true;
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}
