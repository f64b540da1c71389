// Reading back an analytics.jsonl file: one parsed event per line.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace popfall::testing {

// Reads an events file back for tests, one vector entry per line in file order; AnalyticsNames
// builds on that and keeps just the event names. A line that is not JSON fails the calling test
// but still takes its place.
inline std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, bad text comes back as a discarded value.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "not JSON: " << line;
    events.push_back(std::move(event));
  }
  return events;
}

inline std::vector<std::string> AnalyticsNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  for (const nlohmann::json& event : AnalyticsLines(file)) names.push_back(event.value("name", ""));
  return names;
}

}  // namespace popfall::testing
