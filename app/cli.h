// The command line: flags, their checks, and the one-line errors that exit with code 2.
#pragma once

#include <string>
#include <variant>

#include "app/app_options.h"

namespace popfall {

struct CliExit {
  int code = 0;         // 0 after --help or --version, 2 on bad input
  std::string message;  // printed as is (help text) or as one error line
};

// Parses and checks everything the run needs before it starts: files readable,
// scripts well formed, the data directory writable.
std::variant<AppOptions, CliExit> ParseCommandLine(int argc, char** argv);

}  // namespace popfall
