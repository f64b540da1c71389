// Parsing and writing input scripts and their recording header.
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>


namespace engine {

namespace {

// Reads input scripts into events and writes events back as the same text. ParseInputScript takes
// the text line by line, tests the first non-blank line for the recording magic, cuts comments,
// and passes the words to the header list or to ParseLine; it stops at the first error and keeps
// what was read before it. ScriptRecorder writes the magic, the header and then each event through
// FormatScriptEvent. Open reserves a fixed-width frame count that Finish later overwrites.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, so the script text must outlive them.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word has to be consumed, so "12x" fails, as does a number out of range for T.
  return ec == std::errc() && end == word.data() + word.size();
}

std::optional<InputEventType> PointerType(std::string_view phase) {
  if (phase == "down") return InputEventType::PointerDown;
  if (phase == "move") return InputEventType::PointerMove;
  if (phase == "up") return InputEventType::PointerUp;
  if (phase == "cancel") return InputEventType::PointerCancel;
  return std::nullopt;
}

// Parses one non-empty, comment-free line; an error message, or nothing on success.
std::optional<std::string> ParseLine(const std::vector<std::string_view>& w, ScriptEvent& out) {
  // Needs at least one word, which the caller ensures by skipping empty lines. The frame is
  // unsigned, so "-1" is rejected here.
  if (!ParseNumber(w[0], out.frame)) return "frame number expected, got '" + std::string(w[0]) + "'";
  if (w.size() < 2) return "event expected after the frame number";
  std::string_view phase = w[1];
  if (phase == "back") {
    if (w.size() != 2) return "'back' takes no arguments";
    out.event = InputEvent::BackKey();
    return std::nullopt;
  }
  if (phase == "focus" || phase == "window") {
    const bool focus = phase == "focus";
    const std::string_view on = focus ? "gained" : "minimized", off = focus ? "lost" : "restored";
    if (w.size() != 3 || (w[2] != on && w[2] != off))
      return "expected 'FRAME " + std::string(phase) + " " + std::string(on) + "|" + std::string(off) + "'";
    out.event = focus ? InputEvent::Focus(w[2] == on) : InputEvent::Minimize(w[2] == on);
    return std::nullopt;
  }
  if (phase == "key") {
    if (w.size() != 4) return "expected 'FRAME key NAME down|up'";
    auto key = ParseKey(w[2]);
    if (!key) return "unknown key '" + std::string(w[2]) + "'";
    if (w[3] != "down" && w[3] != "up") return "expected 'down' or 'up' after the key name";
    out.event = w[3] == "down" ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key);
    return std::nullopt;
  }
  auto type = PointerType(phase);
  if (!type) return "unknown event '" + std::string(phase) + "' (down, move, up, cancel, back, key, focus, window)";
  if (w.size() != 4) return "expected 'FRAME " + std::string(phase) + " X Y'";
  float x = 0, y = 0;
  // from_chars accepts "inf" and "nan" for floats, hence the separate finite check.
  if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y) || !std::isfinite(x) || !std::isfinite(y))
    return "coordinates must be numbers, got '" + std::string(w[2]) + " " + std::string(w[3]) + "'";
  out.event = {*type, {x, y}, Key::Space};
  return std::nullopt;
}

}  // namespace

namespace {

bool IsEventLine(const std::vector<std::string_view>& words) {
  // A leading '-' counts as an event so that a negative frame is reported as a bad number instead
  // of being stored as a header entry.
  return !words.empty() && !words[0].empty() && ((words[0][0] >= '0' && words[0][0] <= '9') || words[0][0] == '-');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The magic line, or an error for a format this program does not read; nothing for a plain script.
std::optional<std::string> ReadMagic(std::string_view line, bool& hasHeader) {
  line = Trim(line);
  // Any other first line is not an error: hasHeader stays false and the caller parses the line as
  // usual.
  if (!line.starts_with(RECORDING_MAGIC)) return std::nullopt;
  std::string_view rest = Trim(line.substr(RECORDING_MAGIC.size()));
  int format = 0;
  if (!ParseNumber(rest, format)) return "expected '" + std::string(RECORDING_MAGIC) + " " + std::to_string(RECORDING_FORMAT) + "'";
  if (format != RECORDING_FORMAT)
    return "recording format " + std::to_string(format) + " is not the one this program reads (" +
           std::to_string(RECORDING_FORMAT) + ")";
  hasHeader = true;
  return std::nullopt;
}

}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript result;
  int lineNumber = 0;
  uint64_t lastFrame = 0;
  bool firstLine = true;
  size_t pos = 0;
  // The bound includes text.size(), so text ending in a newline yields one last empty line, which
  // is skipped. "5 back\n" has 7 characters: pos goes 0, 7, 8 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Has to run before comments are cut, because the magic itself starts with '#' and would
    // vanish.
    if (firstLine && !Trim(line).empty()) {
      firstLine = false;
      if (auto error = ReadMagic(line, result.hasHeader)) {
        result.error = ScriptError{lineNumber, *error};
        return result;
      }
      if (result.hasHeader) continue;
    }
    // Applies to header lines too, so a header value cannot contain '#'.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) continue;
    if (result.hasHeader && !IsEventLine(words)) {
      if (!result.events.empty()) {
        result.error = ScriptError{lineNumber, "header entry '" + std::string(words[0]) + "' after the first event"};
        return result;
      }
      std::string_view rest = Trim(line);
      // Everything after the key is the value, inner spaces included: "size 1080 1920" gives key
      // "size" and value "1080 1920".
      rest = Trim(rest.substr(words[0].size()));
      result.header.push_back({lineNumber, std::string(words[0]), std::string(rest)});
      continue;
    }
    ScriptEvent event;
    if (auto error = ParseLine(words, event)) {
      result.error = ScriptError{lineNumber, *error};
      return result;
    }
    // Equal frames are allowed, so several events can share one frame and keep their order in the
    // file.
    if (event.frame < lastFrame) {
      result.error = ScriptError{lineNumber, "frame " + std::to_string(event.frame) + " comes after frame " +
                                                 std::to_string(lastFrame)};
      return result;
    }
    lastFrame = event.frame;
    result.events.push_back(event);
  }
  return result;
}

// The result has no newline, and its words must match those ParseLine accepts, or a recording
// would not read back.
std::string FormatScriptEvent(const ScriptEvent& e) {
  std::ostringstream out;
  out << e.frame << ' ';
  auto coords = [&] {
    // Shortest text that reads back as the same float, so a replay is exact.
    for (float v : {e.event.position.x, e.event.position.y}) {
      char buf[32];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
      out << ' ' << std::string_view(buf, ec == std::errc() ? size_t(end - buf) : 0);
    }
  };
  switch (e.event.type) {
    case InputEventType::PointerDown: out << "down"; coords(); break;
    case InputEventType::PointerMove: out << "move"; coords(); break;
    case InputEventType::PointerUp: out << "up"; coords(); break;
    case InputEventType::PointerCancel: out << "cancel"; coords(); break;
    case InputEventType::Back: out << "back"; break;
    case InputEventType::KeyDown: out << "key " << KeyName(e.event.key) << " down"; break;
    case InputEventType::KeyUp: out << "key " << KeyName(e.event.key) << " up"; break;
    case InputEventType::FocusLost: out << "focus lost"; break;
    case InputEventType::FocusGained: out << "focus gained"; break;
    case InputEventType::Minimized: out << "window minimized"; break;
    case InputEventType::Restored: out << "window restored"; break;
  }
  return out.str();
}

namespace {
// Wide enough for any 64-bit frame count, so the number is written in place at the end.
constexpr size_t FRAMES_LINE_WIDTH = 28;

std::string FramesLine(uint64_t frames) {
  std::string line = "frames " + std::to_string(frames);
  // "frames " takes 7 characters and the largest 64-bit number 20, so 27 at most: the resize only
  // pads and never cuts digits. The parser trims the padding off the value.
  line.resize(FRAMES_LINE_WIDTH, ' ');
  return line;
}
}  // namespace

bool ScriptRecorder::Open(const std::filesystem::path& file, const std::vector<std::string>& header) {
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) return false;
  out_ << RECORDING_MAGIC << ' ' << RECORDING_FORMAT << '\n';
  // Lines go out unchecked: one starting with a digit or '-' would be read back as an event.
  for (const std::string& line : header) out_ << line << '\n';
  // Taken just before the placeholder is written, so Finish can seek back to exactly this line.
  framesAt_ = out_.tellp();
  out_ << FramesLine(0) << '\n';
  out_ << "# events: FRAME down|move|up|cancel X Y, FRAME back, FRAME key NAME down|up, FRAME focus|window ...\n";
  out_.flush();
  return static_cast<bool>(out_);  // a device that takes no bytes (/dev/full) fails here
}

void ScriptRecorder::Write(const ScriptEvent& event) {
  // Events given before Open or after Finish are dropped silently.
  if (!out_.is_open()) return;
  out_ << FormatScriptEvent(event) << '\n';
  // Flushed per line so a crash still leaves the events up to it.
  out_.flush();
}

void ScriptRecorder::Finish(uint64_t frames) {
  if (!out_.is_open()) return;
  // tellp gives -1 when the position is unknown; the placeholder "frames 0" then stays.
  if (framesAt_ != std::streampos(-1)) {
    out_.seekp(framesAt_);
    // No newline here: the text is exactly as wide as the placeholder, whose own newline is still
    // in place after it.
    out_ << FramesLine(frames);
  }
  // Failed() looks at the stream only while it is open, so the outcome has to be kept in failed_
  // once the file is closed.
  out_.close();
  // close() flushes: a device that takes no more bytes fails here at the latest.
  if (out_.fail()) failed_ = true;
}

}  // namespace engine
