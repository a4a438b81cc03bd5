#pragma once
// A fresh data folder and preference store for one consent test, a frozen device clock in a
// fixed zone, a virtual frame loop (a sixtieth of a second per frame, the consent services'
// HTTPS client moved along), a device with a network, and an HTTPS server on loopback whose
// answers the test picks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/RegionCode.h"
#include "tests/unit/game/services/analytics/TlsCollector.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

class ConsentTest : public ::testing::Test {
 protected:
  // 2025-01-01 12:00:00 UTC.
  static constexpr int64_t kStart = 638'712'864'000'000'000 + 12 * 3600 * 10'000'000LL;
  static constexpr int64_t kDay = 86400 * 10'000'000LL;

  void SetUp() override {
    engine::DeviceClock::Freeze(kStart);
    engine::DeviceClock::SetFixedZoneOffset(0);
    engine::Time::Reset();
    engine::Scheduler::Clear();
    data = std::make_unique<engine::DataFolder>(folder.Path());
    prefs = std::make_unique<engine::Preferences>(*data);
    ConsentEnvironment& env = ConsentEnvironment::Get();
    env.Reset();
    env.SetPrefs(prefs.get());
    env.SetReachability([this] { return network; });
    CloudAnalyticsClient::Get().Reset();
    AnalyticsConsentManager::Reset();
    RegionCode::SetUrl({});
  }

  void TearDown() override {
    ConsentEnvironment::Get().Reset();
    server.reset();
    AnalyticsConsentManager::Reset();
    CloudAnalyticsClient::Get().Reset();
    RegionCode::SetUrl({});
    engine::Scheduler::Clear();
    engine::Time::Reset();
    engine::DeviceClock::ClearFixedZoneOffset();
    engine::DeviceClock::Freeze(0);
  }

  // Starts the loopback HTTPS server; false (test skipped by the caller) without openssl.
  bool Serve(TlsCollector::Handler handler) {
    if (!TlsCollector::MakeCertificate(certs.Path())) return false;
    server = std::make_unique<TlsCollector>(certs.Path(), std::move(handler));
    ConsentEnvironment::Get().SetCaBundle(server->CaFile());
    return true;
  }
  static TlsCollector::Handler Answer(std::string body, int status = 200) {
    return [body, status](const std::string&, int) {
      TlsCollector::Answer a;
      a.status = status;
      a.body = body;
      return a;
    };
  }
  std::string Url() const { return server->Url(); }

  void Frame(double seconds = 1.0 / 60) {
    engine::Time::Advance(seconds);
    engine::Scheduler::RunDue();
    if (ConsentEnvironment::Get().Http().Pending()) ConsentEnvironment::Get().Http().Wait(2);
  }
  template <class T>
  bool RunUntilReady(const engine::Future<T>& future, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !future.IsReady(); ++i) Frame();
    return future.IsReady();
  }
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
  }

  engine::testing::TempFolder folder, certs;
  std::unique_ptr<engine::DataFolder> data;
  std::unique_ptr<engine::Preferences> prefs;
  std::unique_ptr<TlsCollector> server;
  bool network = true;
  engine::testing::LogCapture log;
};
