// The installation's identifier: retries, time-outs, cancellation, validity and fallback, on the
// virtual clock (every wait is game-loop time, nothing sleeps).
#include "game/core/ApplicationIdentity.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/io/DataFolder.h"
#include "engine/io/FaultInjectingFileOps.h"
#include "game/core/DesktopIdentity.h"
#include "game/core/InstallationIdProvider.h"
#include "game/core/RegularIdentity.h"
#include "tests/unit/game/core/CoreTestSupport.h"
#include "tests/unit/engine/io/TempFolder.h"

using core_test::LinesStartingWith;
using core_test::VirtualLoop;
using Result = ApplicationIdentity::Result;

namespace {

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";
constexpr const char* kGoodId = "3f2b8c1e-9a4d-4f6b-8e2a-1c5d7e9f0a3b";

// A provider with a scripted behaviour; counts how often it was asked.
class ScriptedProvider : public AppIdProvider {
 public:
  // Answer and Error call back before GetAppId returns, Throw leaves it by an exception, and
  // Silent leaves the request open until a test answers through last or the request ends by
  // itself.
  enum class Mode { Answer, Error, Silent, Throw };
  ScriptedProvider(Mode mode, std::string text) : mode_(mode), text_(std::move(text)) {}

  void GetAppId(engine::DataFolder&, std::shared_ptr<AppIdProviderCallback> callback) override {
    // Counted before anything else, so attempts that throw are included.
    ++calls;
    // Overwritten by each request, so it is the newest request's callback. Holding it keeps the
    // callback alive for a test that answers later.
    last = callback;
    switch (mode_) {
      case Mode::Answer:
        callback->onSuccess(text_);
        break;
      case Mode::Error:
        callback->onError(text_);
        break;
      case Mode::Silent:
        break;
      case Mode::Throw:
        throw std::runtime_error(text_);
    }
  }
  int calls = 0;
  std::shared_ptr<AppIdProviderCallback> last;

 private:
  Mode mode_;
  std::string text_;
};

class ApplicationIdentityTest : public ::testing::Test {
 protected:
  // Identity and Default are static and outlive the test, so both are saved before Default is
  // replaced. The replacement reads a machine id file written here, which keeps the fallback
  // independent of the computer running the tests.
  void SetUp() override {
    folder = std::make_unique<engine::DataFolder>(tmp.Path() / "data");
    machineId = tmp.Path() / "machine-id";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(machineId) << "0123456789abcdef0123456789abcdef\n";
    savedIdentity = ApplicationIdentity::Identity;
    savedDefault = ApplicationIdentity::Default;
    ApplicationIdentity::Default =
        std::make_shared<RegularIdentity>(std::vector<std::filesystem::path>{machineId});
  }
  void TearDown() override {
    ApplicationIdentity::Identity = savedIdentity;
    ApplicationIdentity::Default = savedDefault;
    // Subscribers may capture a test's locals by reference, as the first test does; left in place,
    // they would be called after those are gone.
    ApplicationIdentity::Completed.Clear();
  }

  // Installs a platform identity whose factory makes a new DesktopIdentity on each call, all
  // around the same provider, so its counter covers every attempt. The factory holds the folder as
  // a raw pointer, which stays valid because TearDown restores the old identity before the
  // fixture's folder is destroyed.
  std::shared_ptr<ScriptedProvider> UseProvider(ScriptedProvider::Mode mode, std::string text) {
    auto provider = std::make_shared<ScriptedProvider>(mode, std::move(text));
    engine::DataFolder* f = folder.get();
    ApplicationIdentity::Identity = std::make_shared<PlatformIdentity>(
        [f, provider] { return std::make_shared<DesktopIdentity>(f, provider); });
    return provider;
  }
  // Works out the expected fallback value from the same machine id file that SetUp gave to
  // Default.
  std::string DeviceId() const {
    return RegularIdentity({machineId}).DeviceUniqueIdentifier().Result;
  }
  std::vector<std::string> IdentityLines() const {
    return LinesStartingWith(log, ApplicationIdentity::kLogPrefix);
  }
  // The log lines of the request without the version line and the timing line's value.
  std::vector<std::string> RequestLines() const {
    std::vector<std::string> out;
    for (auto& line : IdentityLines()) {
      if (line.find("version ") != std::string::npos) continue;
      auto at = line.find("Time to retrieve identity: ");
      // "Time to retrieve identity: " is 27 characters long, so the cut falls right after its
      // trailing space and only the changing duration gives way to "...".
      out.push_back(at == std::string::npos ? line : line.substr(0, at + 27) + "...");
    }
    return out;
  }
  // Turns the virtual loop until the task is done, then takes its result. The task is taken by
  // value, so a test that started one earlier has to move it in.
  Result Run(engine::Task<Result> task) {
    EXPECT_TRUE(loop.RunUntilReady(task.GetFuture()));
    return task.GetFuture().Get();
  }

  VirtualLoop loop;
  engine::testing::LogCapture log;
  // Declared before folder, so it is destroyed after it: the DataFolder is gone by the time its
  // directory is cleaned up.
  engine::testing::TempFolder tmp;
  std::unique_ptr<engine::DataFolder> folder;
  std::filesystem::path machineId;
  std::shared_ptr<PlatformIdentity> savedIdentity;
  std::shared_ptr<IApplicationIdentity> savedDefault;
};

const std::string P = ApplicationIdentity::kLogPrefix;

TEST_F(ApplicationIdentityTest, AValidAnswerIsTakenAtTheFirstAttempt) {
  auto provider = UseProvider(ScriptedProvider::Mode::Answer, kGoodId);
  std::vector<Result> completed;
  ApplicationIdentity::Completed.Subscribe([&](const Result& r) { completed.push_back(r); });

  Result r = Run(ApplicationIdentity::RequestAsync());

  EXPECT_EQ(r, Result::Succeeded(kGoodId));
  EXPECT_EQ(provider->calls, 1);
  // The timing line alone: a success at the first attempt logs no attempt line and no fallback
  // line.
  EXPECT_EQ(RequestLines(), (std::vector<std::string>{P + "Time to retrieve identity: ..."}));
  // The size must be right before completed[0] may be read; it also shows that the event fired
  // once for the request.
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], r);
}

TEST_F(ApplicationIdentityTest, AllZeroAnswersThreeTimesFallBackToTheDeviceIdentifier) {
  auto provider = UseProvider(ScriptedProvider::Mode::Answer, kZeroId);

  Result r = Run(ApplicationIdentity::RequestAsync());

  // The fallback's identifier still counts as success; that the provider failed can be seen only
  // in the log.
  EXPECT_EQ(r, Result::Succeeded(DeviceId()));
  EXPECT_EQ(provider->calls, 3);
  // Starts with the closing bracket so that the attempt number can be put in front: "(2" + invalid
  // gives "(2) Invalid identity [...] received".
  std::string invalid = std::string(") Invalid identity [") + kZeroId + "] received";
  EXPECT_EQ(RequestLines(), (std::vector<std::string>{
                                P + "(1" + invalid, P + "(2" + invalid, P + "(3" + invalid,
                                P + "Failed to request application identity after 3 attempts. "
                                    "[RegularIdentity] was requested as fallback",
                                P + "Time to retrieve identity: ..."}));
}

TEST_F(ApplicationIdentityTest, AProviderThatNeverAnswersCostsThreeTimeOutsAndPauses) {
  auto provider = UseProvider(ScriptedProvider::Mode::Silent, "");
  const double start = engine::Time::UnscaledTimeSinceStart();

  Result r = Run(ApplicationIdentity::RequestAsync());

  // Three attempts of 500 ms, each followed by 100 ms. On top come the frames in which the
  // main loop hands each finished wait on to the code awaiting it (about four per attempt).
  double elapsed = engine::Time::UnscaledTimeSinceStart() - start;
  // 3 × (0.5 + 0.1) s = 1.8 s is the least it can take, so the pause also follows the last
  // attempt. Sixteen frames of 1/60 s put the upper limit at about 2.07 s.
  EXPECT_GE(elapsed, 1.8);
  EXPECT_LT(elapsed, 1.8 + 16.0 / 60);
  EXPECT_EQ(r, Result::Succeeded(DeviceId()));
  EXPECT_EQ(provider->calls, 3);
  auto lines = RequestLines();
  ASSERT_EQ(lines.size(), 5u);
  // A time-out is logged as TaskCanceledException, while a cancelled token is logged as
  // OperationCanceledException, as the cancellation test below shows.
  EXPECT_EQ(lines[0], P + "(1) TaskCanceledException");
  EXPECT_EQ(lines[1], P + "(2) TaskCanceledException");
  EXPECT_EQ(lines[2], P + "(3) TaskCanceledException");
  auto timing = IdentityLines().back();
  // Only the beginning is compared: the seconds digit is left open because the elapsed time may
  // fall on either side of two seconds.
  EXPECT_EQ(timing.rfind(P + "Time to retrieve identity: 00:00:0", 0), 0u) << timing;
}

struct FailureCase {
  const char* name;
  ScriptedProvider::Mode mode;
  const char* text;
  const char* logged;  // after "(n) "
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class ProviderFailure : public ApplicationIdentityTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProviderFailure, IsLoggedForEveryAttemptWithItsMessage) {
  const FailureCase& c = GetParam();
  auto provider = UseProvider(c.mode, c.text);

  Result r = Run(ApplicationIdentity::RequestAsync());

  EXPECT_EQ(r, Result::Succeeded(DeviceId()));
  EXPECT_EQ(provider->calls, 3);
  auto lines = RequestLines();
  // Three attempt lines, the fallback line and the timing line. ASSERT, because the loop indexes
  // the first three.
  ASSERT_EQ(lines.size(), 5u);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(lines[static_cast<size_t>(n - 1)], P + "(" + std::to_string(n) + ") " + c.logged);
}

// A blank error text is replaced by "Unknown error", and an exception's text gets a prefix that
// tells it from a reported error. "--0--" arrives as an answer but holds nothing except dashes and
// a zero, so it is logged as invalid and retried like the failures.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProviderFailure,
    ::testing::Values(
        FailureCase{"Error", ScriptedProvider::Mode::Error, "no provider class",
                    "no provider class"},
        FailureCase{"EmptyError", ScriptedProvider::Mode::Error, "", "Unknown error"},
        FailureCase{"BlankError", ScriptedProvider::Mode::Error, " \t ", "Unknown error"},
        FailureCase{"Throw", ScriptedProvider::Mode::Throw, "boom", "Unexpected exception: boom"},
        FailureCase{"Dashes", ScriptedProvider::Mode::Answer, "--0--",
                    "Invalid identity [--0--] received"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationIdentityTest, RetryAttemptsBelowOneStillMakeOneAttempt) {
  auto provider = UseProvider(ScriptedProvider::Mode::Error, "nope");

  // The arguments are the time-out, the token, the pause between attempts and the number of
  // attempts. The 0 is treated as 1, so the provider is still asked once before the fallback.
  Result r = Run(ApplicationIdentity::RequestAsync(ApplicationIdentity::Options(
      std::chrono::milliseconds(500), {}, std::chrono::milliseconds(100), 0)));

  EXPECT_TRUE(r.IsSuccess);
  EXPECT_EQ(provider->calls, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "after 1 attempts. [RegularIdentity]"), 1);
}

TEST_F(ApplicationIdentityTest, CancellingTheTokenFailsTheAttemptsAndFallsBack) {
  auto provider = UseProvider(ScriptedProvider::Mode::Silent, "");
  CancellationTokenSource source;
  auto task = ApplicationIdentity::RequestAsync(ApplicationIdentity::Options(
      std::chrono::milliseconds(500), source.Token(), std::chrono::milliseconds(100), 3));
  // Five frames, about 83 ms at sixty frames a second, put the first attempt well inside its 500
  // ms, so the cancellation meets a request that is waiting.
  for (int i = 0; i < 5; ++i) loop.Frame();
  // A cancelled token stays cancelled, so the second and third attempts fail on it too. The caller
  // still receives the fallback identifier and not a cancelled result.
  source.Cancel();

  Result r = Run(std::move(task));

  EXPECT_EQ(r, Result::Succeeded(DeviceId()));
  auto lines = RequestLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], P + "(1) OperationCanceledException");
  EXPECT_EQ(lines[1], P + "(2) OperationCanceledException");
  EXPECT_EQ(lines[2], P + "(3) OperationCanceledException");
}

TEST_F(ApplicationIdentityTest, AMachineWithoutAMachineIdStillGetsAnIdentifierFromTheFallback) {
  UseProvider(ScriptedProvider::Mode::Error, "nope");
  // Replaces the fallback from SetUp by one whose only machine id file does not exist; TearDown
  // puts back the one saved before both.
  ApplicationIdentity::Default =
      std::make_shared<RegularIdentity>(std::vector<std::filesystem::path>{tmp.Path() / "none"});

  Result r = Run(ApplicationIdentity::RequestAsync());

  EXPECT_TRUE(r.IsSuccess) << r.Message;
  // Same length as an identifier made from a machine id, so a caller cannot tell the two apart by
  // size.
  EXPECT_EQ(r.Result.size(), 64u);
  EXPECT_TRUE(ApplicationIdentity::IsValid(r.Result));
  // An identifier of the run alone: two machines without an id do not share one.
  RegularIdentity none({tmp.Path() / "none"});
  // Both calls go to the same object, so without a machine id each call yields a new value; code
  // that needs a steady one must keep the first.
  EXPECT_NE(none.DeviceUniqueIdentifier().Result, none.DeviceUniqueIdentifier().Result);
}

TEST_F(ApplicationIdentityTest, AnAnswerFromAnotherThreadCompletesTheRequest) {
  class ThreadProvider : public AppIdProvider {
   public:
    void GetAppId(engine::DataFolder&, std::shared_ptr<AppIdProviderCallback> cb) override {
      // The lambda holds its own share of the callback, so it stays alive until the thread has
      // answered, even if the request lets go of it first.
      worker = std::thread([cb] { cb->onSuccess(kGoodId); });
    }
    // Must be joined before the provider is destroyed, as destroying a joinable std::thread ends
    // the program.
    std::thread worker;
  };
  auto provider = std::make_shared<ThreadProvider>();
  engine::DataFolder* f = folder.get();
  ApplicationIdentity::Identity = std::make_shared<PlatformIdentity>(
      [f, provider] { return std::make_shared<DesktopIdentity>(f, provider); });

  auto task = ApplicationIdentity::RequestAsync();
  // Relies on RequestAsync having asked the provider before it returned; otherwise no thread would
  // have started and join would throw. Once joined, the answer has been given before the loop
  // turns.
  provider->worker.join();
  EXPECT_EQ(Run(std::move(task)), Result::Succeeded(kGoodId));
}

// --- DesktopIdentity and PlatformIdentity -------------------------------------------------

TEST_F(ApplicationIdentityTest, ASecondRequestWhileOneRunsFailsWithoutAskingTheProvider) {
  auto provider = std::make_shared<ScriptedProvider>(ScriptedProvider::Mode::Silent, "");
  DesktopIdentity identity(folder.get(), provider);
  auto first = identity.RequestAsync({}, std::chrono::milliseconds(500));
  // Lets the first request get under way, so the second one meets it running.
  loop.Frame();

  auto second = identity.RequestAsync({}, std::chrono::milliseconds(500));

  // Ready without another frame: the refusal is given at once and does not wait for the first
  // request.
  ASSERT_TRUE(second.GetFuture().IsReady());
  EXPECT_EQ(second.GetFuture().Get(), Result::Failed("[RequestAsync] is already running"));
  EXPECT_EQ(provider->calls, 1);
  // The refused request never reached the provider, so last still belongs to the first one, which
  // can finish normally.
  provider->last->onSuccess(kGoodId);
  EXPECT_EQ(Run(std::move(first)), Result::Succeeded(kGoodId));
  // Finishing clears the running state; otherwise each later request on this object would be
  // refused.
  EXPECT_FALSE(identity.IsRunning());
}

TEST_F(ApplicationIdentityTest, AMissingProviderOrFolderFailsWithWhatIsMissing) {
  // In the message True means the part is present and False that it is missing; the second half of
  // the test swaps the two.
  DesktopIdentity noProvider(folder.get(), nullptr);
  EXPECT_EQ(
      Run(noProvider.RequestAsync({}, std::chrono::milliseconds(500))),
      Result::Failed(
          "Failed to initialize [DesktopIdentity] - [_folder]: [True], [_provider]: [False]]"));
  DesktopIdentity noFolder(nullptr, std::make_shared<InstallationIdProvider>());
  EXPECT_EQ(
      Run(noFolder.RequestAsync({}, std::chrono::milliseconds(500))),
      Result::Failed(
          "Failed to initialize [DesktopIdentity] - [_folder]: [False], [_provider]: [True]]"));
}

// PlatformIdentity gives way to the newer request, unlike DesktopIdentity, which refuses a second
// one while the first is running.
TEST_F(ApplicationIdentityTest, ANewPlatformRequestCancelsTheOneStillRunning) {
  auto provider = std::make_shared<ScriptedProvider>(ScriptedProvider::Mode::Silent, "");
  engine::DataFolder* f = folder.get();
  PlatformIdentity identity(
      [f, provider] { return std::make_shared<DesktopIdentity>(f, provider); });
  auto first = identity.RequestAsync({}, std::chrono::milliseconds(500));
  loop.Frame();
  auto second = identity.RequestAsync({}, std::chrono::milliseconds(500));

  EXPECT_EQ(Run(std::move(first)), Result::Failed("OperationCanceledException"));
  // By now last holds the second request's callback, so this answer completes the second request
  // and leaves the cancelled one as it is.
  provider->last->onSuccess(kGoodId);
  EXPECT_EQ(Run(std::move(second)), Result::Succeeded(kGoodId));
}

// --- the desktop's identifiers ------------------------------------------------------------

TEST_F(ApplicationIdentityTest, TheInstallationIdentifierIsMadeOnceAndKept) {
  DesktopIdentity identity(folder.get(), std::make_shared<InstallationIdProvider>());
  Result first = Run(identity.RequestAsync({}, std::chrono::milliseconds(500)));
  ASSERT_TRUE(first.IsSuccess) << first.Message;
  EXPECT_TRUE(InstallationIdProvider::IsUuid(first.Result)) << first.Result;
  // The file holds the bare identifier, without a line end or other text.
  EXPECT_EQ(folder->Read(InstallationIdProvider::kFileName).content, first.Result);

  // The same identity object is asked again, which also shows that it can be reused once a request
  // has ended.
  Result again = Run(identity.RequestAsync({}, std::chrono::milliseconds(500)));
  EXPECT_EQ(again, first);
}

TEST_F(ApplicationIdentityTest, ABrokenInstallationIdentifierFileIsReplaced) {
  ASSERT_TRUE(folder->Write(InstallationIdProvider::kFileName, "not an id"));
  DesktopIdentity identity(folder.get(), std::make_shared<InstallationIdProvider>());

  Result r = Run(identity.RequestAsync({}, std::chrono::milliseconds(500)));

  ASSERT_TRUE(r.IsSuccess);
  EXPECT_TRUE(InstallationIdProvider::IsUuid(r.Result));
  // The new identifier must also be in the file, or the next start would find the broken text
  // again and make yet another one.
  EXPECT_EQ(folder->Read(InstallationIdProvider::kFileName).content, r.Result);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not hold an identifier"), 1);
}

TEST_F(ApplicationIdentityTest, AnInstallationIdentifierThatCannotBeStoredIsAnError) {
  auto faults = std::make_shared<engine::FaultInjectingFileOps>();
  // Lets every rename from here on fail as if the disk were full, so the new file cannot be put in
  // place. An identifier that was never stored would differ at the next start, so the request
  // reports an error instead of handing it out.
  faults->FailFromNow(engine::FileOp::Rename, ENOSPC);
  folder->SetFileOps(faults);
  DesktopIdentity identity(folder.get(), std::make_shared<InstallationIdProvider>());

  Result r = Run(identity.RequestAsync({}, std::chrono::milliseconds(500)));

  EXPECT_FALSE(r.IsSuccess);
  // Only the beginning is compared, as the rest carries the reason for the failed write.
  EXPECT_EQ(r.Message.rfind("could not store the installation identifier: ", 0), 0u) << r.Message;
}

TEST_F(ApplicationIdentityTest, TheDeviceIdentifierIsAKeyedHashOfTheMachineId) {
  std::string id = DeviceId();
  EXPECT_EQ(id.size(), 64u);
  // The machine id is this text twice over, so looking for one half finds it even if only part of
  // the raw id were copied through.
  EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos) << "the raw machine id shows";
  EXPECT_EQ(id, DeviceId()) << "stable";

  auto other = tmp.Path() / "other-machine-id";
  // A different machine id must give a different identifier, or all machines would share one.
  std::ofstream(other) << "fedcba9876543210fedcba9876543210\n";
  EXPECT_NE(RegularIdentity({other}).DeviceUniqueIdentifier().Result, id);
  // The first readable file counts: a missing first one falls through to the next.
  EXPECT_EQ(RegularIdentity({tmp.Path() / "missing", machineId}).DeviceUniqueIdentifier().Result,
            id);
}

// --- validity and the elapsed-time text ----------------------------------------------------

struct ValidityCase {
  const char* name;
  const char* id;
  bool valid;
};

class Validity : public ::testing::TestWithParam<ValidityCase> {};

// Calls the check directly, without a provider or the loop; the id is streamed so that a failure
// shows the text concerned.
TEST_P(Validity, FollowsTheZerosAndDashesRule) {
  EXPECT_EQ(ApplicationIdentity::IsValid(GetParam().id), GetParam().valid) << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    Ids, Validity,
    ::testing::Values(ValidityCase{"Empty", "", false}, ValidityCase{"Spaces", "   ", false},
                      ValidityCase{"TabAndNewLine", "\t\n", false},
                      ValidityCase{"OneZero", "0", false}, ValidityCase{"ZeroUuid", kZeroId, false},
                      ValidityCase{"ZerosAndSpaces", " 0 0 ", false},
                      ValidityCase{"UnicodeDashes", "\u2010\u2011\u2012\u2013\u2014\u2015", false},
                      ValidityCase{"ZerosAndNoBreakSpace", "0\u00a00", false},
                      ValidityCase{"Uuid", kGoodId, true},
                      ValidityCase{"UuidEndingInOne", "00000000-0000-0000-0000-000000000001", true},
                      ValidityCase{"Letter", "a", true},
                      ValidityCase{"DoubleVerticalLine", "\u2016", true},
                      ValidityCase{"Underscore", "_", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ElapsedCase {
  const char* name;
  double seconds;
  const char* text;
};

class Elapsed : public ::testing::TestWithParam<ElapsedCase> {};

// The fraction is written in ticks of 100 ns, hence seven digits.
TEST_P(Elapsed, IsWrittenAsHoursMinutesSecondsAndTicks) {
  EXPECT_EQ(ApplicationIdentity::FormatElapsed(GetParam().seconds), GetParam().text);
}

// A fraction appears only when it is not zero, and days only when there are any. 3725.5 s is 1 h
// (3600), 2 min (120) and 5.5 s, giving 01:02:05.5000000. 90061 s is one day (86400) plus 3661 s,
// which is 1 h, 1 min and 1 s, giving 1.01:01:01.
INSTANTIATE_TEST_SUITE_P(Durations, Elapsed,
                         ::testing::Values(ElapsedCase{"Zero", 0, "00:00:00"},
                                           ElapsedCase{"Seconds", 1.8, "00:00:01.8000000"},
                                           ElapsedCase{"OneFrame", 0.0166667, "00:00:00.0166667"},
                                           ElapsedCase{"Hours", 3725.5, "01:02:05.5000000"},
                                           ElapsedCase{"Days", 90061, "1.01:01:01"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
