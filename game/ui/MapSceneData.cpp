/*
 * Reads the map's JSON into plain structs and checks each field as it goes. Load fetches the text
 * and hands it to Parse, which uses small helpers that either return a typed value or throw with
 * the path of the field. The first problem ends the read, so a caller gets complete data or an
 * exception.
 */
#include "game/ui/MapSceneData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"

namespace {

using nlohmann::json;

// A missing key gives the fallback, but a key of the wrong type throws. Callers pass the struct's
// own default as the fallback, which keeps the defaults in one place.
float Number(const json& j, const char* key, const std::string& where, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw std::runtime_error(where + "." + key + " must be a number");
  return j[key].get<float>();
}

int Id(const json& j, const char* key, const std::string& where) {
  // Ids have no fallback. The test is on the JSON type, so 3 passes while 3.0 and "3" are refused.
  if (!j.contains(key) || !j[key].is_number_integer())
    throw std::runtime_error(where + "." + key + " must be a whole number");
  return j[key].get<int>();
}

engine::Vec2 Pair(const json& j, const char* key, const std::string& where) {
  // The presence test must come first, because indexing a const json object with a missing key is
  // undefined.
  if (!j.contains(key)) return {0, 0};
  const json& p = j[key];
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
    throw std::runtime_error(where + "." + key + " must be two numbers");
  return {p[0].get<float>(), p[1].get<float>()};
}

std::string Picture(const json& j, const std::string& where) {
  if (!j.contains("picture") || !j["picture"].is_string())
    throw std::runtime_error(where + ".picture must be a text");
  return j["picture"].get<std::string>();
}

}  // namespace

MapSceneData MapSceneData::Parse(const std::string& text) {
  // The false turns parse exceptions off; bad text comes back as a discarded value, so callers
  // only have to handle std::runtime_error.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    throw std::runtime_error("Scenes/Map is not a JSON object");
  MapSceneData data;
  const std::string root = "Scenes/Map";
  data.contentHeight = Number(doc, "contentHeight", root, data.contentHeight);
  // Written as a negation so that a NaN would be refused as well.
  if (!(data.contentHeight > 0)) throw std::runtime_error(root + ".contentHeight must be above 0");
  data.backgroundMaxMinX = Pair(doc, "backgroundMaxMinX", root);
  data.backgroundMaxMinY = Pair(doc, "backgroundMaxMinY", root);
  if (!doc.contains("planets") || !doc["planets"].is_array())
    throw std::runtime_error(root + ": planets must be a list");
  for (size_t i = 0; i < doc["planets"].size(); ++i) {
    // The index counts from 0, so the second planet is reported as "Scenes/Map: planets[1]".
    const std::string where = root + ": planets[" + std::to_string(i) + "]";
    const json& j = doc["planets"][i];
    if (!j.is_object()) throw std::runtime_error(where + " must be an object");
    MapPlanetEntry e;
    e.planetId = Id(j, "planetId", where);
    e.picture = Picture(j, where);
    e.position = Pair(j, "position", where);
    e.size = Number(j, "size", where, e.size);
    data.planets.push_back(std::move(e));
  }
  // Events may be left out, unlike planets, which must be present even if the list is empty.
  if (doc.contains("events")) {
    if (!doc["events"].is_array()) throw std::runtime_error(root + ": events must be a list");
    for (size_t i = 0; i < doc["events"].size(); ++i) {
      const std::string where = root + ": events[" + std::to_string(i) + "]";
      const json& j = doc["events"][i];
      if (!j.is_object()) throw std::runtime_error(where + " must be an object");
      MapEventEntry e;
      e.planetId = Id(j, "planetId", where);
      e.eventId = Id(j, "eventId", where);
      e.picture = Picture(j, where);
      e.position = Pair(j, "position", where);
      e.size = Number(j, "size", where, e.size);
      data.events.push_back(std::move(e));
    }
  }
  return data;
}

MapSceneData MapSceneData::Load() {
  auto text = engine::Resources::Default().LoadText(ResourcePath);
  if (!text) throw std::runtime_error("Scenes/Map is missing from the content");
  return Parse(*text);
}
