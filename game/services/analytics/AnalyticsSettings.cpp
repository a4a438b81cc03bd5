/*
 * Builds the settings by laying JSON texts over one another, field by field. Load starts from the
 * defaults, applies the resource and then the data folder's file, so the later text wins wherever
 * it holds a valid value. Every field goes through Read, which assigns only after its checks have
 * passed; a bad field therefore keeps the value of the layer before it, and the remaining fields
 * are still read.
 */
#include "game/services/analytics/AnalyticsSettings.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/core/Core.h"

namespace {

using nlohmann::json;

// Keeps the first problem only, so the caller's string has to start empty. A null error means that
// nobody wants the reason.
void Note(std::string* error, const std::string& what) {
  if (error != nullptr && error->empty()) *error = what;
}

// The JSON type must suit T: a bool field takes only true or false, an integer field refuses 30.0,
// and a double field takes both 30 and 30.5. An absent key is no error.
template <class T, class Check>
void Read(const json& object, const char* key, T& field, std::string* error, Check valid) {
  auto it = object.find(key);
  if (it == object.end()) return;
  bool typed;
  if constexpr (std::is_same_v<T, bool>)
    typed = it->is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    typed = it->is_string();
  else if constexpr (std::is_integral_v<T>)
    typed = it->is_number_integer();
  else
    typed = it->is_number();
  if (!typed) {
    Note(error, std::string("\"") + key + "\" has the wrong type");
    return;
  }
  T value = it->get<T>();
  if (!valid(value)) {
    Note(error, std::string("\"") + key + "\" is out of range");
    return;
  }
  field = value;
}

template <class T>
void Read(const json& object, const char* key, T& field, std::string* error) {
  Read(object, key, field, error, [](const T&) { return true; });
}

}  // namespace

AnalyticsSettings AnalyticsSettings::FromJson(const std::string& text, std::string* error) {
  return FromJson(text, AnalyticsSettings(), error);
}

// The base is taken by value and serves as the working copy, so a text that is not a JSON object
// gives it back unchanged.
AnalyticsSettings AnalyticsSettings::FromJson(const std::string& text, AnalyticsSettings s,
                                              std::string* error) {
  json object = json::parse(text, nullptr, false);
  if (!object.is_object()) {
    Note(error, "not a JSON object");
    return s;
  }
  // Generic, so that one check serves the int and the double fields; 0 is refused.
  auto positive = [](auto v) { return v > 0; };
  Read(object, "apiKey", s.apiKey, error);
  Read(object, "sessionTimeoutSec", s.sessionTimeoutSec, error, positive);
  Read(object, "logs", s.logs, error);
  Read(object, "handleFirstActivationAsUpdate", s.handleFirstActivationAsUpdate, error);
  Read(object, "statisticsSending", s.statisticsSending, error);
  Read(object, "locationTracking", s.locationTracking, error);
  // Builds a check for a fixed length and character class; the inner lambda copies both
  // parameters, which are gone when it runs. Empty passes and means not set. made(10, true) takes
  // "1234567890" but refuses "123456789" and "12345a7890".
  auto made = [](size_t length, bool digitsOnly) {
    return [length, digitsOnly](const std::string& v) {
      if (v.empty()) return true;
      if (v.size() != length) return false;
      for (unsigned char c : v)
        if (digitsOnly ? !std::isdigit(c) : !std::isalnum(c)) return false;
      return true;
    };
  };
  Read(object, "attributionDevKey", s.attributionDevKey, error, made(22, false));
  Read(object, "attributionAppId", s.attributionAppId, error, made(10, true));
  // The name must stay a plain file name within the data folder, so a path such as "../x.jsonl" is
  // refused, as is a leading dot.
  Read(object, "logFileName", s.logFileName, error, [](const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name[0] != '.';
  });
  Read(object, "logCapBytes", s.logCapBytes, error, [](int64_t v) { return v >= 1024; });
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  Read(object, "uploadUrl", s.uploadUrl, error,
       [](const std::string& url) { return url.empty() || url.rfind("https://", 0) == 0; });
  Read(object, "caBundle", s.caBundle, error);
  Read(object, "uploadIntervalSec", s.uploadIntervalSec, error, positive);
  Read(object, "batchSize", s.batchSize, error, [](int v) { return v >= 1 && v <= 100; });
  Read(object, "requestTimeoutSec", s.requestTimeoutSec, error, positive);
  Read(object, "retryFirstSec", s.retryFirstSec, error, positive);
  Read(object, "retryMaxSec", s.retryMaxSec, error, positive);
  return s;
}

AnalyticsSettings AnalyticsSettings::Load() {
  AnalyticsSettings s;
  // Each call starts from the result of the one before. If the resource sets batchSize to 50 and
  // the file says 500, the file's value is out of range, a warning is logged and 50 stays.
  auto layer = [&s](const std::string& text, const std::string& where) {
    std::string error;
    s = FromJson(text, s, &error);
    if (!error.empty()) engine::Log::Warning("[Analytics] " + where + ": " + error);
  };
  if (auto text = engine::Resources::Default().LoadText(kResourceName)) layer(*text, kResourceName);
  engine::ReadResult file = Core::Folder().Read(kFileName);
  // A file that cannot be read, as when there is none, is passed over without a warning.
  if (file.ok) layer(file.content, kFileName);
  return s;
}
