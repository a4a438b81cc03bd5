/*
 * Registers one script command and two checks, each of which answers with nothing on success and
 * with a readable reason on failure. The wait command and the delivered check share Undelivered,
 * which compares the sequence number of the log's last line with the position the uploader has
 * reached. The logged check leaves the uploader alone: it parses the log's lines again and counts
 * those that match. All three go through the one AnalyticsService and report that it has not
 * started until Configure has created the log and the uploader.
 */
#include "game/services/analytics/AnalyticsScriptCommands.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptDriver.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/EventUploader.h"

namespace {

using engine::ScriptDriver;

// The reason the log is not yet all delivered, or nothing.
std::optional<std::string> Undelivered() {
  AnalyticsService& service = AnalyticsService::Get();
  EventLog* log = service.Log();
  EventUploader* uploader = service.Uploader();
  if (log == nullptr || uploader == nullptr) return "the analytics service has not started";
  // This comes before the positions are compared, so without a collector even an empty log is
  // answered with a reason.
  if (service.Settings().uploadUrl.empty()) return "no collector is configured";
  // An empty log gives 0 as the target. With a last line of 12 and a sent position of 9, the
  // answer says that the log was taken up to 9 of 12.
  int64_t last = log->Lines().empty() ? 0 : log->Lines().back().seq;
  if (uploader->SentPosition() >= last) return std::nullopt;
  return "the collector has taken the log up to " + std::to_string(uploader->SentPosition()) +
         " of " + std::to_string(last) + " (" + std::to_string(uploader->Failures()) +
         " failed uploads)";
}

// A parameter of a logged event as text ("" when it has none); numbers as they are written.
std::string ParamText(const nlohmann::json& event, const std::string& key) {
  auto params = event.find("params");
  if (params == event.end() || !params->is_object()) return "";
  auto value = params->find(key);
  if (value == params->end()) return "";
  // A string is compared without its JSON quotes; other values use their JSON spelling, such as
  // 2000, true or null. Since a missing key gives "", KEY= matches an absent parameter as well as
  // an empty text.
  return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace

void RegisterAnalyticsScriptCommands() {
  ScriptDriver::RegisterCommand(
      "analytics-upload-wait", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        double limit = 20;
        if (!a.empty()) {
          try {
            limit = std::stod(a[0]);
          } catch (const std::exception&) {
            return "analytics-upload-wait [SECONDS]";
          }
        }
        AnalyticsService& service = AnalyticsService::Get();
        if (service.Uploader() == nullptr) return "the analytics service has not started";
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        // Borrowed for its effect: it flushes the log and asks for an upload at once, without
        // waiting for the upload interval.
        service.OnBackground();
        // No frames run during the command, so this loop has to drive the uploader itself, with
        // 0.05 s of timer time per round. The limit is tested between rounds and on the steady
        // clock, which a change of the device's time does not move.
        while (Undelivered() && std::chrono::steady_clock::now() < until) {
          service.Update(0.05f);
          service.Uploader()->Requests().Wait(20);
        }
        // Asked once more, so a delivery completed in the last round counts even when the time has
        // run out.
        return Undelivered();
      });
  ScriptDriver::RegisterCheck("analytics-delivered",
                              [](const ScriptDriver::Args&) { return Undelivered(); });
  // analytics-logged NAME COUNT [KEY=VALUE ...]: the event log holds COUNT events of that name
  // whose parameters have those values (tutorial_step 1 step=2000).
  ScriptDriver::RegisterCheck(
      "analytics-logged", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        const char* usage = "analytics-logged NAME COUNT [KEY=VALUE ...]";
        int expected = 0;
        try {
          // Joins the path of a count that is not a number, so both mistakes get the usage text.
          if (a.size() < 2) throw std::invalid_argument("count");
          expected = std::stoi(a[1]);
        } catch (const std::exception&) {
          return usage;
        }
        std::vector<std::pair<std::string, std::string>> wanted;
        for (size_t i = 2; i < a.size(); ++i) {
          // Only the first '=' splits, so a value may contain more of them: a=b=c is the key a
          // with the value b=c.
          size_t eq = a[i].find('=');
          if (eq == std::string::npos) return usage;
          wanted.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
        }
        EventLog* log = AnalyticsService::Get().Log();
        if (log == nullptr) return "the analytics service has not started";
        int count = 0;
        for (const EventLog::Line& line : log->Lines()) {
          // With exceptions turned off, a line that does not parse becomes a discarded value,
          // which is no object and is skipped below.
          auto json = nlohmann::json::parse(line.text, nullptr, false);
          if (!json.is_object() || json.value("name", std::string()) != a[0]) continue;
          // With no KEY=VALUE arguments this holds for every line of that name. The count must
          // match exactly, so a COUNT of 0 asserts that no such event was logged.
          if (std::all_of(wanted.begin(), wanted.end(),
                          [&](const auto& kv) { return ParamText(json, kv.first) == kv.second; }))
            ++count;
        }
        if (count == expected) return std::nullopt;
        std::string what = a[0];
        for (const auto& [key, value] : wanted) what += " " + key + "=" + value;
        return "the event log holds " + std::to_string(count) + " \"" + what + "\", expected " +
               std::to_string(expected);
      });
}
