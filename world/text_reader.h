// The reader under every text format of the game (wave tables, stage control
// files, block maps, configuration, records, dialogue scripts): one byte at a
// time with lines counted, the end of a line skipped, and a decimal field read
// as atoi reads it. Each format keeps its own rules above it.
#pragma once

#include <cstdint>

#include "platform/file_read.h"

class TextReader {
 public:
  // How the data ends: at the end of the file, or also at a byte 0xFF, which
  // the stage files and wave tables treat as their end mark.
  enum class End { kFile, kFileOrFF };

  // False when the file cannot be opened. Text mode folds CR LF into one LF.
  bool Open(const char* path, End end, bool textMode = false);
  // The next byte, 0 .. 255, or -1 once the data has ended.
  int Next();
  // Skips through the next LF; false when the data ends first.
  bool SkipLine();
  // The 1-based line of the byte read last.
  int line() const { return line_; }
  // True once a read has met the end of the file.
  bool Eof() { return file_.Eof(); }

 private:
  FileReader file_;
  End end_ = End::kFile;
  int line_ = 1;
  bool afterLineEnd_ = false;   // the byte read last was a LF
};

// A decimal field as atoi reads it: leading blanks, a sign, digits up to the
// first other character, 0 without digits; a value beyond 32 bits stops at the
// nearest limit instead of overflowing.
int32_t DecimalField(const char* text);
