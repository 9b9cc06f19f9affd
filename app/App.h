#pragma once
// The app: installs the platform services for the chosen mode, registers the
// screens, and runs either the window or the script driver.
#include <memory>

#include "app/Options.h"
#include "engine/core/Log.h"

namespace crossbar::app {

// The capture the script's `log` drains, bounded; none for a window, which
// has no `log` to read it and would keep every line of a long game.
std::unique_ptr<engine::LogCapture> RunLogCapture(const Options& options);

// Runs the game; returns the process exit status.
int Run(const Options& options);

}  // namespace crossbar::app
