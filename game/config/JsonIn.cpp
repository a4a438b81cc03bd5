#include "game/config/JsonIn.h"

#include "game/config/InputLimits.h"

#include <cmath>
#include <limits>

#include "game/config/JsonWholeNumber.h"

JsonIn::JsonIn(const nlohmann::json& node, const std::string& resource, std::string path)
    : node_(node), resource_(resource), path_(std::move(path)) {}

nlohmann::json JsonIn::ParseText(const std::string& text, const std::string& resource) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and numbers the library cannot hold (1e999 is out of range).
    std::string what = e.what();
    // The library's message starts with its own tag ("[json.exception.parse_error.101] ").
    size_t tagEnd = what.find("] ");
    if (what.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
      what = what.substr(tagEnd + 2);
    }
    throw ContentError(resource + ": not valid JSON: " + what);
  }
  if (!doc.is_object()) {
    throw ContentError(resource + ": expected a JSON object at the top, found " + KindOf(doc));
  }
  return doc;
}

std::string JsonIn::PathOf(const std::string& key) const {
  return path_.empty() ? key : path_ + "." + key;
}

std::string JsonIn::IndexPath(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

bool JsonIn::Has(const char* key) const {
  return Find(key) != nullptr;
}

const nlohmann::json* JsonIn::Find(const char* key) const {
  auto it = node_.find(key);
  if (it == node_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string JsonIn::KindOf(const nlohmann::json& v) {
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
      return "a boolean";
    case nlohmann::json::value_t::number_float:
      return "a decimal number";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    default:
      return "a value of another kind";
  }
}

void JsonIn::Fail(const std::string& path, const std::string& what) const {
  Fail(resource_, path, what);
}

void JsonIn::Fail(const std::string& resource, const std::string& path, const std::string& what) {
  throw ContentError(path.empty() ? resource + ": " + what : resource + ": " + path + ": " + what);
}

void JsonIn::RequireObject(const nlohmann::json& v, const std::string& path) const {
  if (!v.is_object()) Fail(path, "expected an object, found " + KindOf(v));
}

void JsonIn::RequireArray(const nlohmann::json& v, const std::string& path) const {
  if (!v.is_array()) Fail(path, "expected an array, found " + KindOf(v));
}

int64_t JsonIn::ReadInteger(const nlohmann::json& v, const std::string& path, int64_t min,
                            int64_t max) const {
  const char* bits = max > INT32_MAX ? "64-bit" : "32-bit";
  WholeNumber n = ReadWholeNumber(v, min, max);
  switch (n.outcome) {
    case WholeNumberOutcome::Ok:
      return n.value;
    case WholeNumberOutcome::OutOfRange:
      Fail(path, (v.is_number_float()      ? v.dump()
                  : v.is_number_unsigned() ? std::to_string(v.get<uint64_t>())
                                           : std::to_string(v.get<int64_t>())) +
                     " does not fit in a " + bits + " integer");
    case WholeNumberOutcome::NotWhole:
      Fail(path, "expected a whole number, found " + v.dump());
    case WholeNumberOutcome::NotANumber:
      break;
  }
  Fail(path, "expected an integer, found " + KindOf(v));
}

void JsonIn::Get(const char* key, int& out) const {
  if (const nlohmann::json* v = Find(key)) {
    out = static_cast<int>(ReadInteger(*v, PathOf(key), INT32_MIN, INT32_MAX));
  }
}

void JsonIn::Get(const char* key, int64_t& out) const {
  if (const nlohmann::json* v = Find(key)) {
    out = ReadInteger(*v, PathOf(key), std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max());
  }
}

void JsonIn::Get(const char* key, bool& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(PathOf(key), "expected true or false, found " + KindOf(*v));
  out = v->get<bool>();
}

void JsonIn::Get(const char* key, double& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) Fail(PathOf(key), "expected a number, found " + KindOf(*v));
  out = v->get<double>();
}

void JsonIn::Get(const char* key, float& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) Fail(PathOf(key), "expected a number, found " + KindOf(*v));
  double d = v->get<double>();
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail(PathOf(key), v->dump() + " does not fit in a single-precision number");
  }
  out = static_cast<float>(d);
}

void JsonIn::Get(const char* key, std::string& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) Fail(PathOf(key), "expected a string, found " + KindOf(*v));
  out = v->get<std::string>();
}

void JsonIn::Get(const char* key, std::vector<int>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  std::string p = PathOf(key);
  RequireArray(*v, p);
  out.clear();
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    out.push_back(static_cast<int>(ReadInteger((*v)[i], IndexPath(p, i), INT32_MIN, INT32_MAX)));
  }
}

void JsonIn::GetBig(const char* key, std::string& text, BigInt& value, bool required) const {
  const nlohmann::json* v = Find(key);
  std::string p = PathOf(key);
  if (!v) {
    if (required) Fail(p, "missing");
    return;
  }
  if (!v->is_string()) Fail(p, "expected a decimal number as a string, found " + KindOf(*v));
  text = v->get<std::string>();
  if (!required && text.empty()) {
    value = BigInt();
    return;
  }
  // Checked before parsing: a number of a million digits would take seconds to read.
  if (text.size() > InputLimits::kMaxAmountDigits + 1) {
    Fail(p, "a number of " + std::to_string(text.size()) + " characters; at most " +
                std::to_string(InputLimits::kMaxAmountDigits) + " digits");
  }
  BigInt parsed;
  if (!BigInt::TryParse(text, parsed)) Fail(p, "not a number: \"" + text + "\"");
  value = parsed;
}
