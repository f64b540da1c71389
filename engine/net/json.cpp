// JSON helpers over nlohmann::json with exceptions kept inside.
#include "engine/net/json.h"

namespace engine {

// Parses JSON text and reads single values out of the result, reporting failure through return
// values. JsonFind walks a dotted path, and the typed readers build on it: each checks the node's
// type before calling get, so a missing path and a wrong type both come back as nullopt.
JsonParse ParseJson(std::string_view text) {
  JsonParse result;
  try {
    result.value = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    result.error = e.what();
  }
  return result;
}

// An empty path returns root itself. The pointer refers into root, so it is valid only while that
// document lives unchanged. Since dots separate steps, a member whose own name contains a dot
// cannot be reached.
const nlohmann::json* JsonFind(const nlohmann::json& root, std::string_view dottedPath) {
  const nlohmann::json* node = &root;
  while (!dottedPath.empty()) {
    size_t dot = dottedPath.find('.');
    std::string_view name = dottedPath.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(name);
    if (it == node->end()) return nullptr;
    node = &*it;
    dottedPath = dot == std::string_view::npos ? std::string_view() : dottedPath.substr(dot + 1);
  }
  return node;
}

std::optional<int64_t> JsonInt(const nlohmann::json& root, std::string_view dottedPath) {
  const auto* node = JsonFind(root, dottedPath);
  if (!node) return std::nullopt;
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // 9223372036854775808 is one above INT64_MAX and yields nothing instead of turning negative; 1.0
  // is stored as a float and yields nothing either.
  if (node->is_number_unsigned()) {
    auto v = node->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(v);
  }
  if (node->is_number_integer()) return node->get<int64_t>();
  return std::nullopt;
}

std::optional<double> JsonNumber(const nlohmann::json& root, std::string_view dottedPath) {
  const auto* node = JsonFind(root, dottedPath);
  if (!node || !node->is_number()) return std::nullopt;
  return node->get<double>();
}

std::optional<std::string> JsonString(const nlohmann::json& root, std::string_view dottedPath) {
  const auto* node = JsonFind(root, dottedPath);
  if (!node || !node->is_string()) return std::nullopt;
  return node->get<std::string>();
}

std::optional<bool> JsonBool(const nlohmann::json& root, std::string_view dottedPath) {
  const auto* node = JsonFind(root, dottedPath);
  if (!node || !node->is_boolean()) return std::nullopt;
  return node->get<bool>();
}

}  // namespace engine
