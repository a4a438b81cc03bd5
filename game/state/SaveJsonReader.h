#pragma once
// Reads the save file's JSON into the records, with the save's rules: an absent key (or null)
// leaves the field as it is; a key the record does not know is ignored; a value of the wrong
// kind, an integer out of its field's range or a decimal text that is not a number throws
// SaveFormatError naming the JSON path ("PlanetsSave.planets[2].bubbles: expected an integer,
// found a string"), so that a damaged file is told apart from a good one before it is used.
// The walking of the JSON is the engine's JsonReader, shared with the content tables' reader;
// the sentences are the save's own.
//
// It is the reading side of the records' field lists: each save record has one static
// `Fields(self, archive)` naming its keys in file order, and SaveJsonWriter is the writing side
// of the same calls. A field's kind (Int, Count, BigText, Records, ...) says both how it is
// written and how it is read, so a key is spelled once and reading cannot drift from writing.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/JsonReader.h"
#include "game/config/EnumNames.h"
#include "game/numbers/BigInt.h"

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveJsonReader : public engine::JsonReader<SaveJsonReader> {
 public:
  static constexpr bool kReading = true;

  // `node` must be an object and outlive the reader. Find, IsNull, Path and PathOf are the
  // base's.
  SaveJsonReader(const nlohmann::json& node, std::string path);

  void Int(const char* key, int& out) const;
  void Int64(const char* key, int64_t& out) const;
  void Bool(const char* key, bool& out) const;
  // A field whose written value is not the member's (see SaveJsonWriter); read as the plain kind.
  void Bool(const char* key, bool& out, bool /*written*/) const { Bool(key, out); }
  void Int64(const char* key, int64_t& out, int64_t /*written*/) const { Int64(key, out); }
  // A flag kept as an int (1 = true) but also accepted as a JSON bool.
  void FlagInt(const char* key, int& out) const;
  // The same flag written as a JSON bool.
  void FlagBool(const char* key, int& out) const { FlagInt(key, out); }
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

  // Written for readers of the file only.
  template <class T>
  void WriteOnly(const char* /*key*/, const T& /*value*/) const {}

  // An enumeration kept as its int value. In an entry of Records, a value this version does not
  // know drops that entry alone, with a warning "<path>, <lacking>"; the entry's later fields are
  // not read.
  template <class E>
  void KnownEnum(const char* key, E& out, const char* lacking) const {
    int value = static_cast<int>(out);
    Int(key, value);
    if (!IsKnownValue<E>(value)) throw DroppedEntry{lacking};
    out = static_cast<E>(value);
  }

  // A record kept as an object: its Fields are read from it.
  template <class R>
  void Record(const char* key, R& record) const {
    Object(key, [&record](const SaveJsonReader& r) { R::Fields(record, r); });
  }
  // A list of records (each a value or a shared_ptr to one): when the key is there the list is
  // replaced by the entries read, in order.
  template <class L>
  void Records(const char* key, L& list) const {
    if (!Find(key)) return;
    list.clear();
    List(key, [&list](const SaveJsonReader& r) {
      typename L::value_type entry = NewEntry<typename L::value_type>();
      try {
        std::remove_cvref_t<decltype(Deref(entry))>::Fields(Deref(entry), r);
      } catch (const DroppedEntry& dropped) {
        Dropped(r.Path(), dropped.lacking);
        return;
      }
      list.push_back(std::move(entry));
    });
  }
  // A record that may be absent (null in the file): null clears it, an object gives a fresh
  // record read from it.
  template <class R>
  void Nullable(const char* key, std::shared_ptr<R>& record) const {
    if (IsNull(key)) record.reset();
    Object(key, [&record](const SaveJsonReader& r) {
      record = std::make_shared<R>();
      R::Fields(*record, r);
    });
  }
  template <class R>
  void Nullable(const char* key, std::optional<R>& record) const {
    if (IsNull(key)) record.reset();
    Object(key, [&record](const SaveJsonReader& r) {
      R fresh;
      R::Fields(fresh, r);
      record = std::move(fresh);
    });
  }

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
  struct DroppedEntry {
    const char* lacking;
  };
  template <class E>
  static E NewEntry() {
    if constexpr (requires { typename E::element_type; }) {
      return std::make_shared<typename E::element_type>();
    } else {
      return E{};
    }
  }
  template <class E>
  static E& Deref(E& entry) {
    return entry;
  }
  template <class E>
  static E& Deref(std::shared_ptr<E>& entry) {
    return *entry;
  }

  static void Dropped(const std::string& path, const char* lacking);

  [[noreturn]] void NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
                                           engine::WholeNumberOutcome outcome, int64_t max) const;
  SaveJsonReader Nested(const nlohmann::json& object, std::string path) const {
    return SaveJsonReader(object, std::move(path));
  }
};
