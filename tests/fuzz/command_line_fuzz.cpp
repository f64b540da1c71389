// Fuzz target: any command line (the input split into arguments at line feeds)
// is taken or refused with exit code 0 or 2 and, for 2, one line that starts
// "popfall: " and quotes at most a bounded excerpt; never a crash or a wrap.
// Arguments are kept to plain relative names inside a scratch folder, so the
// files the checks create (a data folder, a record probe) stay in it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/cli.h"
#include "engine/core/log.h"
#include "game/core/data_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sandbox = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "popfall-cli-fuzz";
    std::filesystem::create_directories(scratch);
    if (chdir(scratch.c_str()) != 0) std::abort();
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    setenv("HOME", scratch.c_str(), 1);
    return true;
  }();
  (void)sandbox;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find('/') != std::string_view::npos || text.find('~') != std::string_view::npos) return 0;
  std::vector<std::string> args{"popfall"};
  for (std::size_t start = 0; start <= text.size() && args.size() < 16;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  auto parsed = popfall::ParseCommandLine(static_cast<int>(args.size()), argv.data());
  if (auto* exit = std::get_if<popfall::CliExit>(&parsed)) {
    if (exit->code != 0 && exit->code != 2) std::abort();
    if (exit->code == 2 && (exit->message.rfind("popfall: ", 0) != 0 || exit->message.find('\n') != std::string::npos ||
                            exit->message.size() > popfall::EXCERPT_LIMIT + 20))
      std::abort();
    return 0;
  }
  const popfall::AppOptions& options = std::get<popfall::AppOptions>(parsed);
  if (options.frames && (*options.frames == 0 || *options.frames > 1'000'000'000)) std::abort();
  return 0;
}
