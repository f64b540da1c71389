// Checking remote answers and keeping the last good one.
#include "game/services/remote_answer.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/json.h"

namespace popfall {
namespace {

// Decides whether a remote answer may be used and, if not, words the first fault found.
// TransportFault is the shared first stage for status, size and blankness; RemoteTextFault follows
// it with a UTF-8 check, while CheckRemoteAnswer parses JSON and passes the document to
// ShapeFault. ShapeFault signals success with an empty string, whereas the text path signals it
// with no value.
const char* KindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Integer: return "an integer";
    case JsonKind::Number: return "a number";
    case JsonKind::String: return "a string";
    case JsonKind::Bool: return "true or false";
    case JsonKind::Object: return "an object";
    case JsonKind::Array: return "an array";
  }
  return "?";
}

// A whole number satisfies both number kinds: 3 passes as Integer and as Number, 3.0 only as
// Number.
bool IsKind(const nlohmann::json& node, JsonKind kind) {
  switch (kind) {
    case JsonKind::Integer: return node.is_number_integer();
    case JsonKind::Number: return node.is_number();
    case JsonKind::String: return node.is_string();
    case JsonKind::Bool: return node.is_boolean();
    case JsonKind::Object: return node.is_object();
    case JsonKind::Array: return node.is_array();
  }
  return false;
}

}  // namespace

std::string ShapeFault(const nlohmann::json& doc, const RemoteAnswerShape& shape) {
  if (!doc.is_object()) return "expected a JSON object, got " + std::string(doc.type_name());
  for (const RemoteField& field : shape.fields) {
    const nlohmann::json* node = engine::JsonFind(doc, field.path);
    if (!node) return "no member '" + field.path + "'";
    if (!IsKind(*node, field.kind))
      return "'" + field.path + "' should be " + KindName(field.kind) + ", got " + std::string(node->type_name());
  }
  // Runs last, so the shape's own check can rely on the listed fields being present and of their
  // kinds.
  return shape.check ? shape.check(doc) : std::string();
}

namespace {

std::optional<std::string> TransportFault(const engine::HttpResponse& response, std::size_t maxBytes) {
  if (!response.Succeeded()) return response.error.empty() ? "no answer" : response.error;
  // The limit itself is allowed: with maxBytes at 65536, a body of 65536 bytes passes and one of
  // 65537 is refused.
  if (response.body.size() > maxBytes)
    return "the answer has " + std::to_string(response.body.size()) + " bytes, more than the limit of " +
           std::to_string(maxBytes);
  if (response.body.find_first_not_of(" \t\r\n") == std::string::npos) return "the answer is empty";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RemoteTextFault(const engine::HttpResponse& response, std::size_t maxBytes) {
  if (auto fault = TransportFault(response, maxBytes)) return fault;
  // The JSON writer's strict mode is the UTF-8 check: a string it refuses to write is not text.
  try {
    (void)nlohmann::json(response.body).dump();
  } catch (const nlohmann::json::exception&) {
    return "the answer is not UTF-8 text";
  }
  return std::nullopt;
}

RemoteCheck CheckRemoteAnswer(const engine::HttpResponse& response, const RemoteAnswerShape& shape) {
  RemoteCheck check;
  if (auto fault = TransportFault(response, shape.maxBytes)) {
    check.fault = std::move(*fault);
    return check;
  }
  engine::JsonParse parsed = engine::ParseJson(response.body);
  if (!parsed.value) {
    // The content type goes into the message because it shows at once when, say, an HTML page came
    // back instead of JSON.
    const std::string type = response.Header("Content-Type");
    check.fault = "the answer is not JSON" + (type.empty() ? std::string() : " (" + type + ")") + ": " + parsed.error;
    return check;
  }
  check.fault = ShapeFault(*parsed.value, shape);
  // The value is moved out only after ShapeFault has read it and found nothing, so a caller gets a
  // value or a fault, never both.
  if (check.fault.empty()) check.value = std::move(parsed.value);
  return check;
}

}  // namespace popfall
