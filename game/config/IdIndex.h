#pragma once
// IdIndex: a table's records looked up by their key (an id, or a kind such as the upgrade type),
// built once after the table is read. Two records with the same key are a designer's mistake
// that would silently hide one of them, so building the index stops with a ContentError naming
// the second record's key and where the first one stands: "Data/Creatures: creatures[2].id:
// duplicate id 1 (also at creatures[0])".
//
// The index keeps positions, not pointers, so that a table copied or moved keeps a valid index;
// lookups are handed the records the index was built from.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/config/EnumNames.h"

// Throws the ContentError of a key met twice in a table: `list`[at].`field` repeats the `noun`
// `key` of `list`[first]. Out of the template, so that the tables' headers need no JSON.
[[noreturn]] void IdIndexDuplicateKey(const std::string& resource, const std::string& list,
                                      size_t at, const char* field, std::string_view noun,
                                      const std::string& key, size_t first);

template <class Key>
class IdIndex {
 public:
  // Indexes records[i] by records[i].*key. `list` is the JSON path of the records' array and
  // `field` the key's JSON name; `noun` is the key's name in the message ("upgrade type",
  // "symbol"; an integer key is an "id", an enumeration by default its type's name).
  template <class T>
  void Build(const std::vector<T>& records, Key T::*key, const std::string& resource,
             const std::string& list, const char* field, std::string_view noun = DefaultNoun()) {
    positions_.clear();
    positions_.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      const Key& k = records[i].*key;
      auto [it, added] = positions_.emplace(static_cast<int>(k), i);
      if (!added) IdIndexDuplicateKey(resource, list, i, field, noun, KeyText(k), it->second);
    }
  }

  // The record with `key`, or nullptr.
  template <class T>
  const T* Find(const std::vector<T>& records, Key key) const {
    auto it = positions_.find(static_cast<int>(key));
    return it == positions_.end() ? nullptr : &records[it->second];
  }
  template <class T>
  T* Find(std::vector<T>& records, Key key) const {
    auto it = positions_.find(static_cast<int>(key));
    return it == positions_.end() ? nullptr : &records[it->second];
  }

 private:
  static constexpr std::string_view DefaultNoun() {
    if constexpr (std::is_enum_v<Key>) {
      return EnumNames<Key>::Type;
    } else {
      return "id";
    }
  }
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
      return EnumName(key);
    } else {
      return std::to_string(key);
    }
  }

  std::unordered_map<int, size_t> positions_;
};
