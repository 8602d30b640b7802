// Records written into a JSON dump field by field, from their own field lists
// (world/fields.h): a field added to a record shows up in the dump by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/text.h"
#include "world/fields.h"
#include "world/json_writer.h"

// Numbers are written as numbers (an enum as the integer it holds), the game's
// text (char arrays, Shift-JIS) as UTF-8 strings, arrays as arrays and records as
// objects of their fields.
// show(record) decides which elements of an array of records appear; those that
// do carry their index as "slot".
template <typename Show>
class RecordWriter {
 public:
  RecordWriter(JsonWriter& json, const Show& show) : json_(json), show_(show) {}

  template <typename T>
  void Write(const char* key, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      json_.Double(key, value);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      json_.UInt(key, value);
    } else if constexpr (std::is_integral_v<T>) {
      json_.Int(key, static_cast<int64_t>(value));
    } else if constexpr (std::is_enum_v<T>) {
      Write(key, static_cast<std::underlying_type_t<T>>(value));
    } else {
      json_.BeginObject(key);
      Fields(value);
      json_.EndObject();
    }
  }

  template <typename T, size_t N>
  void Write(const char* key, const T (&values)[N]) {
    if constexpr (std::is_same_v<T, char>) {
      json_.String(key, Cp932ToUtf8(std::string(values, strnlen(values, N)).c_str()));
    } else if constexpr (std::is_same_v<T, int32_t>) {
      json_.IntArray(key, values, static_cast<int>(N));
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> numbers[N];
      for (size_t k = 0; k < N; ++k) numbers[k] = static_cast<std::underlying_type_t<T>>(values[k]);
      Write(key, numbers);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_array_v<T>) {
      json_.BeginArray(key);
      for (const T& value : values) Write(nullptr, value);
      json_.EndArray();
    } else {
      json_.BeginArray(key);
      for (size_t k = 0; k < N; ++k) {
        if (!show_(values[k])) continue;
        json_.BeginObject();
        json_.Int("slot", static_cast<int64_t>(k));
        Fields(values[k]);
        json_.EndObject();
      }
      json_.EndArray();
    }
  }

  // The fields of a record, into the object open now.
  template <typename Record>
  void Fields(const Record& record) {
    VisitFields(record, [this](const char* name, const auto& value, FieldRole) {
      Write(name, value);
    });
  }

 private:
  JsonWriter& json_;
  const Show& show_;
};
