#pragma once
// JsonReader: what every reader of JSON from outside shares — one object and its JSON path, a
// key that counts only when it is there and not null, paths that say where a value stands
// ("planets[2].bubbles"), the kind of a value put into words, whole numbers within a range, and
// arrays and objects checked before they are walked. The content tables and the save file each
// read through their own reader built on it; what a fault is called and what it throws stays
// the reader's own, because players' saves and designers' tables get different sentences.
//
// A reader derives from JsonReader<Reader> and provides:
//   static constexpr JsonKindWords kKinds;   its words for each kind of value
//   [[noreturn]] Fail(const std::string& path, const std::string& what)   (static or const)
//   [[noreturn]] NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
//                                       WholeNumberOutcome outcome, int64_t max) const
//   Reader Nested(const nlohmann::json& object, std::string path) const   a reader of a child
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class WholeNumberOutcome { Ok, NotANumber, NotWhole, OutOfRange };

struct WholeNumber {
  WholeNumberOutcome outcome = WholeNumberOutcome::NotANumber;
  int64_t value = 0;
};

// Integers and whole floats ("5.0") within [min, max]; 5.5, infinities and NaN are not whole.
inline WholeNumber ReadWholeNumber(const nlohmann::json& v, int64_t min, int64_t max) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, static_cast<int64_t>(u)};
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < min || i > max) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, i};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) return {WholeNumberOutcome::NotWhole, 0};
    // static_cast<double>(INT64_MAX) rounds up to 2^63, which no int64 holds.
    double hi = static_cast<double>(max);
    bool above = max == std::numeric_limits<int64_t>::max() ? d >= hi : d > hi;
    if (d < static_cast<double>(min) || above) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, static_cast<int64_t>(d)};
  }
  return {WholeNumberOutcome::NotANumber, 0};
}

// A reader's words for the kinds of JSON value, as its messages say "found <words>".
struct JsonKindWords {
  const char* null;
  const char* object;
  const char* array;
  const char* string;
  const char* boolean;
  const char* fraction;
  const char* integer;
  const char* other;
};

template <class Reader>
class JsonReader {
 public:
  const nlohmann::json& Node() const { return node_; }
  const std::string& Path() const { return path_; }
  // "creatures[3].id" for key "id" under path "creatures[3]".
  std::string PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  static std::string IndexPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
  }

  // The value of `key` when present and not null.
  const nlohmann::json* Find(const char* key) const {
    auto it = node_.find(key);
    if (it == node_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  bool Has(const char* key) const { return Find(key) != nullptr; }
  // True when the key is written as null.
  bool IsNull(const char* key) const {
    auto it = node_.find(key);
    return it != node_.end() && it->is_null();
  }

  static std::string KindOf(const nlohmann::json& v) {
    const JsonKindWords& w = Reader::kKinds;
    switch (v.type()) {
      case nlohmann::json::value_t::null:
        return w.null;
      case nlohmann::json::value_t::object:
        return w.object;
      case nlohmann::json::value_t::array:
        return w.array;
      case nlohmann::json::value_t::string:
        return w.string;
      case nlohmann::json::value_t::boolean:
        return w.boolean;
      case nlohmann::json::value_t::number_float:
        return w.fraction;
      case nlohmann::json::value_t::number_integer:
      case nlohmann::json::value_t::number_unsigned:
        return w.integer;
      default:
        return w.other;
    }
  }

 protected:
  // `node` must outlive the reader.
  JsonReader(const nlohmann::json& node, std::string path) : node_(node), path_(std::move(path)) {}

  // The value of `key` when present, which must be of the kind `is` tells: otherwise a fault
  // "expected <expected>, found <kind>".
  const nlohmann::json* Typed(const char* key, bool (nlohmann::json::*is)() const noexcept,
                              const char* expected) const {
    const nlohmann::json* v = Find(key);
    if (v && !((*v).*is)()) {
      Self().Fail(PathOf(key), std::string("expected ") + expected + ", found " + KindOf(*v));
    }
    return v;
  }
  void RequireArray(const nlohmann::json& v, const std::string& path) const {
    if (!v.is_array()) Self().Fail(path, "expected an array, found " + KindOf(v));
  }
  void RequireObject(const nlohmann::json& v, const std::string& path) const {
    if (!v.is_object()) Self().Fail(path, "expected an object, found " + KindOf(v));
  }
  // The array at `key` when present; any other value there is a fault.
  const nlohmann::json* ArrayAt(const char* key) const {
    const nlohmann::json* v = Find(key);
    if (v) RequireArray(*v, PathOf(key));
    return v;
  }

  int64_t ReadInteger(const nlohmann::json& v, const std::string& path, int64_t min,
                      int64_t max) const {
    WholeNumber n = ReadWholeNumber(v, min, max);
    if (n.outcome == WholeNumberOutcome::Ok) return n.value;
    if (n.outcome == WholeNumberOutcome::NotANumber)
      Self().Fail(path, "expected an integer, found " + KindOf(v));
    Self().NotAWholeNumberInRange(v, path, n.outcome, max);
  }
  // The elements of `array` (at `path`), each an integer within T's range.
  template <class T>
  std::vector<T> Integers(const nlohmann::json& array, const std::string& path) const {
    std::vector<T> values;
    values.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
      values.push_back(
          static_cast<T>(ReadInteger(array[i], IndexPath(path, i), std::numeric_limits<T>::min(),
                                     std::numeric_limits<T>::max())));
    }
    return values;
  }

  // Calls read(const Reader&) for the object at `key`, when present.
  template <class F>
  void AtObject(const char* key, F read) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    std::string p = PathOf(key);
    RequireObject(*v, p);
    read(Self().Nested(*v, p));
  }
  // Calls read(const Reader&) for each element of `array` (at `path`), in order; each must be
  // an object.
  template <class F>
  void EachObject(const nlohmann::json& array, const std::string& path, F read) const {
    for (size_t i = 0; i < array.size(); ++i) {
      std::string ip = IndexPath(path, i);
      RequireObject(array[i], ip);
      read(Self().Nested(array[i], ip));
    }
  }

 private:
  const Reader& Self() const { return static_cast<const Reader&>(*this); }

  const nlohmann::json& node_;
  std::string path_;
};

}  // namespace engine
