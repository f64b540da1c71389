// Popfall entry point: reads the command line, then runs.
#include <cstdio>
#include <variant>

#include "app/cli.h"
#include "app/run.h"

int main(int argc, char** argv) {
  auto parsed = popfall::ParseCommandLine(argc, argv);
  if (auto* exit = std::get_if<popfall::CliExit>(&parsed)) {
    std::fputs(exit->message.c_str(), exit->code == 0 ? stdout : stderr);
    if (exit->code != 0) std::fputc('\n', stderr);
    return exit->code;
  }
  return popfall::Run(std::get<popfall::AppOptions>(parsed));
}
