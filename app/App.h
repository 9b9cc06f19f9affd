#pragma once
// The app: installs the platform services for the chosen mode, registers the
// screens, and runs either the window or the script driver.
#include "app/Options.h"

namespace crossbar::app {

// Runs the game; returns the process exit status.
int Run(const Options& options);

}  // namespace crossbar::app
