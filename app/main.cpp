// Popfall entry point: reads the command line, picks the backend, runs the scene.
#include "engine/core/log.h"

int main() {
  engine::Log::Info("Popfall starting");
  return 0;
}
