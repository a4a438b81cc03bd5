#pragma once
// JsonIn: reads one JSON object of a content table into a record, following the tables' shared
// rules, and turns every problem into a ContentError that names the resource, the JSON path of
// the value and what is wrong.
//
// The rules: an absent key (or a null value) leaves the field at its default; a key the record
// does not know is ignored; enumerations are written as their number or their name; big integers
// are decimal text in fields whose names end in "Str". The walking of the JSON is the engine's
// JsonReader, shared with the save's reader; the sentences are the tables' own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/JsonReader.h"
#include "game/config/ContentError.h"
#include "game/config/EnumNames.h"
#include "game/numbers/BigInt.h"

class JsonIn : public engine::JsonReader<JsonIn> {
 public:
  // `node` must outlive this reader. `path` is the JSON path of `node` ("" at the top).
  JsonIn(const nlohmann::json& node, const std::string& resource, std::string path = "");

  // Parses a whole resource text; the top must be a JSON object.
  static nlohmann::json ParseText(const std::string& text, const std::string& resource);

  const std::string& Resource() const { return resource_; }

  void Get(const char* key, int& out) const;
  void Get(const char* key, int64_t& out) const;
  void Get(const char* key, bool& out) const;
  void Get(const char* key, float& out) const;
  void Get(const char* key, double& out) const;
  void Get(const char* key, std::string& out) const;
  void Get(const char* key, std::vector<int>& out) const;

  template <class E>
  requires std::is_enum_v<E>
  void Get(const char* key, E& out) const {
    const nlohmann::json* v = Find(key);
    if (v) out = ReadEnum<E>(*v, PathOf(key));
  }

  // A decimal text field `key` (ending in "Str") parsed into `value`. A required field that is
  // absent is an error; an optional one that is absent or empty leaves `value` at zero.
  void GetBig(const char* key, std::string& text, BigInt& value, bool required) const;

  // A nested object read by `read(const JsonIn&, T&)`.
  template <class T, class F>
  void GetObject(const char* key, T& out, F read) const {
    AtObject(key, [&](const JsonIn& in) { read(in, out); });
  }
  template <class T, class F>
  void GetOptionalObject(const char* key, std::optional<T>& out, F read) const {
    AtObject(key, [&](const JsonIn& in) {
      T value{};
      read(in, value);
      out = std::move(value);
    });
  }
  // An array of objects, each read by `read(const JsonIn&, T&)`.
  template <class T, class F>
  void GetList(const char* key, std::vector<T>& out, F read) const {
    const nlohmann::json* v = ArrayAt(key);
    if (!v) return;
    out.clear();
    out.reserve(v->size());
    EachObject(*v, PathOf(key), [&](const JsonIn& in) {
      T item{};
      read(in, item);
      out.push_back(std::move(item));
    });
  }

  [[noreturn]] void Fail(const std::string& path, const std::string& what) const;
  [[noreturn]] static void Fail(const std::string& resource, const std::string& path,
                                const std::string& what);

  // "a string", "an array"... for messages.
  static constexpr engine::JsonKindWords kKinds{
      "null",      "an object",        "an array",   "a string",
      "a boolean", "a decimal number", "an integer", "a value of another kind"};

 private:
  friend class engine::JsonReader<JsonIn>;

  [[noreturn]] void NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
                                           engine::WholeNumberOutcome outcome, int64_t max) const;
  JsonIn Nested(const nlohmann::json& object, std::string path) const {
    return JsonIn(object, resource_, std::move(path));
  }

  template <class E>
  E ReadEnum(const nlohmann::json& v, const std::string& path) const {
    if (v.is_string()) {
      std::string name = v.get<std::string>();
      std::optional<E> e = EnumFromName<E>(name);
      if (!e) Fail(path, std::string("unknown ") + EnumNames<E>::Type + " \"" + name + "\"");
      return *e;
    }
    if (!v.is_number()) {
      Fail(path,
           std::string("expected a ") + EnumNames<E>::Type + " number or name, found " + KindOf(v));
    }
    int64_t n = ReadInteger(v, path, INT32_MIN, INT32_MAX);
    if (!IsKnownValue<E>(static_cast<int>(n))) {
      Fail(path, std::string("unknown ") + EnumNames<E>::Type + " " + std::to_string(n));
    }
    return static_cast<E>(n);
  }

  std::string resource_;
};
