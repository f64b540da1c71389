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

#include "engine/core/read_file.h"
#include "game/core/data_error.h"
#include "game/presentation/tint_palette.h"
#include "game/presentation/ui_style.h"
#include "game/startup/start_up_tuning.h"
#include "game/core/static_strings.h"
#include "game/core/tuning.h"
#include "game/playfield/difficulty_sets.h"
#include "game/playfield/challenge_check.h"
#include "game/playfield/kit_check.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/score_tuning.h"
#include "game/progression/stat_milestones.h"
#include "game/progression/stats_manager.h"
#include "game/services/loc_check.h"
#include "game/services/remote_config.h"
#include "game/ui/ftue_check.h"
#include "game/ui/layout_check.h"

namespace {

namespace fs = std::filesystem;
using popfall::DataError;

// Runs the game's data checks on one resources directory and brings what they find into one form:
// file, line and message. main picks the directory and walks the checker table in order; each
// checker returns its own list, so faults in one kind of data do not stop the next. Tables and
// tuning files are read here, and their DataErrors converted, whether returned, collected or
// thrown; the other kinds are read by check functions of their own, whose results are only copied
// over. The total decides the exit code.
struct Fault {
  std::string file;
  int line = 0;  // 0: the fault is the whole file's
  std::string message;
};

// A resource path without extension, found as .csv or .txt as the game finds it.
std::optional<fs::path> FindTable(const fs::path& resources, std::string_view resource) {
  // The order matters: when both files exist, the .csv is taken and the .txt is not looked at.
  for (const char* extension : {".csv", ".txt"}) {
    fs::path candidate = resources / (std::string(resource) + extension);
    if (fs::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

// The file name comes from the caller, the rest from the error. An error in column "Cost" with
// message "not a number" becomes "column Cost: not a number"; without a column the message stands
// alone.
Fault ToFault(const std::string& file, const DataError& error) {
  std::string message = error.Column().empty() ? error.Message() : "column " + error.Column() + ": " + error.Message();
  return {file, error.Line(), std::move(message)};
}

// A table found as the game finds it, read by `read` into its faults; a missing
// table is one fault naming the file the game would have looked for.
template <typename Read>
std::vector<Fault> CheckTable(const fs::path& resources, std::string_view resource, Read read) {
  std::optional<fs::path> path = FindTable(resources, resource);
  // A table that is found but cannot be read also ends as nullopt, and so takes the same branch as
  // a missing one.
  std::optional<std::string> text = path ? engine::ReadWholeFile(*path) : std::nullopt;
  if (!text) {
    std::string where = (resources / (std::string(resource) + ".csv")).string();
    return {{where, 0, "Could not load CSV file '" + std::string(resource) + "'"}};
  }
  std::vector<Fault> faults;
  // The reader gets the resource name, not the path; the real path, with the extension that was
  // found, is put in by ToFault.
  for (const DataError& error : read(*text, resource)) faults.push_back(ToFault(path->string(), error));
  return faults;
}

std::vector<Fault> CheckCharacters(const fs::path& resources) {
  return CheckTable(resources, popfall::StaticStrings::CSV::Characters, [](std::string_view text, std::string_view name) {
    // The lambda returns by value, so the fault list outlives the temporary that Read returns.
    return popfall::CharacterCatalogue::Read(text, name).faults;
  });
}

std::vector<Fault> CheckDifficultySets(const fs::path& resources) {
  return CheckTable(resources, popfall::StaticStrings::CSV::DifficultySets, popfall::CheckDifficultySets);
}

// Tuning files are optional (the code holds the defaults), but one that is
// present must parse: the game refuses to start on it.
struct TuningParser {
  std::string_view resource;
  // Parsed values are dropped: a parser reports only by throwing DataError, which CheckTuning
  // catches.
  void (*parse)(std::string_view text, std::string_view fileName);
};

// The lambdas capture nothing, so they convert to plain function pointers; they also drop return
// values and supply extra arguments. Paths here carry their extension, unlike those given to
// FindTable.
constexpr TuningParser TUNING_PARSERS[] = {
    {"Tuning/round.json", [](std::string_view t, std::string_view f) { popfall::ParseRoundTuning(t, f); }},
    {"Tuning/score.json", [](std::string_view t, std::string_view f) { popfall::ParseScoreTuning(t, f); }},
    {"Tuning/remote.json",
     [](std::string_view t, std::string_view f) {
       // ConfigText takes the name first and the text second, the reverse of the parser's own
       // parameters.
       popfall::MergeRemoteConfig(popfall::ConfigText{std::string(f), std::string(t)}, std::nullopt);
     }},
    {"Tuning/milestones.json",
     [](std::string_view t, std::string_view f) { popfall::ParseStatMilestones(t, f, popfall::StatsManager::MILESTONES_PER_STAT); }},
};

// Every tint carries white text (a button) and is text on a card (an outline
// button, a rarity), so each must read at 4.5 : 1 on both.
std::vector<std::string> PaletteContrastFaults(const popfall::TintPaletteColors& palette) {
  namespace style = popfall::ui_style;
  std::vector<std::string> faults;
  for (const auto& category : popfall::EnumNames<popfall::ColorVariantCategories>::Entries()) {
    // A name's position in this list is also its index into the palette, so the two must keep the
    // same order.
    const std::vector<std::string_view> names = popfall::TintIndexNames(category.value);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Contrast is measured on the opaque colour, whatever alpha the palette gives it.
      const engine::Color c = palette.At(category.value, static_cast<int>(i)).WithAlpha(1);
      const float onWhite = style::ContrastRatio(c, engine::Color::White()), onCard = style::ContrastRatio(c, style::CARD);
      // Ratios are cut to four characters, not rounded, so a failing 4.497 prints as 4.49 and not
      // as a puzzling 4.50.
      if (onWhite < 4.5f || onCard < 4.5f)
        faults.push_back(std::string(category.name) + "." + std::string(names[i]) + ": contrast " +
                         std::to_string(onWhite).substr(0, 4) + " with white text and " + std::to_string(onCard).substr(0, 4) +
                         " on a card; expected at least 4.5 for both");
    }
  }
  return faults;
}

std::vector<Fault> CheckTuning(const fs::path& resources) {
  std::vector<Fault> faults;
  // The start-up timings never stop a launch, but a bad one is a fault of the data all the same.
  if (const fs::path path = resources / popfall::STARTUP_TUNING; fs::exists(path)) {
    // This parser and the palette's add their errors to a list, so one run can report several per
    // file; the parsers in the table below throw, and stop at their first.
    std::vector<DataError> bad;
    popfall::ParseStartUpTuning(engine::ReadWholeFile(path).value_or(""), path.string(), bad);
    for (const DataError& error : bad) faults.push_back(ToFault(path.string(), error));
  }
  if (const fs::path path = resources / popfall::TINT_PALETTE_TUNING; fs::exists(path)) {
    std::vector<DataError> bad;
    const std::string text = engine::ReadWholeFile(path).value_or("");
    const popfall::TintPaletteColors palette = popfall::ParseTintPalette(text, path.string(), bad);
    for (const DataError& error : bad) faults.push_back(ToFault(path.string(), error));
    for (std::string& fault : PaletteContrastFaults(palette)) faults.push_back({path.string(), 0, std::move(fault)});
  }
  for (const TuningParser& tuning : TUNING_PARSERS) {
    fs::path path = resources / tuning.resource;
    if (!fs::exists(path)) continue;
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) {
      faults.push_back({path.string(), 0, "cannot be read"});
      continue;
    }
    try {
      // The try is inside the loop, so a bad file costs one fault and the remaining files are
      // still parsed.
      tuning.parse(*text, path.string());
    } catch (const DataError& error) {
      faults.push_back(ToFault(path.string(), error));
    }
  }
  return faults;
}

std::vector<Fault> CheckKits(const fs::path& resources) {
  std::vector<Fault> faults;
  // File and line are already set by CheckKitFiles, so no path is added here.
  for (popfall::KitFault& fault : popfall::CheckKitFiles(resources))
    faults.push_back({std::move(fault.file), fault.line, std::move(fault.message)});
  return faults;
}

// One checker per kind of data file; each answers every fault it finds.
struct Checker {
  std::string_view kind;
  std::vector<Fault> (*check)(const fs::path& resources);
};

// Rows run, and print, from top to bottom. A new kind of data needs only a row here; its kind is
// the wording used in the summary on stderr.
constexpr Checker CHECKERS[] = {
    {"character table", CheckCharacters},
    {"difficulty sets", CheckDifficultySets},
    {"tuning files", CheckTuning},
    {"kit maps", CheckKits},
    {"challenge levels", [](const fs::path& r) { std::vector<Fault> f; for (auto& x : popfall::CheckChallengeFiles(r)) f.push_back({x.file, x.line, x.message}); return f; }},
    {"string table", [](const fs::path& r) { std::vector<Fault> f; for (auto& x : popfall::CheckLocStrings(r)) f.push_back({x.file, x.line, x.message}); return f; }},
    {"panel layouts", [](const fs::path& r) { std::vector<Fault> f; for (auto& x : popfall::CheckPanelLayouts(r)) f.push_back({x.file, x.line, x.message}); return f; }},
    {"tutorial", [](const fs::path& r) { std::vector<Fault> f; for (auto& x : popfall::CheckTutorialFile(r)) f.push_back({x.file, x.line, x.message}); return f; }},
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
    // 2 means the check never ran, which keeps it apart from 1, faults found.
    return 2;
  }
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  // An empty argument counts as none given and selects the default directory.
  const fs::path resources = argument.empty() ? fs::path(POPFALL_SOURCE_RESOURCES) : fs::path(argument);
  // Without this test a mistyped path would be reported as missing tables, while the optional
  // tuning files would be passed over silently.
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
    // Summaries go to stderr, so stdout holds nothing but fault lines for other tools to read. The
    // kind is a string_view, hence printed with an explicit length.
    if (!faults.empty())
      std::fprintf(stderr, "validate: %zu fault(s) in the %.*s\n", faults.size(),
                   static_cast<int>(checker.kind.size()), checker.kind.data());
    total += faults.size();
  }
  // The count itself is not returned: POSIX systems keep only the low eight bits of an exit
  // status, so 256 faults would look like success.
  return total == 0 ? 0 : 1;
}
