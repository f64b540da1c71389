// The bot buys characters and upgrades through the screens (--autoplay-spend)
// until the process is killed with signal 9, again and again: after every
// kill, each token that left the save is on disk as an unlock or an upgrade,
// and nothing on disk was bought without its tokens leaving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/store/kill_child.h"

namespace {

namespace fs = std::filesystem;

constexpr int START_TOKENS = 200000;

struct Prices {
  int unlock = 0;               // 0: a starting character or a challenge reward, never sold
  std::vector<int> upgrades;    // by total upgrade level
};

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

// The shipped character table: the unlock price and the upgrade prices of each character.
std::map<std::string, Prices> ShippedPrices() {
  std::ifstream in(fs::path(POPFALL_SOURCE_RESOURCES) / "CSVs" / "Characters.csv");
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = Split(line, '\t');
  auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const std::size_t name = column("Character"), cost = column("Cost"), upgrades = column("UpgradeCosts");
  std::map<std::string, Prices> prices;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = Split(line, '\t');
    if (cells.size() <= std::max(cost, upgrades)) continue;
    Prices p;
    p.unlock = std::max(0, std::stoi(cells[cost]));
    for (const std::string& c : Split(cells[upgrades], '|')) p.upgrades.push_back(std::stoi(c));
    prices[cells[name]] = p;
  }
  return prices;
}

class SpendKill : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_spend_kill_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return (dir / "data").string(); }
  int Run(const std::string& args) {
    const std::string cmd = std::string(POPFALL_APP_BINARY) + " --data-dir " + Data() + " --log-level off " + args +
                            " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  nlohmann::json Dump() {
    const std::string file = (dir / "dump.json").string();
    EXPECT_EQ(Run("--headless --skip-intro --frames 2 --dump-state " + file), 0);
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
  fs::path dir;
};

TEST_F(SpendKill, EveryTokenSpentThroughTheScreensIsOnDiskAsWhatItBought) {
  // A first launch accepts the agreement, skips the tutorial and holds the tokens.
  ASSERT_EQ(Run("--headless --autoplay-spend --skip-tutorial --frames 1 --grant Tokens=" + std::to_string(START_TOKENS)), 0);
  const std::map<std::string, Prices> prices = ShippedPrices();
  ASSERT_FALSE(prices.empty());
  int lastSpent = 0;
  for (int delayMs : {1500, 2500, 3500, 5000, 7000}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    const std::string binary = POPFALL_APP_BINARY, data = Data();
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] {
      execl(binary.c_str(), binary.c_str(), "--headless", "--skip-intro", "--autoplay-spend", "--data-dir", data.c_str(),
            "--log-level", "off", "--frames", "100000000", static_cast<char*>(nullptr));
    }));
    const nlohmann::json state = Dump();
    const int spent = START_TOKENS - state["inventory"]["Tokens"].get<int>();
    int paidFor = 0;
    for (const auto& [name, character] : state["characters"].items()) {
      const Prices& p = prices.at(name);
      if (character["unlocked"].get<bool>()) paidFor += p.unlock;
      int level = 0;
      for (const auto& skill : character["levels"]) level += skill.get<int>();
      for (int k = 0; k < level; ++k) paidFor += p.upgrades.at(static_cast<std::size_t>(k));
    }
    ASSERT_EQ(spent, paidFor) << "tokens out and purchases in were saved apart";
    EXPECT_GE(spent, lastSpent);
    lastSpent = spent;
  }
  EXPECT_GT(lastSpent, 0) << "the kills never came after a purchase";
}

}  // namespace
