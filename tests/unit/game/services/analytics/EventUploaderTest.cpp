/*
 * Runs the uploader against a local TLS collector and checks that logged events arrive in order,
 * in batches that keep their id when sent again. Events go into the log, an upload starts when the
 * game goes to the background or the interval passes, and the sent position moves forward once the
 * collector accepts a batch. Time moves only when a test pumps frames, so each test queues events,
 * triggers an upload and pumps until a counter changes. The last two tests check how the log and
 * the upload state recover from damaged files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/EventUploader.h"
#include "tests/unit/game/services/analytics/AnalyticsTestSupport.h"
#include "tests/unit/game/services/analytics/TlsCollector.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace {

using nlohmann::ordered_json;

class UploaderTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    // Kept in a folder of its own, apart from the data folder the service writes to.
    certs = std::make_unique<engine::testing::TempFolder>();
    if (!TlsCollector::MakeCertificate(certs->Path()))
      GTEST_SKIP() << "the openssl program is not available";
  }

  void TearDown() override {
    AnalyticsService::Get().Shutdown();  // no request may outlive its collector
    collector.reset();
    AnalyticsTest::TearDown();
  }

  // The handler gets the request and its index from 0 and picks the answer. It must be set up
  // before Settings(), which reads the collector's address and certificate.
  void Collect(TlsCollector::Handler handler = {}) {
    collector = std::make_unique<TlsCollector>(certs->Path(), std::move(handler));
  }

  AnalyticsSettings Settings() const {
    AnalyticsSettings s;
    s.uploadUrl = collector->Url();
    s.caBundle = collector->CaFile();
    s.uploadIntervalSec = 1e9;  // uploads only when asked, unless a test says otherwise
    // Tiny waits, so a retry comes due within a few pumped frames.
    s.retryFirstSec = 0.05;
    s.retryMaxSec = 0.2;
    return s;
  }

  // Looked up on each call, because a shutdown and a new start may leave a different uploader. It
  // needs a configured service.
  EventUploader& Uploader() { return *AnalyticsService::Get().Uploader(); }

  // Frames of a tenth of a second each until the condition holds (bounded).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      AnalyticsService::Get().Update(0.1f);
      Uploader().Requests().Wait(10);
    }
    // One last look, since the final frame may have made the condition true.
    return done();
  }

  void SendEvents(int first, int count) {
    for (int id = first; id < first + count; ++id) analytics.SendPlanetUnlockEvent(id);
  }

  // The events of every batch, in the order they arrived.
  static ordered_json Body(const std::string& text) { return ordered_json::parse(text); }
  // The from argument skips earlier requests, such as one that failed and would otherwise count
  // its events twice.
  static ordered_json Events(const std::vector<std::string>& bodies, size_t from = 0) {
    ordered_json events = ordered_json::array();
    for (size_t i = from; i < bodies.size(); ++i) {
      ordered_json body = Body(bodies[i]);
      for (auto& event : body["events"]) events.push_back(event);
    }
    return events;
  }

  // A few frames in which nothing is expected to happen.
  void Pump() {
    // Three seconds of game time in all: well past the longest retry wait of 0.2, yet far below
    // the default interval.
    for (int i = 0; i < 30; ++i) {
      AnalyticsService::Get().Update(0.1f);
      Uploader().Requests().Wait(5);
    }
  }

  std::vector<ordered_json> UploadableLines() {
    std::vector<ordered_json> out;
    for (auto& line : Lines())
      if (line["kind"] != "local") out.push_back(line);
    return out;
  }

  // Declared before the collector, so it is destroyed after it and the certificate files outlast
  // their user.
  std::unique_ptr<engine::testing::TempFolder> certs;
  std::unique_ptr<TlsCollector> collector;
};

TEST_F(UploaderTest, ThreeEventsGoInOnePostExactlyAsLogged) {
  Collect();
  Start(Settings());
  SendEvents(1, 3);
  analytics.SendTutorialEvent(1);  // the game's own note: never uploaded
  // Going to the background asks for an upload at once; the interval in Settings() would never
  // come due here.
  AnalyticsService::Get().OnBackground();
  ASSERT_TRUE(PumpUntil([&] { return Uploader().Delivered() == 1; }));

  auto bodies = collector->Bodies();
  ASSERT_EQ(bodies.size(), 1u);
  ordered_json body = Body(bodies[0]);
  auto logged = UploadableLines();
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(body["events"], ordered_json(logged));
  EXPECT_EQ(body["user_id"], "player-1");
  std::string id = body["batch_id"];
  EXPECT_FALSE(id.empty());
  std::string head = collector->Heads()[0];
  // Searching backwards from position 0 can match only at the start, so this is a "begins with"
  // test.
  EXPECT_EQ(head.rfind("POST /events ", 0), 0u) << head;
  EXPECT_NE(head.find("X-Batch-Id: " + id), std::string::npos) << head;
  // Three events were uploaded, but the position is 4: it also passes the local line, which needs
  // no sending.
  EXPECT_EQ(Uploader().SentPosition(), 4);
  // Makes sure the state file is on disk before it is read directly.
  AnalyticsService::Get().Flush();
  std::ifstream state(folder.Path() / EventUploader::kStateFileName);
  EXPECT_EQ(ordered_json::parse(state)["sent"], 4);
}

TEST_F(UploaderTest, AServerErrorIsRetriedLaterWithTheSameBatchAndNothingLost) {
  Collect(
      [](const std::string&, int index) { return TlsCollector::Answer{index == 0 ? 500 : 200}; });
  Start(Settings());
  SendEvents(1, 3);
  AnalyticsService::Get().OnBackground();
  ASSERT_TRUE(PumpUntil([&] { return Uploader().Failures() == 1; }));
  // A failed batch does not move the position, so its events remain due.
  EXPECT_EQ(Uploader().SentPosition(), 0);
  SendEvents(4, 1);  // arrives while the batch waits for its retry
  ASSERT_TRUE(PumpUntil([&] { return Uploader().SentPosition() == 4; }));

  auto bodies = collector->Bodies();
  // The refused request, its retry, and a batch for event 4, which does not join the waiting one.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[1], bodies[0]);  // the same lines under the same id
  // Starts at the second request: from there on, each event appears exactly once.
  EXPECT_EQ(Events(bodies, 1), ordered_json(UploadableLines()));
  EXPECT_NE(Body(bodies[2])["batch_id"], Body(bodies[0])["batch_id"]);
}

TEST_F(UploaderTest, RetriesWaitLongerAfterEachFailureUpToTheLongest) {
  Collect([](const std::string&, int) { return TlsCollector::Answer{503}; });
  Start(Settings());
  SendEvents(1, 2);
  AnalyticsService::Get().OnBackground();
  std::vector<double> waits;
  for (int failures = 1; failures <= 4; ++failures) {
    ASSERT_TRUE(PumpUntil([&] { return Uploader().Failures() == failures; }));
    waits.push_back(Uploader().RetryWaitSeconds());
  }
  // The wait doubles from 0.05 to 0.1 and 0.2; the next step would be 0.4 and is held at the limit
  // of 0.2.
  EXPECT_EQ(waits, (std::vector<double>{0.05, 0.1, 0.2, 0.2}));
  EXPECT_EQ(Uploader().SentPosition(), 0);
  auto bodies = collector->Bodies();
  for (const auto& body : bodies) EXPECT_EQ(body, bodies[0]);
}

TEST_F(UploaderTest, AKillBetweenSendAndAnswerResendsOnlyThatBatchUnderItsId) {
  Collect([](const std::string&, int index) {
    TlsCollector::Answer answer;
    // The first request is received but not answered, which leaves the game unable to know whether
    // it was taken.
    answer.hold = index == 0;
    return answer;
  });
  Start(Settings());
  SendEvents(1, 3);
  AnalyticsService::Get().OnBackground();
  // Waits for the request to arrive, not for a delivery, as no answer will come.
  ASSERT_TRUE(PumpUntil([&] { return collector->Requests() == 1; }));
  // The game dies with the request unanswered.
  AnalyticsService::Get().Shutdown();

  OpenStorage();
  Start(Settings());
  EXPECT_EQ(AnalyticsService::Get().Session(), 2);
  SendEvents(4, 2);
  AnalyticsService::Get().OnBackground();
  ASSERT_TRUE(PumpUntil([&] { return Uploader().SentPosition() == 5; }));

  auto bodies = collector->Bodies();
  ASSERT_EQ(bodies.size(), 3u);
  // The restarted game repeats the unanswered batch word for word, even though new events are
  // waiting. The same id lets a collector recognise it.
  EXPECT_EQ(bodies[1], bodies[0]);
  // What a collector keeps when it drops a batch id it has already taken: every event once.
  std::set<std::string> ids;
  ordered_json kept = ordered_json::array();
  for (const auto& text : bodies) {
    ordered_json body = Body(text);
    // Inserting an id that is already in the set reports false, so the repeated batch is skipped.
    if (!ids.insert(body["batch_id"].get<std::string>()).second) continue;
    for (auto& event : body["events"]) kept.push_back(event);
  }
  EXPECT_EQ(kept, ordered_json(UploadableLines()));
  EXPECT_EQ(kept.size(), 5u);
}

TEST_F(UploaderTest, TheCapDropsTheOldestLinesAndUploadsStartAtTheOldestKept) {
  Collect();
  AnalyticsSettings settings = Settings();
  // Each line takes over 100 bytes, so sixty of them cannot fit and the oldest must go.
  settings.logCapBytes = 2000;
  Start(settings);
  SendEvents(1, 60);
  auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(lines.front()["seq"].get<int64_t>(), 1);
  EXPECT_EQ(lines.back()["seq"], 60);
  EXPECT_EQ(lines.back()["params"]["planet_id"], 60);
  // Lines are dropped from the front only, so the kept numbers have no gaps.
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i]["seq"].get<int64_t>(), lines[i - 1]["seq"].get<int64_t>() + 1);
  EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(folder.Path() / settings.logFileName)),
            settings.logCapBytes);
  EXPECT_GT(AnalyticsService::Get().Log()->Dropped(), 0);

  AnalyticsService::Get().OnBackground();
  // The position reaches 60 although the dropped lines were never sent; uploading starts at the
  // oldest line still there.
  ASSERT_TRUE(PumpUntil([&] { return Uploader().SentPosition() == 60; }));
  EXPECT_EQ(Events(collector->Bodies()), ordered_json(Lines()));
}

TEST_F(UploaderTest, NothingIsSentBeforeTheServiceStartsOrWhileStorageIsDenied) {
  Collect();
  AnalyticsService& service = AnalyticsService::Get();
  service.Configure(Settings());
  service.ReportAttribution("ad_watched", {});  // recorded, but the service has not started
  service.OnBackground();
  Pump();
  EXPECT_EQ(collector->Requests(), 0);

  service.Activate();
  // Activated now, but storage is denied, so asking again must still send nothing.
  CloudAnalyticsClient::Get().SetConsent(false, true, true, true);
  service.OnBackground();
  Pump();
  EXPECT_EQ(collector->Requests(), 0);

  // Storage consent alone is enough to upload; the other three are refused here.
  CloudAnalyticsClient::Get().SetConsent(true, false, false, false);
  service.OnBackground();
  ASSERT_TRUE(PumpUntil([&] { return Uploader().Delivered() == 1; }));
  // The event reported before activation was kept through both blocked phases and goes out first.
  EXPECT_EQ(Body(collector->Bodies()[0])["events"][0]["name"], "ad_watched");
}

TEST_F(UploaderTest, AnUploadStartsOnceTheIntervalHasPassed) {
  Collect();
  AnalyticsSettings settings = Settings();
  settings.uploadIntervalSec = 30;
  Start(settings);
  SendEvents(1, 1);
  AnalyticsService::Get().Update(10);
  AnalyticsService::Get().Update(10);
  EXPECT_FALSE(Uploader().InFlight());
  // The first two steps add up to 20 seconds, under the interval of 30; this one brings the total
  // to 30.5.
  AnalyticsService::Get().Update(10.5f);
  EXPECT_TRUE(Uploader().InFlight());
  ASSERT_TRUE(PumpUntil([&] { return Uploader().Delivered() == 1; }));
}

TEST_F(UploaderTest, AnAddressThatIsNotHttpsIsRefused) {
  // Starts listening before the service does, so a warning given at startup is counted too.
  engine::testing::LogCapture log;
  Collect();
  AnalyticsSettings settings = Settings();
  settings.uploadUrl = "http://127.0.0.1:9/events";
  Start(settings);
  SendEvents(1, 1);
  AnalyticsService::Get().OnBackground();
  EXPECT_FALSE(Uploader().InFlight());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not https"), 1);
}

// The log on its own: what a crash leaves behind is cleaned when it opens.
TEST_F(AnalyticsTest, ALineCutShortAndLinesThatAreNotEventsAreDroppedOnOpen) {
  {
    // Two good lines, one that is not JSON, one whose number is a string, one numbered lower than
    // the line before it, and a last one cut off without a line end.
    std::ofstream out(folder.Path() / "events.jsonl");
    out << R"({"seq":1,"name":"a"})"
        << "\n"
        << "not json\n"
        << R"({"seq":"2"})"
        << "\n"
        << R"({"seq":3,"name":"c"})"
        << "\n"
        << R"({"seq":2,"name":"older"})"
        << "\n"
        << R"({"seq":4,"na)";
  }
  {
    EventLog log(folder.Path(), "events.jsonl", 1 << 20);
    ASSERT_EQ(log.Lines().size(), 2u);
    // The highest kept number is 3, so 4 is free again: the cut-off line never counted.
    EXPECT_EQ(log.NextSeq(), 4);
    log.Append(4, R"({"seq":4,"name":"d"})");
    log.Flush();
  }
  std::ifstream in(folder.Path() / "events.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file itself is cleaned, not just the copy in memory, and the new line does not run on from
  // the broken one.
  EXPECT_EQ(all,
            "{\"seq\":1,\"name\":\"a\"}\n{\"seq\":3,\"name\":\"c\"}\n{\"seq\":4,\"name\":\"d\"}\n");
}

TEST_F(AnalyticsTest, ABrokenUploadStateStartsFromTheLogAndALostLogKeepsNumbersGoingUp) {
  {
    std::ofstream out(folder.Path() / EventUploader::kStateFileName);
    // No log exists, but the state remembers 41 events sent. Numbering continues at 42, so a
    // collector never sees an old number used for a new event.
    out << R"({"sent":41,"install":"abc"})";
  }
  Start();
  analytics.SendWelcomeBackShow();
  EXPECT_EQ(Lines().back()["seq"], 42);
  // Stopped first, so nothing the service saves can replace the broken text written next.
  AnalyticsService::Get().Shutdown();
  {
    std::ofstream out(folder.Path() / EventUploader::kStateFileName);
    out << "{broken";
  }
  OpenStorage();
  Start();
  analytics.SendWelcomeBackShow();
  // The state is unreadable now, so the number comes from the log, whose last line is 42.
  EXPECT_EQ(Lines().back()["seq"], 43);
}

}  // namespace
