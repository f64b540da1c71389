// Observability for tests, tools and bug reports: a JSON-lines event trace and
// the state dump written at exit.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One JSON object per line: {"frame":N,"ev":"NAME",...fields}. Off unless opened.
class Trace {
 public:
  // False (nothing opened) when the file cannot be written.
  bool Open(const std::string& path);
  void Close();
  bool enabled() const { return out_ != nullptr; }
  // A line could not be written (a full disk, /dev/full): the file is not the run's trace.
  bool Failed() const { return out_ && !*out_; }

  void SetFrameSource(std::function<uint64_t()> frame) { frame_ = std::move(frame); }
  void Emit(const std::string& event, nlohmann::json fields = nlohmann::json::object());

  // Tests can watch events without a file.
  using Listener = std::function<void(const nlohmann::json&)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::unique_ptr<std::ofstream> out_;
  std::function<uint64_t()> frame_;
  Listener listener_;
};

// Named providers each contribute one field of the exit state dump.
class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  void Set(const std::string& field, Provider provider) { providers_[field] = std::move(provider); }
  void Remove(const std::string& field) { providers_.erase(field); }
  nlohmann::json Collect() const;
  bool WriteTo(const std::string& path) const;

 private:
  std::map<std::string, Provider> providers_;
};

}  // namespace engine
