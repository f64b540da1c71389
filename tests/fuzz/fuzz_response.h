// An HTTP answer from fuzz input: the first byte chooses the status (or no
// answer at all), the rest is the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/http_client.h"

namespace popfall::fuzzing {

inline engine::HttpResponse ResponseFrom(const std::uint8_t* data, std::size_t size, const std::string& url) {
  static constexpr int STATUSES[] = {200, 204, 299, 301, 404, 500, 0};
  engine::HttpResponse response;
  response.url = url;
  const int status = STATUSES[data[0] % (sizeof STATUSES / sizeof STATUSES[0])];
  response.answered = status != 0;
  response.status = status;
  if (!response.Succeeded()) response.error = "HTTP " + std::to_string(status);
  response.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  return response;
}

}  // namespace popfall::fuzzing
