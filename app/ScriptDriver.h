#pragma once
// Drives the game line by line, the way an automated tester drives a phone
// game: every command prints exactly one line, "ok", "ok VALUE" or
// "error MESSAGE", VALUE being one JSON value. Tests use the same class in
// process.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptCommand.h"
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
        std::function<bool(const std::string& path, int width, int height)> screenshot;
        // The current frame drawn offscreen, a pixel per canvas unit.
        std::function<engine::Bitmap()> frame;
        Handler ads;
        Handler review;
        Handler browser;
        Handler share;
    };

    static constexpr float kStep = 1.0f / 60.0f;
    // The longest command line: a longer one answers `error` and the rest of
    // it is skipped, never held.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
    // The log lines a script's `log` keeps between two reads; older ones are
    // dropped, with a line saying how many.
    static constexpr std::size_t kLogLines = 10000;

    // `log` reads `capture` when given (so lines from before the driver existed
    // are seen), else a capture of the driver's own.
    ScriptDriver(engine::Engine& engine, Hooks hooks, engine::LogCapture* capture = nullptr);

    // Runs one command line and returns its output line (no newline).
    std::string Execute(const std::string& line);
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
    std::optional<Resolved> Resolve(const ScriptRef& ref, std::string& error) const;
    static nlohmann::json ObjectJson(const engine::GameObject& o);

private:
    void RunFrames(int n);
    std::string Click(engine::Vec2 p);
    // The first shown button inside the canvas bound to the command's
    // Class.Operation (and argument), else null with `error` set.
    const engine::Button* FindBound(const ScriptCommand& c, std::string& error) const;
    std::string Press(const ScriptCommand& c);
    std::string Where(const ScriptCommand& c);
    // The shown scene object the command's reference names, else null with `error` set.
    engine::GameObject* ShownObject(const ScriptCommand& c, std::string& error) const;
    std::string Tap(const ScriptCommand& c);
    std::string Drag(const ScriptCommand& c);
    std::string Get(const ScriptCommand& c);
    std::string Elements(const ScriptCommand& c, bool labels);
    std::string Pref(const ScriptCommand& c);
    std::string WaitScreen(const ScriptCommand& c);
    std::string Key(const ScriptCommand& c);
    std::string Pixel(const ScriptCommand& c);

    engine::Engine& engine_;
    Hooks hooks_;
    std::unique_ptr<engine::LogCapture> ownLog_;
    engine::LogCapture& log_;
    bool quit_ = false;
};

// The output line of a successful command with a value.
std::string OkValue(const nlohmann::json& value);

// Reads one line of a script (without its newline) of at most
// ScriptDriver::kMaxLineBytes; the bytes of a longer line past that are read
// and dropped, and `tooLong` is set. False at the end of input.
bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong);
// The message of a line too long.
std::string LineTooLong();

// Whether `file` is in the saves: inside the data folder, or beside it under
// a name that begins with the folder's own (where the level progress files
// are). `screenshot` writes nowhere there. A path that cannot be resolved
// counts as among them.
bool AmongTheSaves(const std::string& file, const std::string& dataFolder);

// For a game that may not run (another holds its data folder): answers every
// command line `error MESSAGE` (only the first when stopOnError), and returns
// the exit status 1.
int RefuseScript(std::istream& in, std::ostream& out, bool stopOnError, const std::string& message);

}  // namespace crossbar::app
