// A small streaming JSON writer for state dumps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Each Begin must be matched by its End, and a nullptr key writes a bare value, as for array
// elements or the top level.
class JsonWriter {
 public:
  // The writer never closes out, so the stream must outlive it.
  explicit JsonWriter(std::FILE* out) : out_(out) {}

  void BeginObject(const char* key = nullptr) { Open(key, '{'); }
  void EndObject() { Close('}'); }
  void BeginArray(const char* key = nullptr) { Open(key, '['); }
  void EndArray() { Close(']'); }

  void Int(const char* key, int64_t value);
  void UInt(const char* key, uint64_t value);
  void Double(const char* key, double value);
  void String(const char* key, const std::string& value);
  void Bool(const char* key, bool value);
  // An array of integers on one line.
  void IntArray(const char* key, const int32_t* values, int count);

 private:
  void Open(const char* key, char bracket);
  void Close(char bracket);
  void Key(const char* key);
  void WriteQuoted(const std::string& value);
  void Indent();

  std::FILE* out_;
  // depth_ counts open containers and sets the indent.
  int depth_ = 0;
  bool first_ = true;
};
