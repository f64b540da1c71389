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

std::string ShapeFault(const nlohmann::json& doc, const RemoteAnswerSpec& spec) {
  if (!doc.is_object()) return "expected a JSON object, got " + std::string(doc.type_name());
  for (const RemoteField& field : spec.fields) {
    const nlohmann::json* node = engine::JsonFind(doc, field.path);
    if (!node) return "no member '" + field.path + "'";
    if (!IsKind(*node, field.kind))
      return "'" + field.path + "' should be " + KindName(field.kind) + ", got " + std::string(node->type_name());
  }
  return {};
}

}  // namespace

RemoteCheck CheckRemoteAnswer(const engine::HttpResponse& response, const RemoteAnswerSpec& spec) {
  RemoteCheck check;
  if (!response.Succeeded()) {
    check.fault = response.error.empty() ? "no answer" : response.error;
    return check;
  }
  if (response.body.size() > spec.maxBytes) {
    check.fault = "the answer has " + std::to_string(response.body.size()) + " bytes, more than the limit of " +
                  std::to_string(spec.maxBytes);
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
  check.fault = ShapeFault(*parsed.value, spec);
  if (check.fault.empty()) check.value = std::move(parsed.value);
  return check;
}

RemoteValues::RemoteValues(std::string key, RemoteAnswerSpec spec)
    : storeKey_(std::string(StaticStrings::SaveKeys::RemoteAnswer) + key), spec_(std::move(spec)) {}

std::optional<nlohmann::json> RemoteValues::Stored() const {
  const std::string text = SaveHandler::Store().GetString(storeKey_, "");
  if (text.empty()) return std::nullopt;
  engine::JsonParse parsed = engine::ParseJson(text);
  if (!parsed.value || !ShapeFault(*parsed.value, spec_).empty()) {
    engine::Log::Warning("The stored " + spec_.what + " (" + storeKey_ + ") is not of the expected shape; ignored");
    return std::nullopt;
  }
  return parsed.value;
}

bool RemoteValues::Refresh(engine::HttpClient& http, std::string_view url, std::function<void(bool accepted)> done) {
  if (url.empty()) {
    engine::Log::Info("No address set for the " + spec_.what + "; nothing sent");
    return false;
  }
  // The limit is asked of the client too, so a huge answer is cut off while it arrives.
  http.Get(std::string(url), {}, spec_.timeoutSeconds, spec_.maxBytes,
           // Copies, so that the answer may arrive after this object is gone.
           [key = storeKey_, spec = spec_, done = std::move(done)](const engine::HttpResponse& response) {
             RemoteCheck check = CheckRemoteAnswer(response, spec);
             if (check.value) {
               SaveHandler::SetDirectString(key, check.value->dump(), true);
               engine::Log::Info("The " + spec.what + " from " + response.url + " is stored");
             } else {
               engine::Log::Warning("The " + spec.what + " from " + response.url + " was not used (" + check.fault +
                                    "); keeping the stored values");
             }
             if (done) done(check.value.has_value());
           });
  return true;
}

}  // namespace popfall
