// The JSON Schemas beside the tables: each is valid JSON of draft 2020-12, and the built-in
// content satisfies its structural part (types, required keys, enumerations, patterns) as checked
// by a small validator of our own.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/config/GameData.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The build must define ME_CONTENT_DIR. The tests read the real content folder, so an edit to a
// table or its schema can make them fail without a code change.
fs::path DataDir() {
  return fs::path(ME_CONTENT_DIR) / "Data";
}

// A file that cannot be opened leaves the stream without input, and json::parse then throws, so a
// missing file ends as an exception and not as an empty document.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// An unknown type name answers false, so a misspelt type in a schema is reported as a violation
// instead of letting every value through.
bool HasType(const json& value, const std::string& type) {
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "string") return value.is_string();
  if (type == "boolean") return value.is_boolean();
  if (type == "null") return value.is_null();
  // A float without a fraction counts as an integer, as JSON Schema has it: 5.0 survives the cast
  // unchanged, while 5.5 becomes 5 and no longer compares equal.
  if (type == "integer") {
    return value.is_number_integer() ||
           (value.is_number_float() &&
            value.get<double>() == static_cast<long long>(value.get<double>()));
  }
  if (type == "number") return value.is_number();
  return false;
}

// Validates `value` against `schema` (the subset the table schemas use); appends each violation
// as "<path>: <what>".
void Validate(const json& value, const json& schema, const json& root, const std::string& path,
              std::vector<std::string>& errors) {
  // A reference stands for the whole schema at this place; keywords written beside it are not
  // looked at.
  if (schema.contains("$ref")) {
    std::string ref = schema["$ref"];
    // ASSERT_EQ returns from the enclosing function, which works only in a void one; the
    // violations therefore travel through the errors parameter.
    ASSERT_EQ(ref.rfind("#/", 0), 0u) << ref;
    // Dropping the "#" leaves a JSON pointer: "#/a/b" becomes "/a/b". It is resolved from root, so
    // root must be passed down unchanged through every recursion.
    Validate(value, root[json::json_pointer(ref.substr(1))], root, path, errors);
    return;
  }
  if (schema.contains("anyOf")) {
    bool any = false;
    for (const json& branch : schema["anyOf"]) {
      // Each branch collects into its own list, so the failures of branches that do not fit stay
      // out of the result when another one matches.
      std::vector<std::string> branchErrors;
      Validate(value, branch, root, path, branchErrors);
      if (branchErrors.empty()) any = true;
    }
    if (!any) errors.push_back(path + ": matches none of the allowed forms");
    return;
  }
  if (schema.contains("type") && !HasType(value, schema["type"].get<std::string>())) {
    errors.push_back(path + ": expected " + schema["type"].get<std::string>());
    // Stops at the first type mismatch, so a value of the wrong type yields one line and not a
    // trail of follow-on errors.
    return;
  }
  if (schema.contains("enum")) {
    bool found = false;
    for (const json& e : schema["enum"]) found = found || e == value;
    if (!found) errors.push_back(path + ": not one of the allowed values");
  }
  // regex_search accepts a match anywhere in the text, so a pattern that means the whole value
  // must carry its own ^ and $.
  if (schema.contains("pattern") && value.is_string() &&
      !std::regex_search(value.get<std::string>(),
                         std::regex(schema["pattern"].get<std::string>()))) {
    errors.push_back(path + ": does not match " + schema["pattern"].get<std::string>());
  }
  if (schema.contains("minLength") && value.is_string() &&
      value.get<std::string>().size() < schema["minLength"].get<size_t>()) {
    errors.push_back(path + ": too short");
  }
  if (value.is_object()) {
    for (const json& key : schema.value("required", json::array())) {
      if (!value.contains(key.get<std::string>())) {
        errors.push_back(path + ": missing required key " + key.get<std::string>());
      }
    }
    if (schema.contains("properties")) {
      for (const auto& [key, sub] : schema["properties"].items()) {
        // Absent keys are passed over here because the required check above already reports those
        // that matter. Keys the schema does not name are not reported.
        if (value.contains(key)) Validate(value[key], sub, root, path + "." + key, errors);
      }
    }
  }
  if (value.is_array() && schema.contains("items")) {
    for (size_t i = 0; i < value.size(); ++i) {
      Validate(value[i], schema["items"], root, path + "[" + std::to_string(i) + "]", errors);
    }
  }
}

// Takes the last part of each path, so "Data/Chest" gives "Chest". A table added to TablePaths is
// covered without a change here; the settings are added by hand.
std::vector<std::string> SchemaTables() {
  std::vector<std::string> names;
  for (const char* path : GameData::TablePaths())
    names.push_back(fs::path(path).filename().string());
  names.push_back("GameSettings");
  return names;
}

class TableSchema : public ::testing::TestWithParam<std::string> {};

TEST_P(TableSchema, IsValidDraft2020Json) {
  fs::path file = DataDir() / (GetParam() + ".schema.json");
  // Checked first so that a missing schema is reported by its path and not as a parse error.
  ASSERT_TRUE(fs::exists(file)) << file;
  json schema;
  ASSERT_NO_THROW(schema = ReadJson(file));
  EXPECT_EQ(schema.value("$schema", ""), "https://json-schema.org/draft/2020-12/schema");
  EXPECT_EQ(schema.value("type", ""), "object");
  EXPECT_EQ(schema.value("title", ""), "Data/" + GetParam());
}

TEST_P(TableSchema, BuiltInContentSatisfiesIt) {
  json schema = ReadJson(DataDir() / (GetParam() + ".schema.json"));
  json doc = ReadJson(DataDir() / (GetParam() + ".json"));
  EXPECT_EQ(doc.value("$schema", ""), "./" + GetParam() + ".schema.json");
  std::vector<std::string> errors;
  Validate(doc, schema, schema, GetParam(), errors);
  // gtest evaluates the streamed text only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Tables, TableSchema, ::testing::ValuesIn(SchemaTables()));

// Proves that the validator can fail, as the table tests would also pass with one that finds
// nothing. Three neighbouring creatures each break a different rule: a required key, a type and a
// pattern. Arrays are walked in index order, which fixes the order of the expected errors.
TEST(SchemaValidator, CatchesWhatADesignerGetsWrong) {
  json schema = ReadJson(DataDir() / "Creatures.schema.json");
  json doc = ReadJson(DataDir() / "Creatures.json");
  doc["creatures"][4].erase("basicIncomeSoftStr");
  doc["creatures"][5]["creatureRank"] = "six";
  doc["creatures"][6]["basicIncomeSoftStr"] = "12k";
  std::vector<std::string> errors;
  Validate(doc, schema, schema, "Creatures", errors);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Creatures.creatures[4]: missing required key basicIncomeSoftStr",
                        "Creatures.creatures[5].creatureRank: expected integer",
                        "Creatures.creatures[6].basicIncomeSoftStr: does not match "
                        "^\\s*-?[0-9]+\\s*$"}));

  json chestSchema = ReadJson(DataDir() / "Chest.schema.json");
  json chest = ReadJson(DataDir() / "Chest.json");
  chest["rewards"][0]["type"] = "Gold";
  // The list is reused, and Validate only appends to it.
  errors.clear();
  Validate(chest, chestSchema, chestSchema, "Chest", errors);
  EXPECT_EQ(errors,
            std::vector<std::string>{"Chest.rewards[0].type: matches none of the allowed forms"});
}

}  // namespace
