#pragma once
// A small streaming JSON writer for the save file: compact output, keys in the order they are
// written. The save is written at every change of the player record, so it is built straight
// into one string, without a document tree in between.
//
// The caller writes well-formed sequences (Key before every value inside an object); the writer
// puts the commas.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/numbers/BigInt.h"

class SaveJsonWriter {
 public:
  explicit SaveJsonWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  void Int(int64_t value);
  void Bool(bool value);
  void String(std::string_view value);
  void Null();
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
  void Separate();
  void Quote(std::string_view text);

  std::string& out_;
  // One entry per open object or array: whether it has a value yet.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};
