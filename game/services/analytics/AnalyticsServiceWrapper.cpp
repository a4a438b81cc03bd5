/*
 * Assembles the analytics settings, starts the service with them and then passes the component's
 * frame, pause, resume and quit calls on to the one AnalyticsService. Its only data is the static
 * overrides, which must be filled before CurrentSettings is called to have an effect.
 */
#include "game/services/analytics/AnalyticsServiceWrapper.h"

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "game/services/analytics/AnalyticsService.h"

AnalyticsSettings AnalyticsServiceWrapper::CurrentSettings() {
  AnalyticsSettings settings = AnalyticsSettings::Load();
  if (!overrides.uploadUrl.empty()) settings.uploadUrl = overrides.uploadUrl;
  if (!overrides.caBundle.empty()) settings.caBundle = overrides.caBundle;
  return settings;
}

void AnalyticsServiceWrapper::Init(const std::string& userId) {
  AnalyticsService& service = AnalyticsService::Get();
  AnalyticsSettings settings = CurrentSettings();
  // Configure goes first because it creates the uploader when there is none, and the next two
  // calls pass the user id and the enabled state on to it.
  service.Configure(settings);
  service.SetUserProfileId(userId);
  service.Activate();
  engine::Log::Info(std::string("[Analytics] activated; ") +
                    (settings.uploadUrl.empty() ? "no collector, events stay in the local log"
                                                : "events are uploaded to the collector"));
}

void AnalyticsServiceWrapper::Update() {
  AnalyticsService::Get().Update(engine::Time::UnscaledDeltaTime());
}

void AnalyticsServiceWrapper::OnPause() {
  AnalyticsService::Get().OnBackground();
}

void AnalyticsServiceWrapper::OnResume() {
  AnalyticsService::Get().OnForeground();
}

void AnalyticsServiceWrapper::OnQuit() {
  AnalyticsService::Get().Flush();
}
