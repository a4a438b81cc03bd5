#include "game/services/analytics/AnalyticsScriptCommands.h"

#include <chrono>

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
  if (service.Settings().uploadUrl.empty()) return "no collector is configured";
  int64_t last = log->Lines().empty() ? 0 : log->Lines().back().seq;
  if (uploader->SentPosition() >= last) return std::nullopt;
  return "the collector has taken the log up to " + std::to_string(uploader->SentPosition()) +
         " of " + std::to_string(last) + " (" + std::to_string(uploader->Failures()) +
         " failed uploads)";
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
        service.OnBackground();
        while (Undelivered() && std::chrono::steady_clock::now() < until) {
          service.Update(0.05f);
          service.Uploader()->Requests().Wait(20);
        }
        return Undelivered();
      });
  ScriptDriver::RegisterCheck("analytics-delivered",
                              [](const ScriptDriver::Args&) { return Undelivered(); });
  ScriptDriver::RegisterCheck("analytics-logged",
                              [](const ScriptDriver::Args& a) -> std::optional<std::string> {
                                int expected = 0;
                                try {
                                  if (a.size() != 2) throw std::invalid_argument("count");
                                  expected = std::stoi(a[1]);
                                } catch (const std::exception&) {
                                  return "analytics-logged NAME COUNT";
                                }
                                EventLog* log = AnalyticsService::Get().Log();
                                if (log == nullptr) return "the analytics service has not started";
                                int count = 0;
                                for (const EventLog::Line& line : log->Lines()) {
                                  auto json = nlohmann::json::parse(line.text, nullptr, false);
                                  if (json.is_object() && json.value("name", std::string()) == a[0])
                                    ++count;
                                }
                                if (count == expected) return std::nullopt;
                                return "the event log holds " + std::to_string(count) + " \"" +
                                       a[0] + "\", expected " + std::to_string(expected);
                              });
}
