// Byte-wise file reading as the game's readers expect it: one byte at a time with
// -1 at the end, lines read up to their CR LF, and a text mode that folds CR LF
// into one LF the way text-mode C files do on the game's home platform.
#pragma once

#include <cstdio>

class FileReader {
 public:
  FileReader() = default;
  ~FileReader() { Close(); }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // False when the file cannot be opened.
  bool Open(const char* path, bool textMode = false);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();

  // The next byte, 0 .. 255, or -1 at the end of the file.
  int Getc();
  // Reads one line into buffer (at most size - 1 bytes, zero-terminated), dropping
  // its LF or CR LF. A longer line leaves its rest for the next call. Returns the
  // number of bytes stored, or -1 when the file was already at its end.
  int Gets(char* buffer, int size);
  // True once a read has met the end of the file.
  bool Eof();

 private:
  int RawGetc();

  std::FILE* file_ = nullptr;
  bool textMode_ = false;
};
