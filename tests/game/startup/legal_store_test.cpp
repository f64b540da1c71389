// The legal store against a loopback server: the published dates decide
// whether the agreement is asked again, every broken answer falls back to the
// stored texts and dates with the fault named, and the documents' downloads
// replace the stored texts only with real text.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "game/services/agreement_state.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/startup/qelvo_popup.h"
#include "tests/engine/net/loopback_server.h"

namespace popfall {
namespace {

using namespace std::chrono_literals;
namespace Keys = StaticStrings::SaveKeys;

// The two dates differ by 500 seconds, so a date written under the other's key would show up in
// the checks after an accept.
constexpr std::int32_t ACCEPTED_PRIVACY = 1700000000;
constexpr std::int32_t ACCEPTED_TERMS = 1700000500;

// Both arguments are pasted into the JSON as they stand, so a caller can pass a number or, with
// its own quotes, a string of the wrong type. The terms date travels under the name "touUpdate".
std::string Legal(const std::string& privacy, const std::string& terms) {
  return R"({"legal":{"privacyUpdate":)" + privacy + R"(,"touUpdate":)" + terms +
         R"(,"privacyUrl":"https://a","touUrl":"https://b"}})";
}

// Each path of the loopback server gives one kind of answer, and a test picks its case by pointing
// the legal store at that path. What the player accepted earlier is planted in the memory store,
// and Launch then runs a new engine against both.
class LegalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
    // The rows differ from a good answer in one respect each. /terms-later is one second past the
    // accepted date, the smallest change that has to prompt; /privacy-later pairs a newer privacy
    // date with a terms date of 0. The 4102444800 of /beyond is above 2147483647, the 32-bit
    // maximum, and /huge is 10 << 20, or 10485760, spaces.
    const std::vector<engine::testing::LoopbackServer::Answer> table = {
        {"/older", 200, Legal("1600000000", "1600000000"), "application/json"},
        {"/equal", 200, Legal(std::to_string(ACCEPTED_PRIVACY), std::to_string(ACCEPTED_TERMS)), "application/json"},
        {"/terms-later", 200, Legal(std::to_string(ACCEPTED_PRIVACY), std::to_string(ACCEPTED_TERMS + 1)),
         "application/json"},
        {"/privacy-later", 200, Legal(std::to_string(ACCEPTED_PRIVACY + 60), "0"), "application/json"},
        {"/missing", 404, "<html><body>Not Found</body></html>", "text/html"},
        {"/broken", 500, "<html><body>Internal Server Error</body></html>", "text/html"},
        {"/portal", 200, "<!DOCTYPE html><html><body>Sign in to the network</body></html>", "text/html"},
        {"/empty", 200, "", "application/json"},
        {"/types", 200, Legal("\"yesterday\"", "5"), "application/json"},
        {"/beyond", 200, Legal("4102444800", "5"), "application/json"},
        {"/huge", 200, std::string(10 << 20, ' '), "application/json"},
        {"/privacy", 200, "<h1>Privacy, new</h1><p>Fresh text.</p>", "text/html"},
        {"/not-text", 200, std::string("<p>\xff\xfe\xfd</p>"), "text/html"},
    };
    loopback.Serve(table, hits);
    // The body is well formed, so the Fallback expected for this path can only come from the time
    // limit, not from what the answer says.
    loopback.ServeSilent("/silent", Legal("1", "1"), hits);
    loopback.Start();
  }
  void TearDown() override {
    // A test may already have stopped the server to have its connection refused, so Stop has to
    // bear a second call.
    loopback.Stop();
    SaveHandler::ResetForTests();
  }

  // Plants an earlier accept: the flag, both dates and a privacy text, but no terms text. Called
  // after DeleteAll, it gives each case the same starting point.
  void StoreAccepted() {
    store->SetInt(std::string(Keys::AgreementAccepted), 1);
    store->SetInt(std::string(Keys::PrivacyUpdate), ACCEPTED_PRIVACY);
    store->SetInt(std::string(Keys::TermsUpdate), ACCEPTED_TERMS);
    store->SetString(std::string(Keys::PrivacyHTML), "<p>stored privacy</p>");
  }

  // A legal store on a fresh engine, run frame by frame until its check is done
  // and its downloads are in; the legal trace events it emitted.
  struct Run {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    QelvoPopup* legal = nullptr;
    std::vector<nlohmann::json> events;
  };
  // Ticks the engine until the check is done and no download is pending. It also returns when the
  // time is up, without reporting a failure, so a test has to assert CheckDone itself before it
  // trusts the decision.
  std::unique_ptr<Run> Launch(RemoteAddresses addresses, double maxSeconds = 5) {
    auto run = std::make_unique<Run>();
    // The listener holds a plain pointer to the Run on the heap. Moving the unique_ptr out to the
    // caller doesn't move the Run, so the pointer stays good for as long as the caller keeps it.
    run->engine->trace().SetListener([r = run.get()](const nlohmann::json& line) {
      if (line["ev"] == "legal") r->events.push_back(line);
    });
    run->legal = run->engine->world().CreateObject("Legal")->AddComponent<QelvoPopup>(std::move(addresses));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      run->engine->Tick(1.0f / 60);
      if (run->legal->CheckDone() && run->legal->PendingDownloads() == 0) break;
      // The server answers in real time, so the loop gives way between frames; without the pause
      // it would spin through frames while waiting for the network.
      std::this_thread::sleep_for(2ms);
    }
    return run;
  }

  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
  engine::testing::LoopbackServer loopback;
  std::atomic<int> hits{0};
};

// One accepted state meets every answer. A newer date on either document prompts, dates that are
// not newer leave things as they are, and an unusable answer falls back to what is stored without
// taking the acceptance away.
TEST_F(LegalStoreTest, EachServedConfigurationHasItsOutcome) {
  struct Case {
    const char* path;
    LegalOutcome outcome;
    const char* why;           // in the trace's reason
    LegalDates storedOnAccept;  // what an accept then writes
  };
  const LegalDates accepted{ACCEPTED_PRIVACY, ACCEPTED_TERMS};
  // The last column shows that an accept keeps the later of the stored and served dates, document
  // by document. /privacy-later serves a terms date of 0, yet the accepted terms date is what gets
  // written; /older moves neither date back.
  const Case cases[] = {
      {"/older", LegalOutcome::UpToDate, "not newer", accepted},
      {"/equal", LegalOutcome::UpToDate, "not newer", accepted},
      {"/terms-later", LegalOutcome::Prompt, "terms of use changed", {ACCEPTED_PRIVACY, ACCEPTED_TERMS + 1}},
      {"/privacy-later", LegalOutcome::Prompt, "privacy policy changed", {ACCEPTED_PRIVACY + 60, ACCEPTED_TERMS}},
      {"/missing", LegalOutcome::Fallback, "HTTP 404", accepted},
      {"/broken", LegalOutcome::Fallback, "HTTP 500", accepted},
      {"/portal", LegalOutcome::Fallback, "not JSON (text/html", accepted},
      {"/empty", LegalOutcome::Fallback, "empty", accepted},
      {"/types", LegalOutcome::Fallback, "'legal.privacyUpdate' should be an integer, got string", accepted},
      {"/beyond", LegalOutcome::Fallback, "32-bit", accepted},
      {"/huge", LegalOutcome::Fallback, "limit of", accepted},
      {"/silent", LegalOutcome::Fallback, "within", accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    store->DeleteAll();
    StoreAccepted();
    RemoteAddresses addresses;
    addresses.legalConfigUrl = loopback.UrlOf(c.path);
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    auto run = Launch(addresses);
    // The limit is below Launch's own 5 seconds, so a check that never ended fails here too and
    // can't pass by running out the loop.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << "the check's timeout was not honoured";
    ASSERT_TRUE(run->legal->CheckDone());
    EXPECT_EQ(run->legal->Decision()->outcome, c.outcome);
    // Exactly one legal event per launch: a second would mean that the outcome was decided or
    // reported twice. The ASSERT also guards the indexing that follows.
    ASSERT_EQ(run->events.size(), 1u);
    EXPECT_EQ(run->events[0]["action"], LegalOutcomeName(c.outcome));
    EXPECT_NE(run->events[0]["why"].get<std::string>().find(c.why), std::string::npos) << run->events[0].dump();
    // Only a prompt withdraws the acceptance, and it stays withdrawn until Accept is called below.
    // A network failure must not ask a player who has already agreed.
    EXPECT_EQ(AgreementAccepted(), c.outcome != LegalOutcome::Prompt);
    EXPECT_EQ(run->legal->UseCached, c.outcome == LegalOutcome::Fallback);
    EXPECT_EQ(run->legal->privacyHTML, "<p>stored privacy</p>") << "the stored text stays";
    // A refused answer is a warning naming the address (a date out of range is refused after the check).
    if (c.outcome == LegalOutcome::Fallback && std::string(c.path) != "/beyond") {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, loopback.UrlOf(c.path)));
    }

    // Accept is called after every outcome, not just the prompt, so the dates it writes are also
    // checked where nothing had changed.
    run->legal->Accept();
    EXPECT_EQ(store->GetInt(std::string(Keys::AgreementAccepted), 0), 1);
    EXPECT_EQ(store->GetInt(std::string(Keys::PrivacyUpdate), 0), c.storedOnAccept.privacy);
    EXPECT_EQ(store->GetInt(std::string(Keys::TermsUpdate), 0), c.storedOnAccept.terms);
  }
}

// Nothing is stored and nothing answers, so there is no earlier agreement to fall back on: the
// outcome is Fallback, but the agreement is still open. The texts then have to come from the game
// itself.
TEST_F(LegalStoreTest, FirstLaunchWithoutNetworkShowsTheShippedTextsAndAcceptStoresZeroDates) {
  RemoteAddresses addresses;
  loopback.Stop();  // nothing listens any more: the connection is refused
  addresses.legalConfigUrl = loopback.UrlOf("/equal");
  auto run = Launch(addresses);
  ASSERT_TRUE(run->legal->CheckDone());
  EXPECT_EQ(run->legal->Decision()->outcome, LegalOutcome::Fallback);
  EXPECT_FALSE(AgreementAccepted());
  EXPECT_NE(run->legal->privacyHTML.find("<h1>Privacy policy</h1>"), std::string::npos);
  EXPECT_NE(run->legal->termsHTML.find("<h1>Terms of use</h1>"), std::string::npos);
  run->legal->Accept();
  EXPECT_EQ(store->GetInt(std::string(Keys::AgreementAccepted), 0), 1);
  // A stored 0 and an absent key are different things here, so the key is looked for by name and
  // the reads below use -1 as their default.
  EXPECT_TRUE(store->HasKey(std::string(Keys::PrivacyUpdate)));
  EXPECT_EQ(store->GetInt(std::string(Keys::PrivacyUpdate), -1), 0);
  EXPECT_EQ(store->GetInt(std::string(Keys::TermsUpdate), -1), 0);
}

TEST_F(LegalStoreTest, NoAddressesSendNothingAndTheGameGoesOn) {
  StoreAccepted();
  auto run = Launch(RemoteAddresses{});
  ASSERT_TRUE(run->legal->CheckDone());
  EXPECT_EQ(run->legal->Decision()->outcome, LegalOutcome::Fallback);
  // The fallback alone could also follow from a failed request; the server's count shows that no
  // request reached it.
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(AgreementAccepted());
}

// Only the privacy address is set, so the download has to run although there is no configuration
// to check. /not-text arrives with status 200 and as text/html, so only its bytes, which are not
// UTF-8, give it away; /missing has a readable body and is refused by its status.
TEST_F(LegalStoreTest, OnlyRealTextReplacesAStoredDocument) {
  struct Case {
    const char* path;
    bool replaces;
  };
  const Case cases[] = {{"/privacy", true}, {"/missing", false}, {"/empty", false},
                        {"/not-text", false}, {"/huge", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    store->DeleteAll();
    StoreAccepted();
    RemoteAddresses addresses;
    addresses.privacyUrl = loopback.UrlOf(c.path);
    auto run = Launch(addresses);
    const std::string expected = c.replaces ? "<h1>Privacy, new</h1><p>Fresh text.</p>" : "<p>stored privacy</p>";
    EXPECT_EQ(run->legal->privacyHTML, expected);
    // The text in memory and the one in the store have to agree; a bad download that reached only
    // the store would appear at the next launch.
    EXPECT_EQ(store->GetString(std::string(Keys::PrivacyHTML), ""), expected);
  }
}

}  // namespace
}  // namespace popfall
