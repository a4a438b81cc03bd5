#pragma once
// A small streaming JSON writer for the save file: compact output, keys in the order they are
// written. The save is written at every change of the player record, so it is built straight
// into one string, without a document tree in between.
//
// The caller writes well-formed sequences (Key before every value inside an object); the writer
// puts the commas. Keys are the game's own constant names and are written as they are; string
// values are escaped.
//
// The keyed calls below are the writing side of the records' field lists (SaveJsonReader has the
// reading side): a record's static `Fields(self, archive)` run with a writer writes its fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/numbers/BigInt.h"

class SaveJsonWriter {
 public:
  static constexpr bool kReading = false;

  explicit SaveJsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key) {
    Separate();
    out_.push_back('"');
    out_.append(key);
    out_.append("\":", 2);
    afterKey_ = true;
  }

  void Int(int64_t value);
  void Bool(bool value) {
    Separate();
    out_.append(value ? "true" : "false");
  }
  void String(std::string_view value);
  void Null() {
    Separate();
    out_.append("null", 4);
  }
  // A big integer's decimal text as a JSON string.
  void BigText(const BigInt& value);
  void IntList(const std::vector<int>& values);
  void Int64List(const std::vector<int64_t>& values);

  // Key and value in one call.
  void Field(std::string_view key, int64_t value) {
    Key(key);
    Int(value);
  }
  void FieldBool(std::string_view key, bool value) {
    Key(key);
    Bool(value);
  }

  // A record's fields, keyed by their kind. Each is written as the JSON value its reading side
  // expects: ints and flags as numbers, amounts as decimal text, FlagBool as a bool.
  void Int(std::string_view key, int value) { Field(key, value); }
  void Count(std::string_view key, int value) { Field(key, value); }
  void FlagInt(std::string_view key, int value) { Field(key, value); }
  void FlagBool(std::string_view key, int value) { FieldBool(key, value == 1); }
  void Int64(std::string_view key, int64_t value) { Field(key, value); }
  // A field written as `written` whatever the member holds (the record's "always true" and
  // "written as 0" fields); the member is still read back.
  void Int64(std::string_view key, int64_t /*member*/, int64_t written) { Field(key, written); }
  void Bool(std::string_view key, bool value) { FieldBool(key, value); }
  void Bool(std::string_view key, bool /*member*/, bool written) { FieldBool(key, written); }
  void BigText(std::string_view key, const BigInt& value) {
    Key(key);
    BigText(value);
  }
  void String(std::string_view key, std::string_view value) {
    Key(key);
    String(value);
  }
  void IntList(std::string_view key, const std::vector<int>& values) {
    Key(key);
    IntList(values);
  }
  void OptionalIntList(std::string_view key, const std::optional<std::vector<int>>& values) {
    Key(key);
    values ? IntList(*values) : Null();
  }
  void OptionalInt64List(std::string_view key, const std::optional<std::vector<int64_t>>& values) {
    Key(key);
    values ? Int64List(*values) : Null();
  }
  template <class E>
  void KnownEnum(std::string_view key, E value, const char* /*lacking*/) {
    Field(key, static_cast<int64_t>(value));
  }
  // Values derived from the record, written for readers of the file and ignored when read.
  void WriteOnly(std::string_view key, bool value) { FieldBool(key, value); }
  void WriteOnly(std::string_view key, int64_t value) { Field(key, value); }
  void WriteOnly(std::string_view key, int value) { Field(key, value); }

  template <class R>
  void Record(const R& record) {
    BeginObject();
    R::Fields(record, *this);
    EndObject();
  }
  template <class R>
  void Record(std::string_view key, const R& record) {
    Key(key);
    Record(record);
  }
  template <class L>
  void Records(std::string_view key, const L& list) {
    Key(key);
    BeginArray();
    for (const auto& entry : list) Record(Deref(entry));
    EndArray();
  }
  template <class R>
  void Nullable(std::string_view key, const std::shared_ptr<R>& record) {
    Key(key);
    record ? Record(*record) : Null();
  }
  template <class R>
  void Nullable(std::string_view key, const std::optional<R>& record) {
    Key(key);
    record ? Record(*record) : Null();
  }

 private:
  template <class E>
  static const E& Deref(const E& entry) {
    return entry;
  }
  template <class E>
  static const E& Deref(const std::shared_ptr<E>& entry) {
    return *entry;
  }

  // Nesting is shallow (the record is five levels deep); a bit per level says whether the open
  // object or array already has a value.
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ > 0) {
      uint64_t bit = uint64_t{1} << ((depth_ - 1) & 63);
      if (hasValue_ & bit) out_.push_back(',');
      hasValue_ |= bit;
    }
  }
  void Open(char c) {
    Separate();
    out_.push_back(c);
    ++depth_;
    hasValue_ &= ~(uint64_t{1} << ((depth_ - 1) & 63));
  }
  void Close(char c) {
    out_.push_back(c);
    --depth_;
  }
  void AppendInt(int64_t value);

  std::string& out_;
  uint64_t hasValue_ = 0;
  int depth_ = 0;
  bool afterKey_ = false;
};
