// The one checked path for every answer from a remote address. The address is
// a setting (none: nothing is sent); an answer is used only when it is 2xx,
// within its size limit and timeout, and JSON of the expected shape. What
// passes replaces the stored values; what fails is one log line naming the
// address and the fault, and the stored values stay.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace popfall {

enum class JsonKind { Integer, Number, String, Bool, Object, Array };

// A member the answer must have, by dotted path ("legal.touUpdate").
struct RemoteField {
  std::string path;
  JsonKind kind;
};

struct RemoteAnswerShape {
  std::string what;  // names the answer in log lines: "legal configuration"
  std::vector<RemoteField> fields;
  std::size_t maxBytes = 64 * 1024;
  double timeoutSeconds = 5;
  // A check of the answer's own rules (ranges, orders, references) after its
  // members were found of their kinds: the fault, or empty when it may be used.
  std::function<std::string(const nlohmann::json&)> check = {};
};

struct RemoteCheck {
  std::optional<nlohmann::json> value;  // set when every check passed
  std::string fault;                    // what failed otherwise
};

// Status, size, JSON and shape, in that order; the first fault is the one reported.
RemoteCheck CheckRemoteAnswer(const engine::HttpResponse& response, const RemoteAnswerShape& shape);

// The shape check alone: empty when `doc` has every member of its kind.
std::string ShapeFault(const nlohmann::json& doc, const RemoteAnswerShape& shape);

// The same status, size and emptiness checks for an answer that is a page of
// text (a legal document), which must also be valid UTF-8: the fault, or
// nothing when the body may be used.
std::optional<std::string> RemoteTextFault(const engine::HttpResponse& response, std::size_t maxBytes);

// The last accepted answer of one remote address, kept in the store under
// "Remote_" + key so that it outlives the run and a failed fetch.
class RemoteValues {
 public:
  RemoteValues(std::string key, RemoteAnswerShape shape);

  // The stored answer; nothing before the first accepted one (or when the
  // stored text no longer has the expected shape).
  std::optional<nlohmann::json> Stored() const;

  // With an empty address sends nothing and returns false. Otherwise fetches;
  // `done(check)` runs on the main thread when the answer was checked (its
  // value set when it was accepted and stored).
  bool Refresh(engine::HttpClient& http, std::string_view url, std::function<void(const RemoteCheck&)> done = {});

  const RemoteAnswerShape& Shape() const { return shape_; }

 private:
  std::string storeKey_;
  RemoteAnswerShape shape_;
};

}  // namespace popfall
