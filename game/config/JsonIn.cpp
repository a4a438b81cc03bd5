/*
 * Turns a resource text into JSON and then JSON values into typed fields, checking kind and range
 * before anything is stored. ParseText comes first and yields the document; a reader built on it
 * serves the Get calls, which find a value by key and write to the caller's variable only if it is
 * there. Problems in a value end in Fail, which throws, so the code after a failed check never
 * runs.
 */
#include "game/config/JsonIn.h"

#include <cmath>
#include <limits>

#include "game/config/InputLimits.h"

// The resource name is copied into the reader, while the JSON node is handed to the base by
// reference.
JsonIn::JsonIn(const nlohmann::json& node, const std::string& resource, std::string path)
    : JsonReader(node, std::move(path)), resource_(resource) {}

// Syntax errors and a top value that is not an object both leave as ContentError, so callers need
// not know the JSON library's exceptions.
nlohmann::json JsonIn::ParseText(const std::string& text, const std::string& resource) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and numbers the library cannot hold (1e999 is out of range).
    std::string what = e.what();
    // The library's message starts with its own tag ("[json.exception.parse_error.101] ").
    size_t tagEnd = what.find("] ");
    // Both tests must hold before cutting, so a message without the tag is kept whole. The 2 skips
    // the bracket and the space after it.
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

void JsonIn::Fail(const std::string& path, const std::string& what) const {
  Fail(resource_, path, what);
}

// An empty path stands for the top object and is left out, giving "resource: what" instead of an
// empty middle part.
void JsonIn::Fail(const std::string& resource, const std::string& path, const std::string& what) {
  throw ContentError(path.empty() ? resource + ": " + what : resource + ": " + path + ": " + what);
}

void JsonIn::NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
                                    engine::WholeNumberOutcome outcome, int64_t max) const {
  // Fail throws, so the code below handles only numbers that are out of range.
  if (outcome == engine::WholeNumberOutcome::NotWhole)
    Fail(path, "expected a whole number, found " + v.dump());
  // The upper bound tells which field width the caller asked for: INT32_MAX gives "32-bit",
  // anything larger "64-bit".
  const char* bits = max > INT32_MAX ? "64-bit" : "32-bit";
  // Integers are printed through the signedness they are stored with, so a value above the int64
  // maximum appears as written and not as a negative number.
  Fail(path, (v.is_number_float()      ? v.dump()
              : v.is_number_unsigned() ? std::to_string(v.get<uint64_t>())
                                       : std::to_string(v.get<int64_t>())) +
                 " does not fit in a " + bits + " integer");
}

void JsonIn::Get(const char* key, int& out) const {
  // The 32-bit bounds make the narrowing cast lossless.
  if (const nlohmann::json* v = Find(key))
    out = static_cast<int>(ReadInteger(*v, PathOf(key), INT32_MIN, INT32_MAX));
}

void JsonIn::Get(const char* key, int64_t& out) const {
  if (const nlohmann::json* v = Find(key)) {
    out = ReadInteger(*v, PathOf(key), std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max());
  }
}

void JsonIn::Get(const char* key, bool& out) const {
  if (const nlohmann::json* v = Typed(key, &nlohmann::json::is_boolean, "true or false"))
    out = v->get<bool>();
}

void JsonIn::Get(const char* key, double& out) const {
  if (const nlohmann::json* v = Typed(key, &nlohmann::json::is_number, "a number"))
    out = v->get<double>();
}

void JsonIn::Get(const char* key, float& out) const {
  const nlohmann::json* v = Typed(key, &nlohmann::json::is_number, "a number");
  if (!v) return;
  double d = v->get<double>();
  // Tested before the cast, because converting a finite double beyond the float range is
  // undefined. For instance 1e39 fails here, as the largest float is about 3.4e38, while 0.1
  // passes and is merely rounded.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail(PathOf(key), v->dump() + " does not fit in a single-precision number");
  }
  out = static_cast<float>(d);
}

void JsonIn::Get(const char* key, std::string& out) const {
  if (const nlohmann::json* v = Typed(key, &nlohmann::json::is_string, "a string"))
    out = v->get<std::string>();
}

void JsonIn::Get(const char* key, std::vector<int>& out) const {
  if (const nlohmann::json* v = ArrayAt(key)) out = Integers<int>(*v, PathOf(key));
}

// Fills the text and its parsed value together. When an optional key is absent, both keep what
// they held, so the zero comes from the record's defaults.
void JsonIn::GetBig(const char* key, std::string& text, BigInt& value, bool required) const {
  const nlohmann::json* v = Typed(key, &nlohmann::json::is_string, "a decimal number as a string");
  std::string p = PathOf(key);
  if (!v) {
    if (required) Fail(p, "missing");
    return;
  }
  text = v->get<std::string>();
  // Only optional fields accept empty text as zero; in a required field it goes on to the parser.
  if (!required && text.empty()) {
    value = BigInt();
    return;
  }
  // Checked before parsing: a number of a million digits would take seconds to read.
  if (text.size() > InputLimits::kMaxAmountDigits + 1) {
    // Up to 1001 characters pass the test above, one more than the digit cap; 1002 stop here.
    Fail(p, "a number of " + std::to_string(text.size()) + " characters; at most " +
                std::to_string(InputLimits::kMaxAmountDigits) + " digits");
  }
  // Parsing goes into a local, so a failed parse leaves the caller's value unchanged, although the
  // text has already been replaced.
  BigInt parsed;
  if (!BigInt::TryParse(text, parsed)) Fail(p, "not a number: \"" + text + "\"");
  value = parsed;
}
