// Remote answers served by a loopback server: only a 2xx JSON answer of the
// expected shape, within its size and time, replaces the stored values; every
// other answer is one warning naming the address and the fault.
#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_store.h"
#include "game/services/remote_answer.h"
#include "game/services/save_handler.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/engine/net/pump.h"

namespace popfall {
namespace {

using namespace std::chrono_literals;

// The dates of the legal documents: the answer the start-up check reads.
RemoteAnswerShape LegalSpec() {
  // The keys are dotted paths into nested objects. The size limit of 64 * 1024 is the 65536 that
  // the "/huge" case looks for in the warning, and 0.5 is the "within 0.5 s" of "/silent", so
  // changing either means changing those texts too.
  return {"legal configuration",
          {{"legal.privacyUpdate", JsonKind::Integer}, {"legal.touUpdate", JsonKind::Integer}},
          64 * 1024,
          0.5};
}

// touUrl is not part of the shape. Its presence shows that an answer with additional members is
// still accepted.
constexpr const char* GOOD = R"({"legal":{"privacyUpdate":1700000000,"touUpdate":1700000500,"touUrl":"https://x"}})";

struct Served {
  const char* path;
  int status;
  std::string body;
  const char* type;
};

// Puts a fresh memory store under the save cache and gives every kind of answer its own path on
// the loopback server. Tests go through Refresh, which pumps one request to its end, and then look
// at the stored values, the log and the hit count.
class RemoteAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
    const Served table[] = {
        {"/good", 200, GOOD, "application/json"},
        {"/newer", 200, R"({"legal":{"privacyUpdate":1800000000,"touUpdate":1800000000}})", "application/json"},
        {"/missing", 404, "<html><body>Not Found</body></html>", "text/html"},
        {"/broken", 500, R"({"error":"internal"})", "application/json"},
        {"/html", 200, "<!DOCTYPE html><html><body>Sign in to the hotel network</body></html>", "text/html"},
        {"/empty", 200, "", "application/json"},
        {"/types", 200, R"({"legal":{"privacyUpdate":"yesterday","touUpdate":5}})", "application/json"},
        {"/fraction", 200, R"({"legal":{"privacyUpdate":17.5,"touUpdate":5}})", "application/json"},
        {"/no-legal", 200, R"({"data":{"Version":1}})", "application/json"},
        {"/list", 200, "[1,2,3]", "application/json"},
        {"/truncated", 200, R"({"legal":{"privacyUpdate":17)", "application/json"},
        {"/huge", 200, std::string(10 << 20, ' '), "application/json"},
    };
    // The handlers outlive SetUp while the table does not, so each one captures its row by value.
    // They are all registered before Start, when no request can arrive yet.
    for (const Served& s : table)
      loopback_.server.Get(s.path, [this, s](const httplib::Request&, httplib::Response& response) {
        ++hits_;
        response.status = s.status;
        response.set_content(s.body, s.type);
      });
    loopback_.server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
      ++hits_;
      // The stall is far longer than the 0.5 s the shape allows, so the client has to give up by
      // itself before any answer comes.
      loopback_.Stall(10.0);
      response.set_content(GOOD, "application/json");
    });
    loopback_.Start();
  }
  void TearDown() override {
    // The server stops first, because its handlers use this fixture's members and count into
    // hits_.
    loopback_.Stop();
    SaveHandler::ResetForTests();
  }
  std::string UrlOf(const std::string& path) const { return loopback_.UrlOf(path); }

  // One refresh pumped to its end: whether the answer was accepted.
  std::optional<bool> Refresh(RemoteValues& values, const std::string& url) {
    // The result has three states: true or false for an answer that was accepted or refused, and
    // nullopt when no request was started. The callback writes to a local variable, so the client
    // must be pumped until idle before this method returns.
    engine::HttpClient http;
    std::optional<bool> accepted;
    if (!values.Refresh(http, url, [&](const RemoteCheck& check) { accepted = check.value.has_value(); })) return std::nullopt;
    EXPECT_TRUE(engine::testing::PumpUntilIdle(http));
    EXPECT_TRUE(accepted.has_value()) << "the check never reported";
    return accepted;
  }

  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
  engine::testing::LoopbackServer loopback_;
  // Atomic because the server's handlers run on its own threads while the test reads the count.
  std::atomic<int> hits_{0};
};

TEST_F(RemoteAnswerTest, OnlyAGoodAnswerReplacesTheStoredValues) {
  struct Case {
    const char* path;
    const char* fault;  // in the warning; null for an accepted answer
  };
  // The rows also fix which fault wins. "/missing" is HTML and "/broken" is valid JSON, yet both
  // are reported by their status. "/huge" is 10 MiB of spaces, which is not JSON either, but the
  // size limit is what gets named. "/fraction" shows that 17.5 does not pass as an integer.
  const Case cases[] = {
      {"/newer", nullptr},
      {"/missing", "HTTP 404"},
      {"/broken", "HTTP 500"},
      {"/html", "not JSON (text/html"},
      {"/empty", "empty"},
      {"/types", "'legal.privacyUpdate' should be an integer, got string"},
      {"/fraction", "'legal.privacyUpdate' should be an integer, got number"},
      {"/no-legal", "no member 'legal.privacyUpdate'"},
      {"/list", "expected a JSON object, got array"},
      {"/truncated", "not JSON"},
      {"/huge", "limit of 65536"},
      {"/silent", "within 0.5 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RemoteValues legal("legal", LegalSpec());
    // Every case starts from an empty store and a fresh good answer, so "/newer" cannot leave its
    // values behind for the cases that must keep the old ones.
    store->DeleteAll();
    ASSERT_EQ(Refresh(legal, UrlOf("/good")), true);
    const nlohmann::json before = legal.Stored().value();
    EXPECT_EQ(before["legal"]["touUpdate"], 1700000500);

    // Capturing starts after the good answer was fetched, so a line found below comes from the
    // check under test.
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Refresh(legal, UrlOf(c.path)), c.fault == nullptr);
    // The bound lies between the 0.5 s timeout and the 10 s stall: a client that waited for
    // "/silent" to answer would fail here, while a slow machine has room to spare.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "the timeout was not honoured";
    if (c.fault) {
      EXPECT_EQ(legal.Stored(), before) << "a failed check keeps the stored values";
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.fault));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, UrlOf(c.path))) << "the line names the address";
    } else {
      EXPECT_EQ(legal.Stored().value()["legal"]["touUpdate"], 1800000000);
    }
  }
}

TEST_F(RemoteAnswerTest, NoAddressSendsNothingAndAStoredAnswerOfAnotherShapeIsIgnored) {
  RemoteValues legal("legal", LegalSpec());
  EXPECT_EQ(Refresh(legal, ""), std::nullopt);
  // The nullopt above says that the refresh did not start; the server's count confirms that
  // nothing reached it.
  EXPECT_EQ(hits_, 0);
  EXPECT_FALSE(legal.Stored());

  // An older build, or a hand-edited save, left text the check would refuse.
  store->SetString("Remote_legal", R"({"legal":{"touUpdate":"soon"}})");
  engine::LogCapture log;
  // Stored values are checked against the shape again when read. Here touUpdate is text and
  // privacyUpdate is absent, so the stored text counts as no values at all, and the warning names
  // the save key it came from.
  EXPECT_FALSE(legal.Stored());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Remote_legal"));
}

}  // namespace
}  // namespace popfall
