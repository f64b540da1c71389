// Tuning-file parsing with placed faults.
#include "game/services/tuning_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace popfall::TuningJson {

int LineAtOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

namespace {

// The document builder, keeping where the parser stopped. A number too large
// for a double ("1e400") is an out_of_range fault whose own text has no place,
// so the position comes from here for every kind of fault.
struct PlacedDomParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using json_sax_dom_parser::json_sax_dom_parser;
  std::size_t faultPosition = 0;
  std::string faultText;

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& fault) {
    faultPosition = position;
    faultText = fault.what();
    return false;
  }
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error ..." without the library's tag and its own place (ours is the line).
std::string WithoutLibraryPlace(std::string what) {
  if (std::size_t tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
    what.erase(0, tag + 2);
  if (what.rfind("parse error at line ", 0) == 0)
    if (std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  return what;
}

}  // namespace

nlohmann::json Parse(std::string_view text, std::string_view fileName) {
  nlohmann::json doc;
  PlacedDomParser builder(doc, false);
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return doc;
  const std::size_t byte = builder.faultPosition > 0 ? builder.faultPosition - 1 : 0;
  throw DataError("expected a JSON document (" + Excerpt(WithoutLibraryPlace(builder.faultText)) + ")",
                  std::string(fileName), LineAtOffset(text, byte), "");
}

int LineOf(std::string_view text, std::string_view member) {
  if (member.empty()) return 0;
  const std::string quoted = "\"" + std::string(member) + "\"";
  const std::size_t at = text.find(quoted);
  return at == std::string_view::npos ? 0 : LineAtOffset(text, at);
}

void Fail(std::string_view text, std::string_view fileName, std::string_view member, std::string_view lineMember,
          const std::string& expected) {
  // A fault of the whole document, or of a member it lacks, is placed where the document opens.
  const int line = LineOf(text, lineMember);
  throw DataError("expected " + expected, std::string(fileName), line > 0 ? line : 1, Excerpt(member));
}

namespace {

// "12.5" and "1000000", not "12.500000" or "1e+06".
std::string Shown(double number) {
  if (number == std::trunc(number) && std::fabs(number) < 1e15) return std::to_string(static_cast<long long>(number));
  std::ostringstream text;
  text << number;
  return text.str();
}

}  // namespace

double Read(const Tunable& tunable, const nlohmann::json& value, std::string_view text, std::string_view fileName,
            std::string_view member, std::string_view lineMember) {
  // As a double even for whole numbers: 2^64 read as a 64-bit integer would wrap into range.
  const bool number = tunable.integer ? value.is_number_integer() : value.is_number();
  const double read = number ? value.get<double>() : 0;
  if (!number || !(read >= tunable.min && read <= tunable.max))
    Fail(text, fileName, member, lineMember,
         std::string(tunable.integer ? "a whole number" : "a number") + " from " + Shown(tunable.min) + " to " +
             Shown(tunable.max));
  return read;
}

}  // namespace popfall::TuningJson
