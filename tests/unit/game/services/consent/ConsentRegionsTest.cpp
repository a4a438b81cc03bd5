// The consent services' supporting pieces: the country lists and their daily download, the
// geo-IP region with its stored fallback, and the consent signals handed to the analytics client.
#include <optional>
#include <string>
#include <vector>

#include "game/services/consent/ConsentDates.h"
#include "game/services/consent/CountryCodes.h"
#include "game/services/consent/UserConsentSettings.h"
#include "tests/unit/game/services/consent/ConsentTestSupport.h"

namespace {

using engine::LogLevel;

// Checks the consent helpers from the outside: plain lookups and parsers are called directly,
// while anything that needs time, stored preferences or a server runs on the ConsentTest fixture.
// The asynchronous cases take a future and step virtual frames until it is ready. A test calls
// Serve before Url, since the address comes from the running server. Which source an answer came
// from is read from the returned value, the stored keys, the request count and the log lines
// together.
TEST(ConsentCountries, BuiltInListsAnswerExactly) {
  UserConsentSettings s;
  // These sizes are asserted, not just expected, because the indexes up to 33 below are valid only
  // with 34 entries.
  ASSERT_EQ(s.CmpCountryCodes().size(), 34u);
  ASSERT_EQ(s.GdprRegionCountryCodes().size(), 33u);
  EXPECT_EQ(s.CmpCountryCodes().front(), "at");
  EXPECT_EQ(s.CmpCountryCodes()[31], "is");
  EXPECT_EQ(s.CmpCountryCodes()[32], "br");
  EXPECT_EQ(s.CmpCountryCodes()[33], "ch");
  // Lookups match the exact lower-case code: "DE" and " de" are refused, so callers must trim and
  // lower-case first. "br" needs the consent form without being in the GDPR region, so the two
  // answers can't be swapped for each other.
  struct Case {
    const char* code;
    bool cmp, gdpr;
  } cases[] = {{"de", true, true},   {"gb", true, true},    {"uk", true, true},
               {"br", true, false},  {"ch", true, true},    {"us", false, false},
               {"DE", false, false}, {" de", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(s.IsCmpRequiredForCountry(c.code), c.cmp) << c.code;
    EXPECT_EQ(s.IsCountryInGdprRegion(c.code), c.gdpr) << c.code;
  }
}

// Entries are trimmed and lower-cased and empty pieces are dropped, so "de,,fr," gives de and fr.
// One bad entry refuses the whole text: "de,deu" loses its valid "de" too. A text with no entries
// gives nullopt, not an empty list.
TEST(ConsentCountries, ListTextsAreAcceptedOnlyAsTwoLetterCodes) {
  using List = std::optional<std::vector<std::string>>;
  struct Case {
    const char* text;
    List expected;
  } cases[] = {
      {"at,be,de", List{{"at", "be", "de"}}},
      {" de , FR ,it", List{{"de", "fr", "it"}}},
      {"de,,fr,", List{{"de", "fr"}}},
      {"", std::nullopt},
      {" , ", std::nullopt},
      {"<html><body>502 Bad Gateway</body></html>", std::nullopt},
      {"de,deu", std::nullopt},
      {"d1,fr", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(country_codes::ParseList(c.text), c.expected) << c.text;
}

TEST(ConsentDates, DaysAndMomentsRoundTripAndRefuseNonsense) {
  // Ticks are 100 ns each, hence the factor of ten million. The first number is midnight, and
  // 13:05:09 adds 46800 + 300 + 9 = 47109 seconds.
  int64_t t = 638'712'864'000'000'000 + (13 * 3600 + 5 * 60 + 9) * 10'000'000LL;  // 2025-01-01
  EXPECT_EQ(consent_dates::DayOf(t), "2025-01-01");
  EXPECT_EQ(consent_dates::MomentOf(t), "01/01/2025 13:05:09");
  EXPECT_EQ(consent_dates::ParseMoment("01/01/2025 13:05:09"), t);
  // 2024 is a leap year, so 29 February must survive the round trip; the same day in 2023 is
  // refused just below.
  EXPECT_EQ(consent_dates::DayOf(*consent_dates::ParseDay("2024-02-29")), "2024-02-29");
  for (const char* bad : {"2023-02-29", "2025-1-01", "yesterday", "", "2025-01-01x"})
    EXPECT_FALSE(consent_dates::ParseDay(bad)) << bad;
  // The month comes first in a moment, so "13/01/2025" fails on month 13. Hour 24 is out of range
  // and is not carried over to the next day.
  for (const char* bad : {"13/01/2025 00:00:00", "01/01/2025 24:00:00", "garbage"})
    EXPECT_FALSE(consent_dates::ParseMoment(bad)) << bad;
}

class CountriesUpdate : public ConsentTest {
 protected:
  // Runs one update to its end. An error on the future fails the test even when the download is
  // meant to fail, because falling back counts as a normal finish. The ASSERT leaves only this
  // helper, so the calling test carries on after it.
  void Update() {
    auto done = settings.UpdateCountries().GetFuture();
    ASSERT_TRUE(RunUntilReady(done));
    EXPECT_FALSE(done.HasError()) << done.ErrorMessage();
  }
  // Built with the fixture, before SetUp installs the preferences, so each test sets the address
  // later, once its server is up.
  UserConsentSettings settings;
};

TEST_F(CountriesUpdate, ADownloadReplacesTheListAndIsKeptForTheDay) {
  if (!Serve(Answer(" at, DE ,us\n"))) GTEST_SKIP() << "no openssl";
  settings.countriesUrl = Url();
  Update();
  EXPECT_EQ(settings.CmpCountryCodes(), (std::vector<std::string>{"at", "de", "us"}));
  // The cleaned codes are stored, joined by commas, and not the raw body with its spaces and
  // capitals.
  EXPECT_EQ(prefs->GetString(UserConsentSettings::CountryCodesKey), "at,de,us");
  EXPECT_EQ(prefs->GetString(UserConsentSettings::CountryCodesDateKey), "2025-01-01");
  EXPECT_EQ(log.Count(LogLevel::Info, "Using downloaded country list: at,de,us"), 1);

  // A second object shares nothing with the first but the preferences, so what it knows of the
  // download must come from there.
  UserConsentSettings again;
  again.countriesUrl = Url();
  auto done = again.UpdateCountries().GetFuture();
  ASSERT_TRUE(RunUntilReady(done));
  EXPECT_EQ(server->Requests(), 1);
  // "us" is not in the built-in list, so a yes here shows that the stored list was loaded.
  EXPECT_TRUE(again.IsCmpRequiredForCountry("us"));
  EXPECT_EQ(
      log.Count(LogLevel::Info, "Using cached CMP countries list, since last update was today"), 1);
}

TEST_F(CountriesUpdate, AListFromYesterdayIsDownloadedAgain) {
  if (!Serve(Answer("fr"))) GTEST_SKIP() << "no openssl";
  prefs->SetString(UserConsentSettings::CountryCodesKey, "it");
  // The clock stands at noon on 2025-01-01. Freshness goes by calendar day, so a date of the day
  // before is already stale.
  prefs->SetString(UserConsentSettings::CountryCodesDateKey, "2024-12-31");
  settings.countriesUrl = Url();
  Update();
  EXPECT_EQ(server->Requests(), 1);
  EXPECT_EQ(settings.CmpCountryCodes(), (std::vector<std::string>{"fr"}));
}

TEST_F(CountriesUpdate, ABadAnswerKeepsTheStoredListElseTheBuiltInOne) {
  // An empty body, a body that isn't a list and a failed status each end in a fallback. In the 503
  // case the body "de" would parse, but the status rules it out.
  struct Case {
    std::string body;
    int status;
    bool stored;
    const char* line;
  } cases[] = {
      {"  \n ", 200, true, "Downloaded CMP countries list is empty"},
      {"  \n ", 200, false, "Downloaded CMP countries list is empty"},
      {"<html>oops, error</html>", 200, false, "is not a list of country codes"},
      {"<html>oops, error</html>", 200, true, "is not a list of country codes"},
      {"de", 503, true, "Failed to download CMP countries list: "},
  };
  for (const Case& c : cases) {
    if (!Serve(Answer(c.body, c.status))) GTEST_SKIP() << "no openssl";
    // Clears what the case before stored; otherwise "it,es" would leak into a case that expects
    // the built-in list.
    prefs->DeleteAll();
    if (c.stored) {
      prefs->SetString(UserConsentSettings::CountryCodesKey, "it,es");
      prefs->SetString(UserConsentSettings::CountryCodesDateKey, "2024-12-30");
    }
    UserConsentSettings s;
    s.countriesUrl = Url();
    auto done = s.UpdateCountries().GetFuture();
    ASSERT_TRUE(RunUntilReady(done));
    if (c.stored)
      EXPECT_EQ(s.CmpCountryCodes(), (std::vector<std::string>{"it", "es"})) << c.body;
    else
      EXPECT_EQ(s.CmpCountryCodes(), UserConsentSettings().CmpCountryCodes()) << c.body;
    // The fixture's log runs through all cases and some share a line, so the count grows: the
    // empty-list warning is there twice after the second case.
    EXPECT_GE(log.Count(LogLevel::Warning, c.line), 1) << c.body;
    // A failed download must not touch the date. Writing today's would make the next update take
    // the old list for fresh and skip the download.
    EXPECT_EQ(prefs->GetString(UserConsentSettings::CountryCodesDateKey),
              c.stored ? "2024-12-30" : "")
        << c.body;
  }
}

TEST_F(CountriesUpdate, NoNetworkOrASilentServerFallsBack) {
  // The reachability callback reads this member at each call, so changing it here takes effect
  // without setting up the environment again.
  network = false;
  settings.countriesUrl = "https://127.0.0.1:9/regions";
  Update();
  EXPECT_EQ(log.Count(LogLevel::Info, "no internet connection, using cached one"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Using built-in CMP countries list"), 1);

  network = true;
  // The first update stored no date, so this one does go to the server. It has to end by its own
  // timeout within the 3000 frames RunUntilReady allows, which is 50 virtual seconds.
  if (!Serve([](const std::string&, int) { return TlsCollector::Answer{200, true}; }))
    GTEST_SKIP() << "no openssl";
  settings.countriesUrl = Url();
  Update();
  EXPECT_EQ(log.Count(LogLevel::Warning, "UpdateCountries: manual timeout"), 1);
  EXPECT_EQ(settings.CmpCountryCodes(), UserConsentSettings().CmpCountryCodes());
}

class Region : public ConsentTest {
 protected:
  // Uses EXPECT because a gtest ASSERT can't stand in a function that returns a value. An empty
  // optional means the region is unknown.
  std::optional<std::string> Get() {
    auto f = RegionCode::Get().GetFuture();
    EXPECT_TRUE(RunUntilReady(f));
    return f.Get();
  }
};

TEST_F(Region, TheServiceAnswerIsTrimmedLowerCasedAndStored) {
  if (!Serve(Answer(R"({"country_code":" DE "})"))) GTEST_SKIP() << "no openssl";
  RegionCode::SetUrl(Url());
  EXPECT_EQ(Get(), "de");
  EXPECT_EQ(prefs->GetString(RegionCode::PrefKey), "de");
  EXPECT_EQ(prefs->GetString(RegionCode::DateKey), "2025-01-01");
  // The code was stored under today's date, so this call is answered from the preferences and the
  // request count stays at 1.
  EXPECT_EQ(Get(), "de");
  EXPECT_EQ(server->Requests(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Not fetching geoip"), 1);
}

TEST_F(Region, ABadAnswerGivesTheStoredCode) {
  // A blank code counts as missing, and "fra" is refused for its length. With status 500 the body
  // is not used, though it holds a valid code.
  struct Case {
    std::string body;
    int status;
    const char* line;
  } cases[] = {
      {R"({"country":"fr"})", 200, "GeoIP missing country_code. url="},
      {R"({"country_code":"  "})", 200, "GeoIP missing country_code."},
      {"not json", 200, "GeoIP parse error. url="},
      {"  ", 200, "GeoIP failure. reason=empty_body"},
      {R"({"country_code":"fr"})", 500, "GeoIP failure. reason=request_failed"},
      {R"({"country_code":"fra"})", 200, "not a two-letter code"},
  };
  for (const Case& c : cases) {
    if (!Serve(Answer(c.body, c.status))) GTEST_SKIP() << "no openssl";
    // Each case has its own capture so that exactly one error can be expected, although the first
    // two cases log nearly the same line.
    engine::testing::LogCapture caseLog;
    RegionCode::SetUrl(Url());
    prefs->SetString(RegionCode::PrefKey, "it");
    // An old date forces a request; with today's, the stored code would be returned and the bad
    // answer never seen.
    prefs->SetString(RegionCode::DateKey, "2024-12-01");
    EXPECT_EQ(Get(), "it") << c.body;
    EXPECT_EQ(prefs->GetString(RegionCode::DateKey), "2024-12-01") << c.body;
    EXPECT_EQ(caseLog.Count(LogLevel::Error, c.line), 1) << c.body;
  }
}

TEST_F(Region, WithNothingStoredAFailureIsUnknown) {
  // SetUp clears the address, so this call has neither a service to ask nor a stored code to give.
  EXPECT_EQ(Get(), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Info, "No address set for the geoip service"), 1);
  if (!Serve([](const std::string&, int) { return TlsCollector::Answer{200, true}; }))
    GTEST_SKIP() << "no openssl";
  RegionCode::SetUrl(Url());
  EXPECT_EQ(Get(), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error, "GeoIP failure. reason=timeout"), 1);
}

// Each line-break character becomes one space, so "\r\n" leaves two. The cut applies only past 300
// characters: 500 become 300 plus three dots, while exactly 300 stay whole.
TEST(RegionPreview, BodiesArePreviewedOnOneLineAndCut) {
  EXPECT_EQ(RegionCode::Preview(""), "<empty>");
  EXPECT_EQ(RegionCode::Preview("a\r\nb"), "a  b");
  std::string body(500, 'x');
  EXPECT_EQ(RegionCode::Preview(body), std::string(300, 'x') + "...");
  EXPECT_EQ(RegionCode::Preview(std::string(300, 'y')), std::string(300, 'y'));
  EXPECT_TRUE(RegionCode::IsValid("de"));
  EXPECT_FALSE(RegionCode::IsValid("deu"));
  EXPECT_FALSE(RegionCode::IsValid(""));
}

class Signals : public ConsentTest {};

TEST_F(Signals, ThePurposeStringDecidesTheFourSignals) {
  CloudAnalyticsClient& client = CloudAnalyticsClient::Get();
  // The first character alone decides the two storage signals and user data. Personalization asks
  // for more: "1011" passes with its second character 0, "1010" fails on the fourth, and "0111"
  // fails for want of the first.
  struct Case {
    const char* purposes;
    bool first3, personalization;
  } cases[] = {{"1011", true, true},
               {"1111111111", true, true},
               {"1", true, false},
               {"1010", true, false},
               {"0111", false, false}};
  for (const Case& c : cases) {
    client.Reset();
    // With the client started, signals are applied at once instead of waiting for a retry.
    client.SetInitialized(true);
    // Switched off first, so the check below shows that applying consent turns collection on, even
    // when the signals are refused.
    client.SetAnalyticsCollectionEnabled(false);
    prefs->SetString(AnalyticsConsentManager::PurposeConsentsKey, c.purposes);
    AnalyticsConsentManager::ApplyConsentFromUmp();
    EXPECT_EQ(client.AnalyticsStorageGranted(), c.first3) << c.purposes;
    EXPECT_EQ(client.AdStorageGranted(), c.first3) << c.purposes;
    EXPECT_EQ(client.AdUserDataGranted(), c.first3) << c.purposes;
    EXPECT_EQ(client.AdPersonalizationGranted(), c.personalization) << c.purposes;
    EXPECT_TRUE(client.AnalyticsCollectionEnabled()) << c.purposes;
  }
  // After a reset the client counts as granted, so all four are refused here: an empty string must
  // leave them as they are, neither granting nor refusing.
  client.SetConsent(false, false, false, false);
  prefs->SetString(AnalyticsConsentManager::PurposeConsentsKey, "");
  AnalyticsConsentManager::ApplyConsentFromUmp();
  EXPECT_FALSE(client.AnalyticsStorageGranted());
  EXPECT_EQ(log.Count(LogLevel::Info, "IABTCF_PurposeConsents is empty, skipping consent apply."),
            1);
}

TEST_F(Signals, SignalsBeforeTheClientStartsAreRetriedEverySecond) {
  CloudAnalyticsClient& client = CloudAnalyticsClient::Get();
  // The client has not started, so the signals are held back and it keeps its granted default
  // until they arrive.
  AnalyticsConsentManager::SetConsentSignals(false, true, false, false);
  EXPECT_TRUE(AnalyticsConsentManager::HasPending());
  EXPECT_TRUE(client.AnalyticsStorageGranted());
  RunSeconds(3.5);
  EXPECT_TRUE(AnalyticsConsentManager::HasPending());
  client.SetInitialized(true);
  // A little over one second, enough for the next retry to find the client started.
  RunSeconds(1.1);
  EXPECT_FALSE(AnalyticsConsentManager::HasPending());
  EXPECT_FALSE(client.AnalyticsStorageGranted());
  EXPECT_TRUE(client.AdStorageGranted());

  client.Reset();
  AnalyticsConsentManager::SetConsent(false);
  RunSeconds(61);
  EXPECT_FALSE(AnalyticsConsentManager::HasPending());
  EXPECT_EQ(log.Count(LogLevel::Warning, "Gave up waiting for the analytics client after 60s."), 1);
  // Once the wait is given up the refusal is dropped: starting the client later does not bring it
  // back, and the default stays.
  client.SetInitialized(true);
  RunSeconds(2);
  EXPECT_TRUE(client.AnalyticsStorageGranted());
}

}  // namespace
