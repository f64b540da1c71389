// Trace lines and the state dump file.
#include "engine/core/trace.h"

#include "engine/core/log.h"

namespace engine {

// Writes events as JSON lines and gathers provider values into one JSON object for the state dump.
// Emit needs an open file or a listener, and otherwise returns before building anything.
bool Trace::Open(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) return false;
  // Replaced only after the new file has opened, so a failed Open leaves an earlier trace running.
  out_ = std::move(file);
  return true;
}

void Trace::Close() { out_.reset(); }

void Trace::Emit(const std::string& event, nlohmann::json fields) {
  if (!out_ && !listener_) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = frame_ ? frame_() : 0;
  line["ev"] = event;
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = v;
  // Fields are merged last, so one named "frame" or "ev" replaces the standard value.
  if (listener_) listener_(line);
  if (out_) {
    *out_ << line.dump() << '\n';
    // Flushing each line keeps earlier events on file if the process crashes.
    out_->flush();
  }
}

nlohmann::json StateDump::Collect() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [field, provider] : providers_) out[field] = provider();
  return out;
}

bool StateDump::WriteTo(const std::string& path) const {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    Log::Error("Cannot write the state dump to " + path);
    return false;
  }
  file << Collect().dump() << '\n';
  return static_cast<bool>(file);
}

}  // namespace engine
