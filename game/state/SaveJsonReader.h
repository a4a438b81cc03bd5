#pragma once
// Reads the save file's JSON into the records, with the save's rules: an absent key (or null)
// leaves the field as it is; a key the record does not know is ignored; a value of the wrong
// kind, an integer out of its field's range or a decimal text that is not a number throws
// SaveFormatError naming the JSON path ("PlanetsSave.planets[2].bubbles: expected an integer,
// found a string"), so that a damaged file is told apart from a good one before it is used.
// The walking of the JSON is the engine's JsonReader, shared with the content tables' reader;
// the sentences are the save's own.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/JsonReader.h"
#include "game/numbers/BigInt.h"

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveJsonReader : public engine::JsonReader<SaveJsonReader> {
 public:
  // `node` must be an object and outlive the reader. Find, IsNull, Path and PathOf are the
  // base's.
  SaveJsonReader(const nlohmann::json& node, std::string path);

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
    AtObject(key, read);
  }
  // Calls read(SaveJsonReader) for each object of an array value, in order.
  template <class F>
  void List(const char* key, F read) const {
    if (const nlohmann::json* v = ArrayAt(key)) EachObject(*v, PathOf(key), read);
  }

  [[noreturn]] static void Fail(const std::string& path, const std::string& what);
  // Logs the correction of a value outside its range.
  static void Corrected(const std::string& path, std::string_view was, std::string_view now);
  // "a string", "a bool", "a fraction"... for messages (KindOf is the base's).
  static constexpr engine::JsonKindWords kKinds{"null",   "an object",  "an array", "a string",
                                                "a bool", "a fraction", "a number", "a number"};

 private:
  friend class engine::JsonReader<SaveJsonReader>;

  [[noreturn]] void NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
                                           engine::WholeNumberOutcome outcome, int64_t max) const;
  SaveJsonReader Nested(const nlohmann::json& object, std::string path) const {
    return SaveJsonReader(object, std::move(path));
  }
};
