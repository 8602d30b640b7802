// Records made from their own field lists. A list names every field of a record
// once, in order, with its type and extent (empty, or [N] for an array); the
// record's struct and its field visit are both made from the list, so a field
// is declared, dumped and hashed alike and cannot be added to one of them alone.
//
//   #define SCREEN_SHAKE_FIELDS(FIELD, OUTSIDE) FIELD(int32_t, on, ) FIELD(int32_t, count, )
//   VELMORA_RECORD(ScreenShake, SCREEN_SHAKE_FIELDS)
//
// FIELD is the game's own state; OUTSIDE marks what the rules never read (platform
// handles, frame pacing): it is dumped but not hashed.
//
// A field that holds an identity is declared with its enum type, fixed to the
// integer it was before (enum Kind : int32_t, or enum class): the hash, the dump
// and the replay's starting values take it as that integer, so the type changes
// none of them.
#pragma once

enum class FieldRole { kRules, kOutside };

#define VELMORA_DECLARE_FIELD(type, name, extent) type name extent;
#define VELMORA_VISIT_RULES_FIELD(type, name, extent) visit(#name, record.name, FieldRole::kRules);
#define VELMORA_VISIT_OUTSIDE_FIELD(type, name, extent) \
  visit(#name, record.name, FieldRole::kOutside);

// The struct Name and VisitFields(record, visit), which calls
// visit(name, value, role) for every field in order; the values can be written
// through when the record is.
#define VELMORA_RECORD(Name, FIELDS)                                        \
  struct Name {                                                             \
    FIELDS(VELMORA_DECLARE_FIELD, VELMORA_DECLARE_FIELD)                    \
  };                                                                        \
  template <typename Visit>                                                 \
  void VisitFields(const Name& record, Visit&& visit) {                     \
    FIELDS(VELMORA_VISIT_RULES_FIELD, VELMORA_VISIT_OUTSIDE_FIELD)          \
  }                                                                         \
  template <typename Visit>                                                 \
  void VisitFields(Name& record, Visit&& visit) {                           \
    FIELDS(VELMORA_VISIT_RULES_FIELD, VELMORA_VISIT_OUTSIDE_FIELD)          \
  }
