// The shipped remote settings merged with a --config override, and their faults.
#include <gtest/gtest.h>

#include "game/core/data_error.h"
#include "engine/core/log.h"
#include "game/services/remote_addresses.h"
#include "game/services/remote_config.h"

namespace popfall {
namespace {

// Checks the path from configuration text to usable addresses. MergeRemoteConfig joins the shipped
// text with an override and reports a fault as a DataError with file and line. RemoteConfigPlace
// then tells which file and line a top-level member came from. RemoteAddresses::FromRemoteConfig
// reads the merged JSON and takes a callback for such places, so that a bad setting can be logged
// where it was written. A broken document throws, while a broken address only logs an error and
// keeps its default.
TEST(RemoteConfigMerge, OverrideMembersReplaceShippedOnes) {
  const ConfigText shipped{"remote.json", R"({"timeServer": {"host": "", "port": 123}, "ads": 1})"};
  const ConfigText override{"mine.json", "{\n  \"timeServer\": {\"host\": \"pool.example\"},\n  \"extra\": [1, 2]\n}"};
  const nlohmann::json merged = MergeRemoteConfig(shipped, override);
  // Merging stops at the top level. The override's timeServer replaces the shipped object whole,
  // so the shipped port 123 is gone and is not mixed in beside the new host.
  EXPECT_EQ(merged["timeServer"], nlohmann::json({{"host", "pool.example"}}));
  EXPECT_EQ(merged["ads"], 1);
  EXPECT_EQ(merged["extra"], nlohmann::json({1, 2}));
  // Either file may be absent. The override alone gives its two members, and no files at all give
  // an empty configuration instead of an error.
  EXPECT_EQ(MergeRemoteConfig(std::nullopt, override).size(), 2u);
  EXPECT_TRUE(MergeRemoteConfig(std::nullopt, std::nullopt).empty());
}

TEST(RemoteConfigMerge, FaultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* mentions;
  };
  const Case cases[] = {
      {"{\n  \"timeServer\": {\"port\": 1e400}\n}", 2, "number overflow"},
      {"{\n  \"a\": 1,\n}", 3, "a JSON document"},
      {"[1, 2]", 1, "a JSON object of settings"},
      {"", 1, "a JSON document"},
  };
  for (const Case& c : cases) {
    try {
      MergeRemoteConfig(std::nullopt, ConfigText{"mine.json", c.text});
      // Runs only if the faulty text was accepted. The loop then goes on to the next case.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Resource(), "mine.json") << e.what();
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_NE(e.Message().find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(RemoteConfigMerge, AMemberIsPlacedInTheFileItCameFrom) {
  const ConfigText shipped{"remote.json", "{\n  \"timeServer\": {\"host\": \"\"}\n}"};
  const ConfigText override{"mine.json", "{\n\n  \"timeServer\": 5\n}"};
  EXPECT_EQ(RemoteConfigPlace(shipped, override, "timeServer"), "mine.json:3");
  EXPECT_EQ(RemoteConfigPlace(shipped, std::nullopt, "timeServer"), "remote.json:2");
  // A member found in neither file has no line, so only a file name is given: the override's if
  // there is one, otherwise the default path of the shipped settings.
  EXPECT_EQ(RemoteConfigPlace(shipped, override, "ads"), "mine.json");
  EXPECT_EQ(RemoteConfigPlace(std::nullopt, std::nullopt, "ads"), "Tuning/remote.json");
}

}  // namespace
}  // namespace popfall

namespace popfall {
namespace {

// Each address is read on its own: one broken setting is one placed error line and leaves the rest usable.
TEST(RemoteAddresses, BrokenSettingsAreNamedAndLeftUnset) {
  struct Case {
    const char* config;
    const char* error;  // in the one error line; null: none
    std::string RemoteAddresses::*field;
    const char* expected;
  };
  // A setting of the wrong type keeps the field's default, which is "Popfall" for adGameName and
  // empty for the addresses. A section that is null counts as not set and logs no error, unlike a
  // section that is text.
  const Case cases[] = {
      {R"({"legal": {"configUrl": "https://legal.example/config.json"}})", nullptr, &RemoteAddresses::legalConfigUrl,
       "https://legal.example/config.json"},
      {R"({"legal": {"configUrl": "ftp://legal.example/c", "termsUrl": "http://t.example/"}})",
       "legal.configUrl: 'ftp://legal.example/c' is not an http:// or https:// address", &RemoteAddresses::termsUrl,
       "http://t.example/"},
      {R"({"legal": {"privacyUrl": 7}})", "legal.privacyUrl: expected an address (text), got number",
       &RemoteAddresses::privacyUrl, ""},
      {R"({"legal": "https://x.example/"})", "legal: expected an object", &RemoteAddresses::legalConfigUrl, ""},
      {R"({"ads": {"configUrl": "https://ads.example/c", "gameName": 3}})", "ads.gameName: expected a name",
       &RemoteAddresses::adGameName, "Popfall"},
      {R"({"video": {"serverUrl": "not an address"}})", "video.serverUrl", &RemoteAddresses::videoServerUrl, ""},
      {R"({"video": null})", nullptr, &RemoteAddresses::videoServerUrl, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    engine::LogCapture log;
    // The callback returns a recognisable place for each member, so the check for "mine.json:"
    // below shows that the error line really contains what the callback gave.
    const RemoteAddresses addresses = RemoteAddresses::FromRemoteConfig(
        nlohmann::json::parse(c.config), [](std::string_view member) { return "mine.json:" + std::string(member); });
    EXPECT_EQ(addresses.*c.field, c.expected);
    if (c.error) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mine.json:"));
    } else {
      EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    }
  }
  // Lists are filtered element by element: the number 2 is dropped and "a" is kept, instead of the
  // whole list being refused.
  EXPECT_EQ(RemoteAddresses::FromRemoteConfig(nlohmann::json::parse(R"({"ads": {"installedPackages": ["a", 2]}})"),
                                              [](std::string_view) { return std::string("f"); })
                .installedPackages,
            std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace popfall
