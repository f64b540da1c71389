// Runs the program for parsed options: backend, scene, frame loop, outputs at exit.
#pragma once

#include "app/app_options.h"

namespace popfall {

// The process exit code: 0 on success, 1 when the platform cannot start, 2 on unreadable data.
int Run(const AppOptions& options);

}  // namespace popfall
