#pragma once
// The game in a web page: the window is the page's canvas, which the page
// sizes (it fills the page); SDL follows that size and draws at the device's
// pixel ratio, through WebGL. One engine frame runs per animation frame of
// the browser, which also stops the frames while the page is hidden.
#include "engine/platform/Window.h"

namespace engine::web {

// Opens the canvas and runs the engine in it from the next animation frame
// on; returns at once (false, logged, when the canvas cannot be drawn in).
// The engine and the options' strip must outlive the page.
bool StartLoop(Engine& engine, const WindowOptions& options = {});

}  // namespace engine::web
