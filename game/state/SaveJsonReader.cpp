/*
 * Turns the values of one JSON object into typed fields for the records' field lists; a call whose
 * key is absent leaves its field alone. Two grades of bad input are kept apart: a value that
 * cannot be understood goes to Fail, whose exception stops the read, while an amount or count
 * outside its range is fitted, logged through Corrected, and the read goes on.
 */
#include "game/state/SaveJsonReader.h"

#include <algorithm>
#include <limits>

#include "engine/io/Log.h"
#include "game/config/InputLimits.h"

SaveJsonReader::SaveJsonReader(const nlohmann::json& node, std::string path)
    : JsonReader(node, std::move(path)) {
  // Nested objects are built through this constructor too, so each level checks its own node; the
  // empty path belongs to the root.
  if (!Node().is_object())
    Fail(Path().empty() ? "(top)" : Path(), "expected an object, found " + KindOf(Node()));
}

void SaveJsonReader::Dropped(const std::string& path, const char* lacking) {
  engine::Log::Warning("Save: dropped " + path + ", " + lacking);
}

void SaveJsonReader::Fail(const std::string& path, const std::string& what) {
  throw SaveFormatError(path + ": " + what);
}

// An integer that does not fit its field gets the short sentence; a float gets the general one,
// even 1e30, whatever its outcome.
void SaveJsonReader::NotAWholeNumberInRange(const nlohmann::json& v, const std::string& path,
                                            engine::WholeNumberOutcome outcome,
                                            int64_t /*max*/) const {
  if (outcome == engine::WholeNumberOutcome::OutOfRange && !v.is_number_float())
    Fail(path, "number out of range");
  Fail(path, "expected a whole number in range");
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
  if (const nlohmann::json* v = Typed(key, &nlohmann::json::is_boolean, "a bool"))
    out = v->get<bool>();
}

void SaveJsonReader::FlagInt(const char* key, int& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (v->is_boolean()) {
    out = v->get<bool>() ? 1 : 0;
    return;
  }
  // A number is kept as it stands: 2 stays 2, not 1.
  Int(key, out);
}

void SaveJsonReader::Corrected(const std::string& path, std::string_view was,
                               std::string_view now) {
  // A damaged amount can be huge, so the log gets its first 40 characters and its full length.
  constexpr size_t kShown = 40;
  std::string shown(was.substr(0, kShown));
  if (was.size() > kShown) shown += "... (" + std::to_string(was.size()) + " characters)";
  engine::Log::Warning("Save: " + path + " was " + shown + ", outside its range; corrected to " +
                       std::string(now));
}

void SaveJsonReader::BigText(const char* key, BigInt& out) const {
  const nlohmann::json* v = Typed(key, &nlohmann::json::is_string, "decimal text");
  if (!v) return;
  const std::string& text = v->get_ref<const std::string&>();
  if (text.empty()) return;
  // Checked before parsing: a text of a million digits would take seconds to read.
  size_t digits = text.size() - (text[0] == '-' || text[0] == '+' ? 1 : 0);
  // The sign is not counted: "-12" has 2 digits. A text over the limit never reaches TryParse, so
  // its characters are checked here, starting after the sign.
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
  // Parsed into a local, so a text that fails leaves `out` untouched.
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
  // Read over the whole int64 range, so that 3000000000 reaches the clamp and becomes 2147483647,
  // and -5 becomes 0, where Int would throw. A number beyond int64 still fails.
  int64_t n = ReadInteger(*v, PathOf(key), std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max());
  int64_t fitted = std::clamp<int64_t>(n, 0, std::numeric_limits<int>::max());
  if (fitted != n) Corrected(PathOf(key), std::to_string(n), std::to_string(fitted));
  out = static_cast<int>(fitted);
}

void SaveJsonReader::String(const char* key, std::string& out) const {
  if (const nlohmann::json* v = Typed(key, &nlohmann::json::is_string, "a string"))
    out = v->get<std::string>();
}

void SaveJsonReader::IntList(const char* key, std::vector<int>& out) const {
  if (const nlohmann::json* v = ArrayAt(key)) out = Integers<int>(*v, PathOf(key));
}

void SaveJsonReader::OptionalIntList(const char* key, std::optional<std::vector<int>>& out) const {
  if (IsNull(key)) {
    out.reset();
    return;
  }
  // Without this test an absent key would replace the list with an empty one, since IntList then
  // leaves `values` empty.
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
  if (const nlohmann::json* v = ArrayAt(key)) out = Integers<int64_t>(*v, PathOf(key));
}
