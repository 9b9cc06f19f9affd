#pragma once
// One line of a driver script read into a command, without touching the
// game: the words, the reference and the numbers each command takes, checked
// for form. A line that is not a well-formed command gives the message the
// driver prints after "error". Reading never throws, whatever the line holds.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace crossbar::app {

// The largest numbers the commands take, so that every command answers soon
// and no number overflows what the game does with it; beyond them a command
// is an error.
// frames N, drag's N: an hour of game time at 60 frames a second.
inline constexpr int kMaxFrames = 216000;
// wait S, wait-screen's S: an hour of game time.
inline constexpr float kMaxSeconds = 3600;
// pixel X Y, drag DX DY, in canvas units (the canvas is 1080 x 1920).
inline constexpr float kMaxCoordinate = 100000;

// Text echoed in a message, quoted as a JSON string: control characters
// escaped, bytes that are not UTF-8 replaced, so an answer line stays one
// line of text whatever the script held.
std::string Quote(const std::string& text);

// `Class.member`, `Class.member[i]`, each trailing `^` one parent up.
struct ScriptRef {
    std::string cls;
    std::string member;
    std::optional<std::size_t> index;
    std::size_t parents = 0;
};

struct ScriptCommand {
    // The command's name, its first word.
    std::string name;
    // Every word of the line, the name first.
    std::vector<std::string> words;
    // tap, where, drag, get, images, labels.
    std::optional<ScriptRef> ref;
    // frames N, wait-screen N, drag's steps, pref set's value.
    int count = 0;
    // wait S, wait-screen's limit (10 when not given).
    float seconds = 0;
    // drag's move; pixel's point, and the radius around it.
    float dx = 0;
    float dy = 0;
    float radius = 0;
    // date YYYY-MM-DD.
    engine::Date date{};
    // press, where-button: the class, operation and, when given, the argument.
    std::string cls;
    std::string operation;
    std::optional<std::string> argument;
    // pref set-string: the rest of the line after the key, spaces included;
    // type: the rest of the line; key: back, backspace or the letter;
    // screenshot: the file; backup, restore: the rest of the line.
    std::string text;
};

std::optional<ScriptCommand> ParseScriptCommand(const std::string& line, std::string& error);
std::optional<ScriptRef> ParseScriptRef(const std::string& ref, std::string& error);

}  // namespace crossbar::app
