/*
 * Writes JSON straight to a stdio stream as values arrive, indented two spaces per nesting level,
 * with nothing buffered. Every value passes through Key, which writes the separating comma,
 * newline and quoted key before it. depth_ tracks nesting and first_ whether the current container
 * has an entry yet. Non-finite doubles become null.
 */
#include "world/json_writer.h"

#include <cinttypes>
#include <cmath>

void JsonWriter::Indent() {
  std::fputc('\n', out_);
  for (int i = 0; i < depth_; ++i) std::fputs("  ", out_);
}

void JsonWriter::Key(const char* key) {
  // The comma goes before each entry but the first, so no trailing comma appears.
  if (!first_) std::fputc(',', out_);
  first_ = false;
  if (depth_ > 0) Indent();
  if (key != nullptr) {
    WriteQuoted(key);
    std::fputs(": ", out_);
  }
}

void JsonWriter::Open(const char* key, char bracket) {
  Key(key);
  std::fputc(bracket, out_);
  ++depth_;
  first_ = true;
}

void JsonWriter::Close(char bracket) {
  --depth_;
  // An empty container closes on its opening line as {} or []; a filled one puts its bracket on a
  // new line at the outer indent.
  if (!first_) Indent();
  std::fputc(bracket, out_);
  first_ = false;
  // Closing the outermost container ends the document with a newline.
  if (depth_ == 0) std::fputc('\n', out_);
}

void JsonWriter::Int(const char* key, int64_t value) {
  Key(key);
  std::fprintf(out_, "%" PRId64, value);
}

void JsonWriter::UInt(const char* key, uint64_t value) {
  Key(key);
  std::fprintf(out_, "%" PRIu64, value);
}

void JsonWriter::Double(const char* key, double value) {
  Key(key);
  if (std::isfinite(value)) {
    // Seventeen significant digits read back as the same double bits.
    std::fprintf(out_, "%.17g", value);
  } else {
    std::fputs("null", out_);
  }
}

void JsonWriter::Bool(const char* key, bool value) {
  Key(key);
  std::fputs(value ? "true" : "false", out_);
}

void JsonWriter::String(const char* key, const std::string& value) {
  Key(key);
  WriteQuoted(value);
}

void JsonWriter::WriteQuoted(const std::string& value) {
  std::fputc('"', out_);
  for (unsigned char c : value) {
    if (c == '"' || c == '\\') {
      std::fputc('\\', out_);
      std::fputc(c, out_);
    } else if (c < 0x20) {
      std::fprintf(out_, "\\u%04x", c);
    } else {
      std::fputc(c, out_);
    }
  }
  std::fputc('"', out_);
}

void JsonWriter::IntArray(const char* key, const int32_t* values, int count) {
  Key(key);
  std::fputc('[', out_);
  for (int i = 0; i < count; ++i) std::fprintf(out_, i == 0 ? "%d" : ", %d", values[i]);
  std::fputc(']', out_);
}
