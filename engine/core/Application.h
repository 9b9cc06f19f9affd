#pragma once
#include <string>

// How the game is being run: headless (tests and scripts) or in a window, and
// whether it behaves as inside the desktop authoring tool.
namespace engine {

class Application {
public:
    static bool IsHeadless();
    static bool IsEditor();
    static void SetHeadless(bool headless);
    static void SetEditor(bool editor);
    // The game's version as the build names it ("0.1.0"); empty until set.
    static const std::string& Version();
    static void SetVersion(std::string version);
};

}  // namespace engine
