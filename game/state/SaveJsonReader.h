#pragma once
// Reads the save file's JSON into the records, with the save's rules: an absent key (or null)
// leaves the field as it is; a key the record does not know is ignored; a value of the wrong
// kind, an integer out of its field's range or a decimal text that is not a number throws
// SaveFormatError naming the JSON path ("PlanetsSave.planets[2].bubbles: expected an integer,
// found a string"), so that a damaged file is told apart from a good one before it is used.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/numbers/BigInt.h"

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveJsonReader {
 public:
  // `node` must be an object and outlive the reader.
  SaveJsonReader(const nlohmann::json& node, std::string path);

  // The value of `key` when present and not null.
  const nlohmann::json* Find(const char* key) const;
  bool IsNull(const char* key) const;

  void Int(const char* key, int& out) const;
  void Int64(const char* key, int64_t& out) const;
  void Bool(const char* key, bool& out) const;
  // A flag kept as an int (1 = true) but also accepted as a JSON bool.
  void FlagInt(const char* key, int& out) const;
  // An amount kept as decimal text; an empty text leaves `out` as it is. The save's one rule for
  // values outside their range applies: a negative amount becomes 0, one of more digits than
  // InputLimits::kMaxAmountDigits the largest amount of that many digits, each with a warning
  // naming the path.
  void BigText(const char* key, BigInt& out) const;
  // A count that cannot be negative (spins, bubbles, charges, levels): under the same rule a
  // value below 0 becomes 0 and one above the int range the largest int.
  void Count(const char* key, int& out) const;
  void String(const char* key, std::string& out) const;
  void IntList(const char* key, std::vector<int>& out) const;
  // As IntList, but null gives no list at all.
  void OptionalIntList(const char* key, std::optional<std::vector<int>>& out) const;
  void OptionalInt64List(const char* key, std::optional<std::vector<int64_t>>& out) const;

  // Calls read(SaveJsonReader) for an object value.
  template <class F>
  void Object(const char* key, F read) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    read(Child(*v, PathOf(key)));
  }
  // Calls read(SaveJsonReader) for each object of an array value, in order.
  template <class F>
  void List(const char* key, F read) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    std::string p = PathOf(key);
    RequireArray(*v, p);
    for (size_t i = 0; i < v->size(); ++i) {
      read(Child((*v)[i], p + "[" + std::to_string(i) + "]"));
    }
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(const char* key) const;
  [[noreturn]] static void Fail(const std::string& path, const std::string& what);
  // Logs the correction of a value outside its range.
  static void Corrected(const std::string& path, std::string_view was, std::string_view now);
  static std::string KindOf(const nlohmann::json& v);

 private:
  static SaveJsonReader Child(const nlohmann::json& v, const std::string& path);
  static void RequireArray(const nlohmann::json& v, const std::string& path);
  static int64_t ReadInteger(const nlohmann::json& v, const std::string& path, int64_t min,
                             int64_t max);

  const nlohmann::json& node_;
  std::string path_;
};
