// The recording header: its lines, its reader, its precedence under the command line, and the origin checks.
#include "app/recording.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/playfield/kit_manager.h"

namespace popfall {

namespace fs = std::filesystem;
using engine::ScriptError;

// Turns a recording's header into session settings and back. RecordingHeaderLines writes the
// settings out as "key value" lines; ReadRecordingHeader takes the parsed entries back through the
// HEADER_KEYS table, and ApplyRecordingHeader lays the result under what the command line gave.
// DataFingerprint supplies the value of the "data" line, and OriginWarnings later compares it with
// the fingerprint of the data now in use. A key has to be spelled the same in the writer and in
// the table, or a recording would be refused when it is read back.
std::optional<std::pair<int, int>> ParseSurfaceSize(std::string_view text) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  std::istringstream in{std::string(text)};
  // Reading one more character after the height catches trailing text: "800x600" leaves nothing
  // for it and passes, while "800x600a" fills extra and fails. A number too large for int fails
  // the stream.
  if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || (in >> extra) || w < 16 || h < 16 || w > 8192 || h > 8192)
    return std::nullopt;
  return std::pair{w, h};
}

namespace {

// Accepts bare decimal digits only: from_chars takes no sign or leading space for an unsigned
// value, and reports overflow past 64 bits through ec. For "12a" it stops at the "a", so the check
// on end rejects it.
std::optional<uint64_t> ParseCount(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One header key: how it reads into the header, or what was wrong with its value.
using KeyReader = std::optional<std::string> (*)(const std::string& value, RecordingHeader& h);

std::optional<std::string> NeedsNoValue(const std::string& value) {
  return value.empty() ? std::nullopt : std::optional<std::string>("takes no value");
}
// A template because the header keeps some texts as plain strings, where empty means absent, and
// others as optionals.
template <class Text>  // std::string or std::optional<std::string>
std::optional<std::string> NeedsText(const std::string& value, Text& into) {
  if (value.empty()) return "needs a value";
  into = value;
  return std::nullopt;
}
std::optional<std::string> NeedsCount(const std::string& value, std::optional<uint64_t>& into) {
  into = ParseCount(value);
  return into ? std::nullopt : std::optional<std::string>("expects a whole number, got '" + value + "'");
}

struct HeaderKey {
  const char* key;
  KeyReader read;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// KeyReader. Entries are looked up by key, so their order here is free.
const HeaderKey HEADER_KEYS[] = {
    {"seed", [](const std::string& v, RecordingHeader& h) { return NeedsCount(v, h.seed); }},
    {"frames", [](const std::string& v, RecordingHeader& h) { return NeedsCount(v, h.frames); }},
    {"size",
     [](const std::string& v, RecordingHeader& h) -> std::optional<std::string> {
       h.size = ParseSurfaceSize(v);
       if (!h.size) return "expects WIDTHxHEIGHT between 16 and 8192, got '" + v + "'";
       return std::nullopt;
     }},
    {"kit", [](const std::string& v, RecordingHeader& h) { return NeedsText(v, h.kit); }},
    {"challenge",
     [](const std::string& v, RecordingHeader& h) -> std::optional<std::string> {
       // The parse only checks the form. The header keeps the text, and Run parses it again and
       // looks the level up in the catalogue.
       if (!KitManager::ParseChallengeID(v)) return "expects a level id like C01L03, got '" + v + "'";
       h.challenge = v;
       return std::nullopt;
     }},
    {"lang", [](const std::string& v, RecordingHeader& h) { return NeedsText(v, h.lang); }},
    {"character", [](const std::string& v, RecordingHeader& h) { return NeedsText(v, h.character); }},
    {"clock",
     [](const std::string& v, RecordingHeader& h) -> std::optional<std::string> {
       double seconds = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
       // from_chars also reads "inf" and "nan" as doubles, so the finite check is needed on top of
       // the full-length one.
       if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds))
         return "expects seconds, got '" + v + "'";
       h.clock = seconds;
       return std::nullopt;
     }},
    {"skip-tutorial",
     [](const std::string& v, RecordingHeader& h) {
       // Setting the flag before the value is checked does no harm: a problem makes
       // ReadRecordingHeader return the error and drop the whole header.
       h.skipTutorial = true;
       return NeedsNoValue(v);
     }},
    {"play",
     [](const std::string& v, RecordingHeader& h) {
       h.play = true;
       return NeedsNoValue(v);
     }},
    {"fresh",
     [](const std::string& v, RecordingHeader& h) {
       h.origin.fresh = true;
       return NeedsNoValue(v);
     }},
    {"version", [](const std::string& v, RecordingHeader& h) { return NeedsText(v, h.origin.version); }},
    {"data", [](const std::string& v, RecordingHeader& h) { return NeedsText(v, h.origin.data); }},
};

// Joins names for the log line: three items give "seed, size and kit", two give "seed and size",
// one stands alone.
std::string JoinList(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

// Stops at the first problem and reports that entry's line. No entries at all gives a header with
// nothing set, which is not an error.
std::variant<RecordingHeader, ScriptError> ReadRecordingHeader(const std::vector<engine::HeaderEntry>& entries) {
  RecordingHeader header;
  std::vector<std::string> seen;
  for (const engine::HeaderEntry& entry : entries) {
    const auto* key = std::find_if(std::begin(HEADER_KEYS), std::end(HEADER_KEYS),
                                   [&](const HeaderKey& k) { return entry.key == k.key; });
    if (key == std::end(HEADER_KEYS)) return ScriptError{entry.line, "unknown header entry '" + entry.key + "'"};
    // Checked before the value is read, so a repeated key can't overwrite the first one.
    if (std::find(seen.begin(), seen.end(), entry.key) != seen.end())
      return ScriptError{entry.line, "header entry '" + entry.key + "' given twice"};
    seen.push_back(entry.key);
    if (auto problem = key->read(entry.value, header)) return ScriptError{entry.line, "'" + entry.key + "' " + *problem};
    // A level plays its own kit: a session never had both.
    if (header.kit && header.challenge) return ScriptError{entry.line, "'kit' and 'challenge' cannot both be given"};
  }
  return header;
}

// The seed comes separately from the options because Run may have drawn it from the system clock.
// Optional settings get a line only when they were set.
std::vector<std::string> RecordingHeaderLines(const AppOptions& o, uint64_t seed, double clock,
                                              const std::string& dataFingerprint) {
  std::vector<std::string> lines;
  lines.push_back("seed " + std::to_string(seed));
  lines.push_back("size " + std::to_string(o.width) + "x" + std::to_string(o.height));
  if (o.kit) lines.push_back("kit " + *o.kit);
  if (o.challenge) lines.push_back("challenge " + *o.challenge);
  if (o.language) lines.push_back("lang " + *o.language);
  if (o.character) lines.push_back("character " + *o.character);
  char clockText[64];
  // Shortest text that reads back as the same double.
  auto [end, ec] = std::to_chars(clockText, clockText + sizeof clockText, clock);
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  if (ec == std::errc()) lines.push_back("clock " + std::string(clockText, end));
  if (o.skipTutorial) lines.push_back("skip-tutorial");
  if (o.play) lines.push_back("play");
  // A replay runs on an empty save: whether this session did too decides whether it can match.
  if (o.fresh || o.replay) lines.push_back("fresh");
  lines.push_back(std::string("version ") + POPFALL_VERSION);
  lines.push_back("data " + dataFingerprint);
  return lines;
}

std::string ApplyRecordingHeader(const RecordingHeader& h, const GivenOnCommandLine& given, const fs::path& file,
                                 AppOptions& o) {
  std::vector<std::string> fromHeader, fromCommandLine;
  // Sorts one setting into three cases: absent from the header, it is left alone and unmentioned;
  // given by the command line, it is only named in the note; otherwise apply copies it into the
  // options.
  auto take = [&](bool present, bool givenHere, const char* name, auto&& apply) {
    if (!present) return;
    if (givenHere) {
      fromCommandLine.push_back(name);
      return;
    }
    apply();
    fromHeader.push_back(name);
  };
  take(h.seed.has_value(), given.seed, "seed", [&] {
    o.seed = *h.seed;
    o.seedGiven = true;
  });
  take(h.size.has_value(), given.size, "size", [&] { std::tie(o.width, o.height) = *h.size; });
  // The kit and the challenge level are one choice, what the rounds play: the
  // command line's choice of either replaces the header's choice of either.
  const bool levelGiven = given.kit || given.challenge;
  // With "kit" in the header and --challenge on the command line, the header's kit is dropped, so
  // the options never end up holding both.
  take(h.kit.has_value(), levelGiven, "kit", [&] { o.kit = h.kit; });
  take(h.challenge.has_value(), levelGiven, "challenge", [&] { o.challenge = h.challenge; });
  take(h.lang.has_value(), given.lang, "lang", [&] { o.language = h.lang; });
  take(h.character.has_value(), given.character, "character", [&] { o.character = h.character; });
  // No command line flag is weighed against the clock here, so a header that has one always sets
  // it.
  take(h.clock.has_value(), false, "clock", [&] { o.sessionClock = h.clock; });
  // Switches can only be turned on, so the option's own value serves as the "given" flag.
  take(h.skipTutorial, o.skipTutorial, "skip-tutorial", [&] { o.skipTutorial = true; });
  take(h.play, o.play, "play", [&] { o.play = true; });
  // A count of 0 is treated like a missing one; taking it as the end would stop the run on its
  // first frame.
  const bool knowsEnd = h.frames && *h.frames > 0;
  take(knowsEnd, given.frames, "frames", [&] { o.frames = *h.frames; });
  std::string note = "Input " + file.string() + ": ";
  note += fromHeader.empty() ? "nothing" : JoinList(fromHeader);
  note += " from its header";
  if (!fromCommandLine.empty()) note += "; " + JoinList(fromCommandLine) + " from the command line";
  if (!knowsEnd && o.replay && !given.frames && !o.inputScript.empty()) {
    // A session that died before its end: replay up to its last event.
    o.frames = o.inputScript.back().frame;
    note += "; it never recorded its end, so it replays to its last event (frame " + std::to_string(*o.frames) + ")";
  }
  return note;
}

std::string DataFingerprint(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec));
  // Directory iteration has no fixed order, and the hash depends on order. Sorting the relative
  // paths makes equal trees hash alike wherever the root lies.
  std::sort(files.begin(), files.end());
  // FNV-1a over each name and its bytes: stable across machines and runs.
  uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&](const char* bytes, size_t n) {
    // Without the cast, a byte of 0x80 or more could be sign-extended where char is signed and
    // change the upper bits of the hash.
    for (size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
  };
  for (const fs::path& file : files) {
    const std::string name = file.generic_string();
    // The extra byte is the name's terminating zero. It keeps name and contents apart, so file
    // "ab" holding "c" feeds different bytes than file "a" holding "bc".
    mix(name.data(), name.size() + 1);
    std::ifstream in(root / file, std::ios::binary);
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) mix(buffer, static_cast<size_t>(in.gcount()));
  }
  // Sixteen hex digits, padded with zeros, and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The three checks are independent, so one recording can draw several warnings. A version or
// fingerprint the header lacks is passed over.
std::vector<std::string> OriginWarnings(const RecordingOrigin& recorded, const std::string& dataNow, bool replay) {
  std::vector<std::string> warnings;
  const std::string mayPart = ": the replay may part from the session";
  if (!recorded.version.empty() && recorded.version != POPFALL_VERSION)
    warnings.push_back("recorded by popfall " + recorded.version + ", this is " + POPFALL_VERSION + mayPart);
  if (!recorded.data.empty() && recorded.data != dataNow)
    warnings.push_back("recorded on other game data (data " + recorded.data + ", here " + dataNow + ")" + mayPart);
  // Only for a replay, which runs on an empty save; plain --input may run on the player's own.
  if (replay && !recorded.fresh)
    warnings.push_back("recorded on a save that was not fresh; a replay starts from an empty save" + mayPart);
  return warnings;
}

}  // namespace popfall
