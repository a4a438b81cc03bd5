// The shared JSON reader: keys count only when present and not null, paths name where a value
// stands, whole numbers are read within a range (integers and whole fractions alike), and every
// fault goes out through the reader's own Fail with the reader's own words.
#include "engine/io/JsonReader.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::WholeNumberOutcome;
using nlohmann::json;

// A reader with words of its own, to see that the base uses them.
class Probe : public engine::JsonReader<Probe> {
 public:
  // The words are matched by position: null, object, array, string, boolean, fraction, integer,
  // then anything else. Swapping two of them changes the text of the faults expected below.
  static constexpr engine::JsonKindWords kKinds{"nothing", "a map",      "a list",  "text",
                                                "a flag",  "a fraction", "a count", "other"};
  Probe(const json& node, std::string path) : JsonReader(node, std::move(path)) {}

  // Joins path and message with " | " so that a test can compare the whole fault as one string.
  [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + " | " + what);
  }
  // Only a number that cannot be used ends here. Text under an integer key is reported as
  // "expected an integer, found text" instead, so two wordings are enough.
  [[noreturn]] void NotAWholeNumberInRange(const json&, const std::string& path,
                                           WholeNumberOutcome outcome, int64_t) const {
    Fail(path, outcome == WholeNumberOutcome::NotWhole ? "not whole" : "out of range");
  }
  Probe Nested(const json& object, std::string path) const { return Probe(object, path); }

  // An absent or null key gives 0, the same as a stored 0. The bounds of -100 to 100 keep the cast
  // to int from losing anything.
  int Int(const char* key) const {
    const json* v = Find(key);
    return v ? static_cast<int>(ReadInteger(*v, PathOf(key), -100, 100)) : 0;
  }
  // The member pointer is the type check, and the last argument is the word that follows
  // "expected" in the fault.
  std::string Text(const char* key) const {
    const json* v = Typed(key, &json::is_string, "text");
    return v ? v->get<std::string>() : "(absent)";
  }
  // A missing key and an empty list both give an empty vector.
  std::vector<int> Ints(const char* key) const {
    const json* v = ArrayAt(key);
    return v ? Integers<int>(*v, PathOf(key)) : std::vector<int>{};
  }
  // Records the path each element's reader was given, in array order. A missing key leaves the
  // list empty.
  std::vector<std::string> Paths(const char* key) const {
    std::vector<std::string> paths;
    if (const json* v = ArrayAt(key))
      EachObject(*v, PathOf(key), [&](const Probe& p) { paths.push_back(p.Path()); });
    return paths;
  }
  std::string ObjectPath(const char* key) const {
    // Stays "(absent)" unless AtObject runs the callback, which shows whether the callback ran at
    // all.
    std::string path = "(absent)";
    AtObject(key, [&](const Probe& p) { path = p.Path() + " holding " + KindOf(p.Node()); });
    return path;
  }
};

// Turns a fault into text to compare, with "(no fault)" when nothing was thrown. Exceptions of the
// JSON library do not derive from std::runtime_error, so they pass through and fail the test.
std::string FaultOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no fault)";
}

TEST(JsonReader, KeysCountOnlyWhenPresentAndNotNull) {
  json doc = json::parse(R"({"a": 1, "n": null})");
  Probe top(doc, "");
  EXPECT_TRUE(top.Has("a"));
  EXPECT_FALSE(top.Has("n"));
  EXPECT_FALSE(top.Has("missing"));
  EXPECT_TRUE(top.IsNull("n"));
  EXPECT_FALSE(top.IsNull("a"));
  EXPECT_FALSE(top.IsNull("missing"));
  // At the root, where the path is empty, no dot is put before the key.
  EXPECT_EQ(top.PathOf("a"), "a");
  EXPECT_EQ(Probe(doc, "planets[2]").PathOf("bubbles"), "planets[2].bubbles");
  EXPECT_EQ(Probe::IndexPath("planets", 2), "planets[2]");
}

struct WholeCase {
  const char* json;
  WholeNumberOutcome outcome;
  // Stays 0 in each case whose outcome is not Ok, so a failed read must not leave a partial value
  // behind.
  int64_t value;
};

// Both bounds are inclusive: 100.0 passes and 101 does not. The case 18446744073709551615 is 2^64
// - 1, which would become -1 and fall inside the range if it were cast to int64 before the check.
TEST(JsonReader, WholeNumbersAreIntegersOrWholeFractionsWithinTheRange) {
  const WholeCase cases[] = {
      {"5", WholeNumberOutcome::Ok, 5},
      {"-100", WholeNumberOutcome::Ok, -100},
      {"5.0", WholeNumberOutcome::Ok, 5},
      {"5.5", WholeNumberOutcome::NotWhole, 0},
      {"101", WholeNumberOutcome::OutOfRange, 0},
      {"-101", WholeNumberOutcome::OutOfRange, 0},
      {"100.0", WholeNumberOutcome::Ok, 100},
      {"1e3", WholeNumberOutcome::OutOfRange, 0},
      {"18446744073709551615", WholeNumberOutcome::OutOfRange, 0},
      {"\"5\"", WholeNumberOutcome::NotANumber, 0},
      {"true", WholeNumberOutcome::NotANumber, 0},
  };
  for (const WholeCase& c : cases) {
    engine::WholeNumber n = engine::ReadWholeNumber(json::parse(c.json), -100, 100);
    EXPECT_EQ(n.outcome, c.outcome) << c.json;
    EXPECT_EQ(n.value, c.value) << c.json;
  }
  // The top of the 64-bit range: 2^63 as a fraction is one past the largest int64.
  EXPECT_EQ(
      engine::ReadWholeNumber(json::parse("9223372036854775807"), INT64_MIN, INT64_MAX).outcome,
      WholeNumberOutcome::Ok);
  // INT64_MAX has no exact double and rounds up to 2^63, so a plain "not greater than the maximum"
  // comparison in doubles would let this value in.
  EXPECT_EQ(
      engine::ReadWholeNumber(json::parse("9.223372036854775808e18"), INT64_MIN, INT64_MAX).outcome,
      WholeNumberOutcome::OutOfRange);
}

TEST(JsonReader, FaultsNameThePathInTheReadersOwnWords) {
  json doc = json::parse(
      R"({"i": "x", "f": 1.5, "big": 500, "t": 3, "list": [1, "two"], "rows": [{}, 7],
          "obj": [], "s": "ok"})");
  Probe top(doc, "Save");
  EXPECT_EQ(FaultOf([&] { top.Int("i"); }), "Save.i | expected an integer, found text");
  EXPECT_EQ(FaultOf([&] { top.Int("f"); }), "Save.f | not whole");
  EXPECT_EQ(FaultOf([&] { top.Int("big"); }), "Save.big | out of range");
  EXPECT_EQ(FaultOf([&] { top.Text("t"); }), "Save.t | expected text, found a count");
  // Element 0 is a proper integer, so the index in the path must be that of the faulty element,
  // not of the first.
  EXPECT_EQ(FaultOf([&] { top.Ints("list"); }), "Save.list[1] | expected an integer, found text");
  EXPECT_EQ(FaultOf([&] { top.Ints("s"); }), "Save.s | expected an array, found text");
  EXPECT_EQ(FaultOf([&] { top.Paths("rows"); }),
            "Save.rows[1] | expected an object, found a count");
  EXPECT_EQ(FaultOf([&] { top.Paths("s"); }), "Save.s | expected an array, found text");
  // Despite its name, "obj" holds an empty array here, and being empty does not let it pass as an
  // object.
  EXPECT_EQ(FaultOf([&] { top.ObjectPath("obj"); }), "Save.obj | expected an object, found a list");
  EXPECT_EQ(Probe::KindOf(json()), "nothing");
  EXPECT_EQ(Probe::KindOf(json::object()), "a map");
  EXPECT_EQ(Probe::KindOf(json(true)), "a flag");
  EXPECT_EQ(Probe::KindOf(json(2.5)), "a fraction");
  // The library stores 7u as an unsigned integer, a separate kind from signed ones, yet both must
  // share one word.
  EXPECT_EQ(Probe::KindOf(json(7u)), "a count");
}

TEST(JsonReader, ReadsWhatIsThereAndLeavesWhatIsNot) {
  json doc = json::parse(R"({"n": 42, "s": "hi", "list": [3, -4], "rows": [{}, {"a": 1}],
                             "obj": {"k": 1}, "gone": null})");
  Probe top(doc, "");
  EXPECT_EQ(top.Int("n"), 42);
  // "gone" is present but null, and each accessor must treat it like a missing key rather than as
  // a value of the wrong type.
  EXPECT_EQ(top.Int("gone"), 0);
  EXPECT_EQ(top.Text("s"), "hi");
  EXPECT_EQ(top.Text("gone"), "(absent)");
  EXPECT_EQ(top.Ints("list"), (std::vector<int>{3, -4}));
  EXPECT_EQ(top.Ints("gone"), std::vector<int>{});
  // Each element of an array of objects gets a reader at its own path.
  std::vector<std::string> rows = Probe(doc, "Top").Paths("rows");
  EXPECT_EQ(rows, (std::vector<std::string>{"Top.rows[0]", "Top.rows[1]"}));
  EXPECT_EQ(Probe(doc, "Top").ObjectPath("obj"), "Top.obj holding a map");
  EXPECT_EQ(top.ObjectPath("gone"), "(absent)");
  // The library can iterate over an object too, so an object in place of an array has to be
  // refused by an explicit type check.
  EXPECT_EQ(FaultOf([&] { Probe(doc, "Top").Paths("obj"); }),
            "Top.obj | expected an array, found a map");
}

}  // namespace
