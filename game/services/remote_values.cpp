// Keeping the last good answer of a remote address in the store.
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/json.h"
#include "game/services/remote_answer.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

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

bool RemoteValues::Refresh(engine::HttpClient& http, std::string_view url, std::function<void(const RemoteCheck&)> done) {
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
             if (done) done(check);
           });
  return true;
}

}  // namespace popfall
