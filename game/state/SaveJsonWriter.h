#pragma once
// A small streaming JSON writer for the save file: compact output, keys in the order they are
// written. The save is written at every change of the player record, so it is built straight
// into one string, without a document tree in between.
//
// The caller writes well-formed sequences (Key before every value inside an object); the writer
// puts the commas. Keys are the game's own constant names and are written as they are; string
// values are escaped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/numbers/BigInt.h"

class SaveJsonWriter {
 public:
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

 private:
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
