/*
 * Turns the interface scene's JSON text into a list of window entries, checking each field as it
 * is read. Load fetches the text and hands it to Parse, which fills one entry per list element and
 * keeps their order. Two small helpers share one rule for optional fields: an absent key gives the
 * default, a value of the wrong type throws. The first error leaves by exception, so a caller gets
 * the full list or nothing.
 */
#include "game/ui/WindowEntry.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"

namespace {

// A key that is present with a JSON null is not absent: it fails the type check and throws.
bool OptionalBool(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return false;
  if (!j[key].is_boolean()) throw std::runtime_error(where + "." + key + " must be true or false");
  return j[key].get<bool>();
}

std::string OptionalString(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) throw std::runtime_error(where + "." + key + " must be a text");
  return j[key].get<std::string>();
}

}  // namespace

InterfaceSceneData InterfaceSceneData::Parse(const std::string& text) {
  // The last argument turns off the parser's own exceptions. Malformed text comes back as a
  // discarded value and so ends in the same runtime_error as valid JSON of another kind, such as a
  // bare list.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    throw std::runtime_error("Scenes/Preload is not a JSON object");
  if (!doc.contains("windows") || !doc["windows"].is_array())
    throw std::runtime_error("Scenes/Preload: windows must be a list");
  InterfaceSceneData data;
  const auto& list = doc["windows"];
  for (size_t i = 0; i < list.size(); ++i) {
    // The index counts from zero: a second window without a class is reported as "Scenes/Preload:
    // windows[1].class is required".
    const std::string where = "Scenes/Preload: windows[" + std::to_string(i) + "]";
    const auto& j = list[i];
    if (!j.is_object()) throw std::runtime_error(where + " must be an object");
    WindowEntry e;
    e.field = OptionalString(j, "field", where);
    e.className = OptionalString(j, "class", where);
    // OptionalString gives an empty text for an absent key, so this one test refuses both a
    // missing and an empty class.
    if (e.className.empty()) throw std::runtime_error(where + ".class is required");
    const std::string anim = OptionalString(j, "animType", where);
    // The comparison is exact: a missing or empty animType means Simple, while "popup" in lower
    // case throws.
    if (anim.empty() || anim == "Simple")
      e.animType = AnimationType::Simple;
    else if (anim == "Popup")
      e.animType = AnimationType::Popup;
    else
      throw std::runtime_error(where + ".animType must be Simple or Popup");
    e.instaShow = OptionalBool(j, "instaShow", where);
    e.hideWithBackButton = OptionalBool(j, "hideWithBackButton", where);
    e.fullScreen = OptionalBool(j, "fullScreen", where);
    e.popupSound = OptionalBool(j, "popupSound", where);
    e.title = OptionalString(j, "title", where);
    e.icon = OptionalString(j, "icon", where);
    if (j.contains("items")) {
      if (!j["items"].is_array()) throw std::runtime_error(where + ".items must be a list");
      for (const auto& item : j["items"]) {
        if (!item.is_string() || item.get<std::string>().empty())
          throw std::runtime_error(where + ".items must hold texts");
        e.items.push_back(item.get<std::string>());
      }
    }
    // The entry is declared inside the loop, so moving it out here leaves nothing behind for the
    // next window.
    data.windows.push_back(std::move(e));
  }
  return data;
}

InterfaceSceneData InterfaceSceneData::Load() {
  auto text = engine::Resources::Default().LoadText(ResourcePath);
  if (!text) throw std::runtime_error("Scenes/Preload is missing from the content");
  return Parse(*text);
}
