// Data validator: checks the game's data files under a resources directory and
// prints "file:line: message" for each fault; exit 1 on any fault, 0 otherwise.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"
#include "game/core/static_strings.h"
#include "game/progression/character_catalogue.h"

namespace {

namespace fs = std::filesystem;
using popfall::DataError;

struct Fault {
  std::string file;
  int line = 0;  // 0: the fault is the whole file's
  std::string message;
};

// A resource path without extension, found as .csv or .txt as the game finds it.
std::optional<fs::path> FindTable(const fs::path& resources, std::string_view resource) {
  for (const char* extension : {".csv", ".txt"}) {
    fs::path candidate = resources / (std::string(resource) + extension);
    if (fs::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Fault ToFault(const std::string& file, const DataError& error) {
  std::string message = error.Column().empty() ? error.Message() : "column " + error.Column() + ": " + error.Message();
  return {file, error.Line(), std::move(message)};
}

std::vector<Fault> CheckCharacters(const fs::path& resources) {
  const std::string_view resource = popfall::StaticStrings::CSV::Characters;
  std::optional<fs::path> path = FindTable(resources, resource);
  std::optional<std::string> text = path ? ReadFile(*path) : std::nullopt;
  if (!text) {
    std::string where = (resources / (std::string(resource) + ".csv")).string();
    return {{where, 0, "Could not load CSV file '" + std::string(resource) + "'"}};
  }
  std::vector<Fault> faults;
  for (const DataError& error : popfall::CharacterCatalogue::Read(*text, resource).faults)
    faults.push_back(ToFault(path->string(), error));
  return faults;
}

// One checker per kind of data file; each answers every fault it finds.
struct Checker {
  std::string_view kind;
  std::vector<Fault> (*check)(const fs::path& resources);
};

constexpr Checker CHECKERS[] = {
    {"character table", CheckCharacters},
};

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: validate [resources-dir]\n"
               "Checks the game's data files and prints file:line: message for each fault.\n"
               "resources-dir defaults to %s\n",
               POPFALL_SOURCE_RESOURCES);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  const fs::path resources = argument.empty() ? fs::path(POPFALL_SOURCE_RESOURCES) : fs::path(argument);
  if (!fs::is_directory(resources)) {
    std::fprintf(stderr, "validate: '%s' is not a directory\n", resources.string().c_str());
    return 2;
  }
  std::size_t total = 0;
  for (const Checker& checker : CHECKERS) {
    std::vector<Fault> faults = checker.check(resources);
    for (const Fault& fault : faults) {
      if (fault.line > 0)
        std::printf("%s:%d: %s\n", fault.file.c_str(), fault.line, fault.message.c_str());
      else
        std::printf("%s: %s\n", fault.file.c_str(), fault.message.c_str());
    }
    if (!faults.empty())
      std::fprintf(stderr, "validate: %zu fault(s) in the %.*s\n", faults.size(),
                   static_cast<int>(checker.kind.size()), checker.kind.data());
    total += faults.size();
  }
  return total == 0 ? 0 : 1;
}
