#include "game/state/SaveJsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"
#include "game/config/InputLimits.h"
#include "game/config/JsonWholeNumber.h"

SaveJsonReader::SaveJsonReader(const nlohmann::json& node, std::string path)
    : node_(node), path_(std::move(path)) {
  if (!node_.is_object())
    Fail(path_.empty() ? "(top)" : path_, "expected an object, found " + KindOf(node_));
}

SaveJsonReader SaveJsonReader::Child(const nlohmann::json& v, const std::string& path) {
  return SaveJsonReader(v, path);
}

std::string SaveJsonReader::PathOf(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

void SaveJsonReader::Fail(const std::string& path, const std::string& what) {
  throw SaveFormatError(path + ": " + what);
}

std::string SaveJsonReader::KindOf(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a bool";
    case nlohmann::json::value_t::number_float:
      return "a fraction";
    default:
      return "a number";
  }
}

const nlohmann::json* SaveJsonReader::Find(const char* key) const {
  auto it = node_.find(key);
  if (it == node_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool SaveJsonReader::IsNull(const char* key) const {
  auto it = node_.find(key);
  return it != node_.end() && it->is_null();
}

void SaveJsonReader::RequireArray(const nlohmann::json& v, const std::string& path) {
  if (!v.is_array()) Fail(path, "expected an array, found " + KindOf(v));
}

int64_t SaveJsonReader::ReadInteger(const nlohmann::json& v, const std::string& path, int64_t min,
                                    int64_t max) {
  WholeNumber n = ReadWholeNumber(v, min, max);
  switch (n.outcome) {
    case WholeNumberOutcome::Ok:
      return n.value;
    case WholeNumberOutcome::OutOfRange:
      if (!v.is_number_float()) Fail(path, "number out of range");
      [[fallthrough]];
    case WholeNumberOutcome::NotWhole:
      Fail(path, "expected a whole number in range");
    case WholeNumberOutcome::NotANumber:
      break;
  }
  Fail(path, "expected an integer, found " + KindOf(v));
}

void SaveJsonReader::Int(const char* key, int& out) const {
  if (const nlohmann::json* v = Find(key))
    out = static_cast<int>(ReadInteger(*v, PathOf(key), std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
}

void SaveJsonReader::Int64(const char* key, int64_t& out) const {
  if (const nlohmann::json* v = Find(key))
    out = ReadInteger(*v, PathOf(key), std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max());
}

void SaveJsonReader::Bool(const char* key, bool& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(PathOf(key), "expected a bool, found " + KindOf(*v));
  out = v->get<bool>();
}

void SaveJsonReader::FlagInt(const char* key, int& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (v->is_boolean()) {
    out = v->get<bool>() ? 1 : 0;
    return;
  }
  Int(key, out);
}

void SaveJsonReader::Corrected(const std::string& path, std::string_view was,
                               std::string_view now) {
  constexpr size_t kShown = 40;
  std::string shown(was.substr(0, kShown));
  if (was.size() > kShown) shown += "... (" + std::to_string(was.size()) + " characters)";
  engine::Log::Warning("Save: " + path + " was " + shown + ", outside its range; corrected to " +
                       std::string(now));
}

void SaveJsonReader::BigText(const char* key, BigInt& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) Fail(PathOf(key), "expected decimal text, found " + KindOf(*v));
  const std::string& text = v->get_ref<const std::string&>();
  if (text.empty()) return;
  // Checked before parsing: a text of a million digits would take seconds to read.
  size_t digits = text.size() - (text[0] == '-' || text[0] == '+' ? 1 : 0);
  if (digits > InputLimits::kMaxAmountDigits) {
    if (text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
      Fail(PathOf(key), "not a whole decimal number");
    bool negative = text[0] == '-';
    std::string largest(InputLimits::kMaxAmountDigits, '9');
    out = negative ? BigInt(0) : BigInt::Parse(largest);
    Corrected(PathOf(key), text,
              negative ? "0"
                       : "the largest amount of " + std::to_string(InputLimits::kMaxAmountDigits) +
                             " digits");
    return;
  }
  BigInt value;
  if (!BigInt::TryParse(text, value)) Fail(PathOf(key), "not a whole decimal number");
  if (value < BigInt(0)) {
    Corrected(PathOf(key), text, "0");
    value = BigInt(0);
  }
  out = std::move(value);
}

void SaveJsonReader::Count(const char* key, int& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  int64_t n = ReadInteger(*v, PathOf(key), std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max());
  int64_t fitted = std::clamp<int64_t>(n, 0, std::numeric_limits<int>::max());
  if (fitted != n) Corrected(PathOf(key), std::to_string(n), std::to_string(fitted));
  out = static_cast<int>(fitted);
}

void SaveJsonReader::String(const char* key, std::string& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) Fail(PathOf(key), "expected a string, found " + KindOf(*v));
  out = v->get<std::string>();
}

void SaveJsonReader::IntList(const char* key, std::vector<int>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  std::string p = PathOf(key);
  RequireArray(*v, p);
  std::vector<int> values;
  values.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    values.push_back(static_cast<int>(ReadInteger((*v)[i], p + "[" + std::to_string(i) + "]",
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max())));
  }
  out = std::move(values);
}

void SaveJsonReader::OptionalIntList(const char* key, std::optional<std::vector<int>>& out) const {
  if (IsNull(key)) {
    out.reset();
    return;
  }
  if (!Find(key)) return;
  std::vector<int> values;
  IntList(key, values);
  out = std::move(values);
}

void SaveJsonReader::OptionalInt64List(const char* key,
                                       std::optional<std::vector<int64_t>>& out) const {
  if (IsNull(key)) {
    out.reset();
    return;
  }
  const nlohmann::json* v = Find(key);
  if (!v) return;
  std::string p = PathOf(key);
  RequireArray(*v, p);
  std::vector<int64_t> values;
  values.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    values.push_back(ReadInteger((*v)[i], p + "[" + std::to_string(i) + "]",
                                 std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max()));
  }
  out = std::move(values);
}
