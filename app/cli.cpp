// Command-line parsing with CLI11, then the checks that turn bad input into exit code 2.
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/recording.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "game/core/data_error.h"
#include "game/core/round_types.h"
#include "game/core/ui_types.h"
#include "game/playfield/kit_manager.h"
#include "game/services/save_store.h"
#include "game/ui/gallery_pick.h"

namespace popfall {

namespace fs = std::filesystem;

namespace {

// Past a billion frames (six months at 60 fps) a number is a typo, not a run.
constexpr uint64_t MAX_FRAMES = 1'000'000'000;

// CLI11 fills this struct with flag values as typed; Finish checks them and copies what passes
// into AppOptions. For most fields an empty string means the flag was not given, so an empty --kit
// counts as no kit. --frames and --seed are asked for with cli.count instead, so an empty value
// there is an error. Plain switches such as --headless and --fresh, and the --log-level text, skip
// this struct and are bound to AppOptions directly.
struct Raw {
  std::string size;
  std::vector<std::string> screenshots;
  // Besides naming the directory, a non-empty value here is what lets --clock-offset and --grant
  // through.
  std::string dataDir;
  std::string input, replay, record, config, trace, dumpState, resources, lang, kit, challenge, character, showPanel;
  // The default goes through ParseRendererChoice like a typed value, so it has to stay a name that
  // function accepts.
  std::string renderer = "auto";
  std::string autoplay;  // empty: no bot; "endless" (--autoplay alone) or "challenge"
  double clockOffset = 0;
  std::string grant;
  bool watch = false;
  std::string frames, seed;  // as typed: CLI11 would read 010 as octal and wrap -1
};

// One line, however long or strange the text it quotes.
CliExit Bad(const std::string& message) { return {2, "popfall: " + Excerpt(message)}; }

// Plain decimal digits from 0 to max: no sign, no 0x or leading-0 bases, no wrap.
std::optional<uint64_t> DecimalNumber(std::string_view text, uint64_t max) {
  uint64_t value = 0;
  // The digit check comes before from_chars because from_chars stops at the first odd character
  // and still reports success: "12abc" would give 12. Leading zeros change nothing in base 10, so
  // "010" is 10.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits comes back as an error code, not as a wrapped value.
  // 18446744073709551616, one past the largest, is refused by that code even where max is the full
  // range, as it is for --seed.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// "ITEM=N[,ITEM=N...]": names of inventory items (any letter case) and plain
// amounts from 1 to MAX_GRANT. An error names the piece that is wrong.
constexpr uint64_t MAX_GRANT = 1000000;
// Cuts one piece off the front per turn and returns either the list or the error text.
// "Tokens=5,BlackHole=3" has its comma at index 8: the first piece is "Tokens=5", nine characters
// are dropped, and the second turn finds no comma and returns both pairs. An item named twice
// gives two entries, in typed order.
std::variant<std::vector<std::pair<int, std::int32_t>>, std::string> ParseGrants(std::string_view text) {
  std::vector<std::pair<int, std::int32_t>> out;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    const size_t eq = piece.find('=');
    // An empty piece ends here too, so empty text, a doubled comma and a trailing comma are
    // errors: "Tokens=5," leaves nothing for the second turn.
    if (eq == std::string_view::npos) return "--grant expects ITEM=N, got '" + std::string(piece) + "'";
    auto item = EnumNames<InventoryItems>::Parse(piece.substr(0, eq));
    if (!item) return "--grant: '" + std::string(piece.substr(0, eq)) + "' is no inventory item (Tokens, BlackHole, Rainbow, LineExtender, GatlingGun)";
    auto amount = DecimalNumber(piece.substr(eq + 1), MAX_GRANT);
    if (!amount || *amount == 0)
      return "--grant: the amount in '" + std::string(piece) + "' must be a number from 1 to " + std::to_string(MAX_GRANT);
    // MAX_GRANT is far below the int32_t limit of 2147483647, so the narrowing cast loses nothing;
    // a larger maximum would have to stay under that limit.
    out.emplace_back(static_cast<int>(*item), static_cast<std::int32_t>(*amount));
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// A kit is a name under resources/Kits, never a path out of it.
bool IsKitName(std::string_view name) {
  // One leading "Kits/" is skipped for the check only; the caller keeps the name as typed. "Kits/"
  // alone leaves an empty name and fails, and so does a slash or a dot in the rest, which rules
  // out "../x".
  if (name.rfind("Kits/", 0) == 0) name.remove_prefix(5);
  return !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                              std::string_view::npos;
}

// Makes the directory with its parents, then proves it takes files by creating one. Success
// returns no value and failure returns the error text, the same convention as ReadFile.
std::optional<std::string> CheckWritableDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The result of create_directories is not looked at. What counts is whether a directory stands
  // there now, be it new or old.
  if (!fs::is_directory(dir, ec)) return "data directory '" + dir.string() + "' cannot be created";
  fs::path probe = dir / ".popfall-write-test";
  {
    // The inner block closes the probe before it is removed, since some systems refuse to delete
    // an open file.
    std::ofstream out(probe);
    if (!out) return "data directory '" + dir.string() + "' is not writable";
  }
  fs::remove(probe, ec);
  return std::nullopt;
}

// Changes out only on success. The error text leaves out the flag, which the callers put in front
// of it.
std::optional<std::string> ReadFile(const fs::path& file, std::string& out) {
  std::error_code ec;
  // One status query serves the three tests below, so each cause gets its own message. A pipe or
  // device is turned away before it is opened, because reading one could block or never end.
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return "cannot read '" + file.string() + "': no such file";
  if (fs::is_directory(status)) return "cannot read '" + file.string() + "': it is a directory";
  if (!fs::is_regular_file(status)) return "cannot read '" + file.string() + "': not a regular file";
  std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) return "cannot read '" + file.string() + "'";
  out = std::move(*text);
  return std::nullopt;
}

// Tries the file for writing; a file the try had to create is removed again,
// so a run refused by a later check leaves no empty screenshot or trace behind.
bool CanWrite(const fs::path& file) {
  std::error_code ec;
  // This has to be asked before the open, which creates a missing file; afterwards the two cases
  // look the same.
  const bool existed = fs::exists(file, ec);
  // Append mode leaves an existing file's contents alone, where a plain ofstream would empty it.
  // The stream is a temporary, so it is closed again before the remove below.
  if (!std::ofstream(file, std::ios::app)) return false;
  if (!existed) fs::remove(file, ec);
  return true;
}

std::optional<ScreenshotRequest> ParseScreenshot(const std::string& arg) {
  ScreenshotRequest request{arg, std::nullopt};
  size_t at = arg.rfind('@');
  // "@-1" or "@+5" is a frame number gone wrong, not part of a file name.
  const size_t digits = at == std::string::npos ? at : arg.find_first_not_of("+-", at + 1);
  // With an @ at the very end, digits is npos, which is not below the size, so the name is kept
  // whole with its @.
  if (at != std::string::npos && digits < arg.size() &&
      arg.find_first_not_of("0123456789", digits) == std::string::npos) {
    request.file = arg.substr(0, at);
    std::optional<uint64_t> frame = DecimalNumber(std::string_view(arg).substr(at + 1), MAX_FRAMES);
    if (!frame || *frame == 0) return std::nullopt;
    request.frame = *frame;
  }
  // Catches an empty argument as well as "@5", which has a frame but no file.
  if (request.file.empty()) return std::nullopt;
  return request;
}

// --input or --replay: the script, and its recording header when it has one.
std::optional<CliExit> ReadScript(const CLI::App& cli, const Raw& raw, AppOptions& o, std::optional<RecordingHeader>& header) {
  // These checks read o.autoplay, so Finish has to settle it before the call. Returning no value
  // means carry on, whether or not there is a script.
  if (!raw.replay.empty() && !raw.input.empty()) return Bad("--replay and --input both name a script: give one");
  if (!raw.replay.empty() && o.autoplay) return Bad("--replay plays the recorded touches alone: drop --autoplay");
  if (!raw.replay.empty() && o.autoplaySpend) return Bad("--replay plays the recorded touches alone: drop --autoplay-spend");
  if (raw.watch && raw.replay.empty()) return Bad("--watch shows a --replay in a window: give --replay FILE");
  const std::string& file = raw.replay.empty() ? raw.input : raw.replay;
  const std::string flag = raw.replay.empty() ? "--input" : "--replay";
  // Set before the early return below, so a run without a script leaves with replay false and its
  // headless flag untouched. A plain --replay turns headless on; with --watch only a typed
  // --headless does.
  o.replay = !raw.replay.empty();
  // A replay runs headless as fast as it can, unless it is watched.
  if (o.replay) o.headless = !raw.watch || cli.count("--headless");
  if (file.empty()) return std::nullopt;
  std::string text;
  if (auto problem = ReadFile(file, text)) return Bad(flag + ": " + *problem);
  auto parsed = engine::ParseInputScript(text);
  if (parsed.error) return Bad(file + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->what);
  o.inputFile = file;
  o.inputScript = std::move(parsed.events);
  // A script without a header is complete at this point: its events are kept and header stays
  // empty, so Finish applies nothing from it.
  if (!parsed.hasHeader) return std::nullopt;
  auto read = ReadRecordingHeader(parsed.header);
  if (auto* error = std::get_if<engine::ScriptError>(&read))
    return Bad(file + ":" + std::to_string(error->line) + ": " + error->what);
  // By now o.inputFile is set. Finish relies on that when it dereferences the path for any script
  // with a header.
  header = std::get<RecordingHeader>(read);
  return std::nullopt;
}

// Checks and conversions after CLI11 has the raw values.
std::optional<CliExit> Finish(const CLI::App& cli, const Raw& raw, AppOptions& o) {
  // The order of steps matters in this function. The autoplay choice comes before ReadScript,
  // which refuses it beside --replay, and ReadScript comes before the size and frame defaults,
  // because a replay can turn headless on. The first failed check ends the function with its
  // message.
  if (!raw.autoplay.empty()) {
    if (raw.autoplay != "endless" && raw.autoplay != "challenge")
      return Bad("--autoplay expects nothing, endless or challenge (--autoplay=challenge), got '" + raw.autoplay + "'");
    o.autoplay = true;
    o.autoplayChallenge = raw.autoplay == "challenge";
    if (o.autoplayChallenge && (!raw.challenge.empty() || o.play))
      return Bad("--autoplay=challenge plays the levels from the map in order: drop --challenge and --play");
  }
  std::optional<RecordingHeader> header;
  if (auto exit = ReadScript(cli, raw, o, header)) return exit;
  if (!raw.size.empty()) {
    auto size = ParseSurfaceSize(raw.size);
    if (!size) return Bad("--size expects WIDTHxHEIGHT between 16 and 8192, got '" + raw.size + "'");
    std::tie(o.width, o.height) = *size;
  } else {
    // Both defaults have the same 9:16 shape; the window is half the headless surface each way.
    o.width = o.headless ? 1080 : 540;
    o.height = o.headless ? 1920 : 960;
  }
  // A window run without --frames keeps no limit here, while a headless one gets 600 frames, ten
  // seconds at its fixed 1/60 s step.
  if (cli.count("--frames")) {
    std::optional<uint64_t> frames = DecimalNumber(raw.frames, MAX_FRAMES);
    if (!frames || *frames == 0)
      return Bad("--frames expects a whole number from 1 to " + std::to_string(MAX_FRAMES) + ", got '" + raw.frames + "'");
    o.frames = *frames;
  } else if (o.headless) {
    o.frames = 600;  // a headless run always ends
  }
  // seedGiven tells a typed --seed 1 from the default, which is also 1. Unlike a frame count, a
  // seed may be 0.
  if (cli.count("--seed")) {
    std::optional<uint64_t> seed = DecimalNumber(raw.seed, std::numeric_limits<uint64_t>::max());
    if (!seed) return Bad("--seed expects a whole number from 0 to 18446744073709551615, got '" + raw.seed + "'");
    o.seed = *seed;
    o.seedGiven = true;
  }
  if (!raw.lang.empty()) o.language = raw.lang;
  if (!raw.kit.empty()) {
    if (!IsKitName(raw.kit)) return Bad("--kit expects a kit name under resources/Kits (letters, digits, _ and -), got '" + raw.kit + "'");
    o.kit = raw.kit;
  }
  if (!raw.showPanel.empty()) {
    // Parsed only as a test: the result is dropped and the text is stored as typed. The challenge
    // id below is handled the same way.
    if (!popfall::ParseGalleryPick(raw.showPanel))
      return Bad("--show-panel: no panel '" + raw.showPanel + "' (HUD, Pause, GameOverlay, EOR, Reward, Popups.YesNo, ...)");
    o.showPanel = raw.showPanel;
  }
  if (!raw.challenge.empty()) {
    if (!KitManager::ParseChallengeID(raw.challenge))
      return Bad("--challenge expects a level id like C01L03 (chapter and level from 1, two digits each), got '" + raw.challenge + "'");
    if (!raw.kit.empty()) return Bad("--challenge plays the level's own kit: drop --kit");
    o.challenge = raw.challenge;
  }
  if (!raw.character.empty()) o.character = raw.character;
  if (header) {
    // Marks which settings were typed, a difference the values in o no longer show. The entries
    // are matched by position, so their order here must follow the struct's.
    const GivenOnCommandLine given{cli.count("--seed") > 0, !raw.size.empty(),       !raw.kit.empty(),
                                   !raw.lang.empty(),         !raw.character.empty(), cli.count("--frames") > 0,
                                   !raw.challenge.empty()};
    o.inputNote = ApplyRecordingHeader(*header, given, *o.inputFile, o);
    o.inputOrigin = header->origin;
  }
  if (!engine::Log::ParseLevel(o.logLevel)) return Bad("--log-level expects debug, info, warning, error or off, got '" + o.logLevel + "'");

  // Runs after the frame limit is settled, so the headless default counts too: --headless with
  // --screenshot a.png@700 and no script or --frames fails, because 700 is past 600. Without a
  // limit, a frame up to MAX_FRAMES is accepted.
  for (const std::string& s : raw.screenshots) {
    auto request = ParseScreenshot(s);
    if (!request) return Bad("--screenshot expects FILE or FILE@FRAME (frame from 1), got '" + s + "'");
    if (request->frame && o.frames && *request->frame > *o.frames)
      return Bad("--screenshot frame " + std::to_string(*request->frame) + " is after the last frame (" +
                 std::to_string(*o.frames) + ")");
    if (!CanWrite(request->file)) return Bad("cannot write screenshot '" + request->file.string() + "'");
    o.screenshots.push_back(*request);
  }

  o.dataDir = DefaultDataDir(raw.dataDir.empty() ? std::nullopt : std::optional<std::string>(raw.dataDir));
  // Kept apart because dataDir is filled in either case and no longer shows whether the flag was
  // given.
  o.dataDirGiven = !raw.dataDir.empty();
  if (auto problem = CheckWritableDir(o.dataDir)) return Bad(*problem);

  if (!raw.resources.empty()) {
    std::error_code ec;
    // The error_code form returns false for a path that cannot be examined instead of throwing, so
    // that case ends in the same one-line message.
    if (!fs::is_directory(raw.resources, ec)) return Bad("resources directory '" + raw.resources + "' does not exist");
    o.resourcesDir = raw.resources;
  }
  auto renderer = engine::ParseRendererChoice(raw.renderer);
  if (!renderer) return Bad("--renderer expects auto, gpu or framebuffer, got '" + raw.renderer + "'");
  o.renderer = *renderer;
  // Asks cli.count because 0 is both the default and a value that can be typed; even
  // --clock-offset 0 needs --data-dir.
  if (cli.count("--clock-offset")) {
    if (!std::isfinite(raw.clockOffset)) return Bad("--clock-offset expects a number of seconds");
    // A player's own save never holds shifted times.
    if (raw.dataDir.empty()) return Bad("--clock-offset is accepted only with --data-dir (a test data directory)");
    o.clockOffsetSeconds = raw.clockOffset;
  }
  if (cli.count("--grant")) {
    // Stock that was never bought belongs in a test save only, and a recording could not replay it.
    if (raw.dataDir.empty()) return Bad("--grant is accepted only with --data-dir (a test data directory)");
    if (!raw.record.empty()) return Bad("--grant changes the save before the round: it cannot be recorded");
    auto grants = ParseGrants(raw.grant);
    if (auto* problem = std::get_if<std::string>(&grants)) return Bad(*problem);
    // The error text has already returned above, so the variant can only hold the list here.
    o.grants = std::get<0>(grants);
  }
  if (!raw.config.empty()) {
    // The file is read only to prove that it can be; the text is dropped and just the path goes
    // on.
    std::string text;
    if (auto problem = ReadFile(raw.config, text)) return Bad("--config: " + *problem);
    o.configFile = raw.config;
  }
  if (!raw.record.empty()) {
    // fs::equivalent compares the files and not their spelling, so ./run.txt and run.txt count as
    // one. If the record file does not exist yet, the call returns false and the check passes.
    std::error_code ec;
    // Opening the recorder empties its file: never the script this run plays.
    if (o.inputFile && fs::equivalent(raw.record, *o.inputFile, ec))
      return Bad("--record '" + raw.record + "' is the script this run plays; record to another file");
    // CanWrite opens for append, so an older recording is still whole if the --trace or
    // --dump-state check below ends the run.
    if (!CanWrite(raw.record)) return Bad("cannot write --record file '" + raw.record + "'");
    o.recordFile = raw.record;
  }
  if (!raw.trace.empty()) {
    if (!CanWrite(raw.trace)) return Bad("cannot write --trace file '" + raw.trace + "'");
    o.traceFile = raw.trace;
  }
  if (!raw.dumpState.empty()) {
    if (!CanWrite(raw.dumpState)) return Bad("cannot write --dump-state file '" + raw.dumpState + "'");
    o.dumpStateFile = raw.dumpState;
  }
  return std::nullopt;
}

}  // namespace

// Works in two passes: CLI11 fills o and raw during parse, then Finish checks and converts. The
// flags are bound by reference, so o and raw are declared before cli and must live as long as it
// does. A failure in either pass returns a CliExit, and the partly filled options are dropped.
std::variant<AppOptions, CliExit> ParseCommandLine(int argc, char** argv) {
  AppOptions o;
  Raw raw;
  CLI::App cli{"Popfall: a portrait bubble shooter.", "popfall"};
  cli.footer(
      "Controls: pull back from the launcher like a slingshot, or touch above it to aim at the finger;\n"
      "release to fire (a pull shorter than about two bubbles fires nothing). Left/Right arrows aim, Space fires.\n"
      "Swap the launcher bubble with the next one: tap the next bubble, the right mouse button, or Down.\n"
      "Keys 1, 2, 3, 4 load a held black hole, rainbow, line extender or gatling gun into the launcher bubble.\n"
      "Q fires the character's ability once its meter is full. Escape pauses (back); F3 shows frame times.\n\n"
      "Exit codes: 0 done, 1 a screenshot or trace could not be written, 2 bad arguments or data\n"
      "(one line says what and where), 3 the game ran but progress could not be saved.");
  // On --version CLI11 throws CallForVersion out of parse, which the first catch below turns into
  // exit code 0.
  cli.set_version_flag("--version", std::string("popfall ") + POPFALL_VERSION);
  // A flag given twice keeps its last value (scripts append overrides); --screenshot collects all.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // The flag table: one line per flag.
  cli.add_flag("--headless", o.headless, "Run without a window on an off-screen surface, fixed 1/60 s frames");
  // Bound as text so that DecimalNumber decides what counts as a number. A new option belongs
  // below the option_defaults call, which affects only options added after it.
  cli.add_option("--frames", raw.frames, "Stop after N frames (headless default 600)");
  cli.add_option("--seed", raw.seed, "Seed for all game randomness (default 1 headless, random in a window)");
  cli.add_option("--size", raw.size, "Surface or window size WxH (headless default 1080x1920, window 540x960)");
  cli.add_option("--input", raw.input, "Replay an input script (FRAME down|move|up X Y, FRAME back)");
  cli.add_option("--replay", raw.replay, "Play a recording headless as fast as it goes (no bot, a save in memory)");
  cli.add_flag("--watch", raw.watch, "With --replay: show it in a window at real speed");
  cli.add_option("--record", raw.record, "Record this session's input, with its seed and options, as a script");
  // Replaces the keep-last policy for this flag. allow_extra_args(false) gives each --screenshot
  // one value; a vector option would otherwise also swallow the bare words that follow it.
  cli.add_option("--screenshot", raw.screenshots, "Save a PNG: FILE for the last frame, FILE@FRAME; repeatable")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->allow_extra_args(false);
  cli.add_option("--data-dir", raw.dataDir, "Save directory (default $XDG_DATA_HOME/popfall)");
  cli.add_option("--resources", raw.resources, "Resource directory (default: $POPFALL_RESOURCES, installed, source)");
  cli.add_flag("--render-all", o.renderAll, "Paint every frame whole (headless: not only the saved ones)");
  cli.add_option("--renderer", raw.renderer, "How a window presents: auto, gpu or framebuffer (default auto)");
  cli.add_flag("--fresh", o.fresh, "Start with an empty save");
  cli.add_flag("--skip-tutorial", o.skipTutorial, "Mark the tutorial complete, so progress is saved from the first round");
  cli.add_flag("--skip-intro", o.skipIntro, "Leave out the logos at start-up (the agreement still shows until accepted)");
  cli.add_option("--lang", raw.lang, "Interface language code (en, ar, ja, ...)");
  cli.add_option("--config", raw.config, "Settings file (JSON) overriding remote addresses and tuning");
  cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
  cli.add_option("--trace", raw.trace, "Write a JSON-lines event trace");
  cli.add_option("--dump-state", raw.dumpState, "Write the final state as JSON at exit");
  cli.add_flag("--play", o.play,
               "Straight into an endless round (and the next after each end): no start-up scenes, no menus");
  // The braces hold the value stored when the flag stands alone. Another value needs the equals
  // sign: in "--autoplay challenge" the second word is a stray argument, which CLI11 rejects.
  cli.add_flag("--autoplay{endless}", raw.autoplay,
               "A bot plays through the same pointer input as a player: endless rounds, or with "
               "--autoplay=challenge the challenge map's levels in order; it accepts the agreement "
               "only in a --data-dir");
  cli.add_flag("--autoplay-spend", o.autoplaySpend,
               "The bot spends its tokens on unlocks and upgrades through the character screens; with --autoplay "
               "it plays rounds between, alone it only shops");
  cli.add_option("--show-panel", raw.showPanel, "Open this panel for screenshots: a menu screen in the menus, the others over a sample round (HUD, Pause, Store, ...)");
  cli.add_option("--kit", raw.kit, "Start each round on this kit alone (a name under resources/Kits)");
  cli.add_option("--challenge", raw.challenge, "Play every round on this challenge level (C01L03: chapter 1, level 3)");
  cli.add_option("--character", raw.character, "Equip this unlocked character (saved, as choosing it would be)");
  cli.add_option("--grant", raw.grant, "Add ITEM=N[,ITEM=N...] to the inventory at start, e.g. BlackHole=3 (needs --data-dir)");
  // Bound as a double, so text that is not a number already fails in parse and never reaches
  // Finish.
  cli.add_option("--clock-offset", raw.clockOffset, "Shift the game's clock by SECONDS to try the energy recharge (needs --data-dir)");
  try {
    // CallForVersion derives from Success, and Success from ParseError, so the catches run from
    // narrowest to widest. In the opposite order --help and --version would end as bad arguments
    // with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    return CliExit{0, std::string("popfall ") + POPFALL_VERSION + "\n"};
  } catch (const CLI::Success&) {
    return CliExit{0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return Bad(std::string(e.what()) + " (see --help)");
  }
  if (auto exit = Finish(cli, raw, o)) return *exit;
  return o;
}

}  // namespace popfall
