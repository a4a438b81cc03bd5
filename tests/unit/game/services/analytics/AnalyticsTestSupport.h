#pragma once
// A fresh data folder and preferences for one analytics test, the analytics service stopped
// before and after, every consent signal granted, a fixed clock and a device that reports a
// network. Lines() reads the event log back from the disk.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "game/core/Core.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "tests/unit/engine/io/TempFolder.h"

class AnalyticsTest : public ::testing::Test {
 protected:
  // 2025-01-01 00:00:00 UTC.
  static constexpr int64_t kStart = 638'712'864'000'000'000;

  void SetUp() override {
    engine::DeviceClock::Freeze(kStart);
    engine::Scheduler::Clear();
    engine::Log::SetPrintEnabled(false);
    OpenStorage();
    AnalyticsService::Get().Shutdown();
    CloudAnalyticsClient::Get().Reset();
    AnalyticsManager::GroupName = {};
    AnalyticsManager::Connection = [] { return true; };
  }

  void TearDown() override {
    AnalyticsService::Get().Shutdown();
    CloudAnalyticsClient::Get().Reset();
    AnalyticsManager::GroupName = {};
    AnalyticsManager::Connection = {};
    engine::Scheduler::Clear();
    Core::SetStorage(nullptr, nullptr);
    prefs.reset();
    data.reset();
    engine::DeviceClock::Freeze(0);
    engine::Log::SetPrintEnabled(true);
  }

  // A new data folder object and preferences over the same files: what a relaunch sees.
  void OpenStorage() {
    Core::SetStorage(nullptr, nullptr);
    prefs.reset();
    data = std::make_unique<engine::DataFolder>(folder.Path());
    prefs = std::make_unique<engine::Preferences>(*data);
    Core::SetStorage(data.get(), prefs.get());
  }

  // The service configured on the temporary folder and activated.
  void Start(AnalyticsSettings settings = {}) {
    AnalyticsService& service = AnalyticsService::Get();
    service.Configure(settings);
    service.SetUserProfileId("player-1");
    service.Activate();
  }

  std::vector<nlohmann::ordered_json> Lines(const std::string& file = "analytics_events.jsonl") {
    AnalyticsService::Get().Flush();
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(folder.Path() / file);
    std::string text;
    while (std::getline(in, text)) lines.push_back(nlohmann::ordered_json::parse(text));
    return lines;
  }

  engine::testing::TempFolder folder;
  std::unique_ptr<engine::DataFolder> data;
  std::unique_ptr<engine::Preferences> prefs;
  AnalyticsManager analytics;
};
