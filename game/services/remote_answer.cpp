// Checking remote answers and keeping the last good one.
#include "game/services/remote_answer.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/json.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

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

std::string ShapeFault(const nlohmann::json& doc, const RemoteAnswerShape& shape) {
  if (!doc.is_object()) return "expected a JSON object, got " + std::string(doc.type_name());
  for (const RemoteField& field : shape.fields) {
    const nlohmann::json* node = engine::JsonFind(doc, field.path);
    if (!node) return "no member '" + field.path + "'";
    if (!IsKind(*node, field.kind))
      return "'" + field.path + "' should be " + KindName(field.kind) + ", got " + std::string(node->type_name());
  }
  return {};
}

}  // namespace

RemoteCheck CheckRemoteAnswer(const engine::HttpResponse& response, const RemoteAnswerShape& shape) {
  RemoteCheck check;
  if (!response.Succeeded()) {
    check.fault = response.error.empty() ? "no answer" : response.error;
    return check;
  }
  if (response.body.size() > shape.maxBytes) {
    check.fault = "the answer has " + std::to_string(response.body.size()) + " bytes, more than the limit of " +
                  std::to_string(shape.maxBytes);
    return check;
  }
  if (response.body.find_first_not_of(" \t\r\n") == std::string::npos) {
    check.fault = "the answer is empty";
    return check;
  }
  engine::JsonParse parsed = engine::ParseJson(response.body);
  if (!parsed.value) {
    const std::string type = response.Header("Content-Type");
    check.fault = "the answer is not JSON" + (type.empty() ? std::string() : " (" + type + ")") + ": " + parsed.error;
    return check;
  }
  check.fault = ShapeFault(*parsed.value, shape);
  if (check.fault.empty()) check.value = std::move(parsed.value);
  return check;
}

RemoteValues::RemoteValues(std::string key, RemoteAnswerShape shape)
    : storeKey_(std::string(StaticStrings::SaveKeys::RemoteAnswer) + key), shape_(std::move(shape)) {}

std::optional<nlohmann::json> RemoteValues::Stored() const {
  const std::string text = SaveHandler::Store().GetString(storeKey_, "");
  if (text.empty()) return std::nullopt;
  engine::JsonParse parsed = engine::ParseJson(text);
  if (!parsed.value || !ShapeFault(*parsed.value, shape_).empty()) {
    engine::Log::Warning("The stored " + shape_.what + " (" + storeKey_ + ") is not of the expected shape; ignored");
    return std::nullopt;
  }
  return parsed.value;
}

bool RemoteValues::Refresh(engine::HttpClient& http, std::string_view url, std::function<void(bool accepted)> done) {
  if (url.empty()) {
    engine::Log::Info("No address set for the " + shape_.what + "; nothing sent");
    return false;
  }
  // The limit is asked of the client too, so a huge answer is cut off while it arrives.
  http.Get(std::string(url), {}, shape_.timeoutSeconds, shape_.maxBytes,
           // Copies, so that the answer may arrive after this object is gone.
           [key = storeKey_, shape = shape_, done = std::move(done)](const engine::HttpResponse& response) {
             RemoteCheck check = CheckRemoteAnswer(response, shape);
             if (check.value) {
               SaveHandler::SetDirectString(key, check.value->dump(), true);
               engine::Log::Info("The " + shape.what + " from " + response.url + " is stored");
             } else {
               engine::Log::Warning("The " + shape.what + " from " + response.url + " was not used (" + check.fault +
                                    "); keeping the stored values");
             }
             if (done) done(check.value.has_value());
           });
  return true;
}

}  // namespace popfall
