#pragma once
// Drives the game line by line, the way an automated tester drives a phone
// game: every command prints exactly one line, "ok", "ok VALUE" or
// "error MESSAGE", VALUE being one JSON value. Tests use the same class in
// process.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/pictures/Bitmap.h"
#include "engine/scene/Fields.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace crossbar::app {

class ScriptDriver {
public:
    // Commands served by parts of the app the driver does not know: each gets
    // the command's words after its name and returns the output line.
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;
    struct Hooks {
        std::function<bool(const std::string& path)> screenshot;
        // The current frame drawn offscreen, a pixel per canvas unit.
        std::function<engine::Bitmap()> frame;
        Handler ads;
        Handler review;
        Handler browser;
    };

    static constexpr float kStep = 1.0f / 60.0f;

    // `log` reads `capture` when given (so lines from before the driver existed
    // are seen), else a capture of the driver's own.
    ScriptDriver(engine::Engine& engine, Hooks hooks, engine::LogCapture* capture = nullptr);

    // Runs one command line and returns its output line (no newline).
    std::string Execute(const std::string& line);
    bool QuitRequested() const { return quit_; }
    // Runs every line of the stream, printing each output line at once.
    // Returns the exit status: 0 at the end or on quit; 1 at the first error
    // when stopOnError.
    int Run(std::istream& in, std::ostream& out, bool stopOnError);

    // A reference resolved: a JSON value or a scene object.
    struct Resolved {
        bool isObject = false;
        engine::GameObject* object = nullptr;
        nlohmann::json value;
    };
    std::optional<Resolved> Resolve(const std::string& ref, std::string& error) const;
    static nlohmann::json ObjectJson(const engine::GameObject& o);

private:
    void RunFrames(int n);
    std::string Click(engine::Vec2 p);
    // The first shown button inside the canvas bound to w[1] (and w[2]).
    const engine::Button* FindBound(const std::vector<std::string>& w, std::string& error) const;
    std::string Press(const std::vector<std::string>& w);
    std::string Where(const std::vector<std::string>& w);
    std::string Tap(const std::vector<std::string>& w);
    std::string Drag(const std::vector<std::string>& w);
    std::string Get(const std::vector<std::string>& w);
    std::string Elements(const std::vector<std::string>& w, bool labels);
    std::string Pref(const std::vector<std::string>& w, const std::string& line);
    std::string WaitScreen(const std::vector<std::string>& w);
    std::string Key(const std::vector<std::string>& w);
    std::string Pixel(const std::vector<std::string>& w);

    engine::Engine& engine_;
    Hooks hooks_;
    std::unique_ptr<engine::LogCapture> ownLog_;
    engine::LogCapture& log_;
    bool quit_ = false;
};

// The output line of a successful command with a value.
std::string OkValue(const nlohmann::json& value);

}  // namespace crossbar::app
