/*
 * Turns one line of a script into a ScriptCommand, or into an error message, without touching the
 * game. ParseScriptCommand splits the line into words, then a chain of branches on the first word
 * checks the count of words, the numbers and their bounds. Commands whose text may hold spaces go
 * back to the original line, using the position where a word ended. Fields are shared between
 * commands: dx and dy are a distance for `drag`, a point for `pixel` and a size for `screenshot`.
 * Whether a named class or member exists is not checked here.
 */
#include "app/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "engine/core/Utf8.h"

namespace crossbar::app {
namespace {

// A fixed set, independent of the locale. It also takes the bytes of UTF-8 letters, which may be
// negative as char and which std::isspace does not accept without a cast.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The words of the line with where each ends, so that a command can take
// the rest of the line as text.
struct Word {
    std::string text;
    // The index just past the word's last character: in "type a b" the word "type" ends at 4.
    std::size_t end;
};

// A run of blanks separates words without making empty ones, so a blank line gives an empty list.
std::vector<Word> Split(const std::string& line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start) out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// The whole word must be a number: "1.5x" leaves end on the x. The empty string is refused first,
// since end would then point at the terminator and pass. "inf", "nan" and overflowing values such
// as 1e99 fail the isfinite test.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// A minus sign is taken but a plus is not, so "+5" is refused, as are "5x" and anything outside
// the range of int.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// A name at `at`: a letter or underscore, then letters, digits, underscores.
bool ReadName(const std::string& s, std::size_t& at, std::string& out) {
    // On failure `at` stays where it was; on success it is left on the first character after the
    // name.
    if (at >= s.size() || !IsNameStart(s[at])) return false;
    std::size_t start = at;
    while (at < s.size() && IsNameChar(s[at]))
        ++at;
    out = s.substr(start, at - start);
    return true;
}

// Lets a branch set the message and return nothing in one statement.
std::optional<ScriptCommand> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

// Commands that name one reference and nothing else.
bool TakesOneRef(const std::string& name) {
    return name == "tap" || name == "where" || name == "get" || name == "images" ||
           name == "labels";
}

// Whether a number read is within the bounds its command takes.
bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

std::string Bound(const std::string& what, const std::string& range) {
    return what + " takes " + range;
}

}  // namespace

// Gives a JSON string, quotes included. The replace handler swaps invalid UTF-8 for the
// replacement character; the default one would throw, and script words can hold any bytes.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads from left to right with `at` as the cursor. "Board.cell[3]^^" gives class Board, member
// cell, index 3 and two parents.
std::optional<ScriptRef> ParseScriptRef(const std::string& ref, std::string& error) {
    // Read by hand rather than with std::regex, whose matcher recurses once
    // per character and overflows the stack on a long enough word.
    ScriptRef r;
    std::size_t at = 0;
    // The `&&` chain keeps the order: the bounds test comes before ref[at++], which reads the dot
    // and steps over it.
    bool ok = ReadName(ref, at, r.cls) && at < ref.size() && ref[at++] == '.' &&
              ReadName(ref, at, r.member);
    if (ok && at < ref.size() && ref[at] == '[') {
        std::size_t close = ref.find(']', at);
        std::size_t digits = at + 1;
        // The first character that is not a digit must be the closing bracket itself, so "[-1]"
        // and "[2x]" fail, and `close > digits` refuses "[]".
        ok = close != std::string::npos && close > digits &&
             ref.find_first_not_of("0123456789", digits) == close;
        if (ok) {
            std::size_t index = 0;
            auto [p, ec] = std::from_chars(ref.data() + digits, ref.data() + close, index);
            // Only digits get this far, so a failure here means a number too large for size_t,
            // which earns its own message.
            if (ec != std::errc() || p != ref.data() + close) {
                error = "index past the end of " + r.cls + "." + r.member;
                return std::nullopt;
            }
            r.index = index;
            at = close + 1;
        }
    }
    while (ok && at < ref.size() && ref[at] == '^') {
        ++r.parents;
        ++at;
    }
    // Anything left over is an error: in "A.b^[0]" the cursor stops at the bracket, because an
    // index must come before the carets.
    if (!ok || at != ref.size()) {
        error = "bad reference " + Quote(ref) +
                " (expected Class.member, Class.member[i], with ^ for parents)";
        return std::nullopt;
    }
    return r;
}

std::optional<ScriptCommand> ParseScriptCommand(const std::string& line, std::string& error) {
    std::vector<Word> split = Split(line);
    if (split.empty()) return Fail(error, "empty command");
    ScriptCommand c;
    for (const Word& w : split)
        c.words.push_back(w.text);
    c.name = c.words[0];
    // These refer into c itself, so words and name must not be changed below while the branches
    // still read them.
    const auto& w = c.words;
    const std::string& n = c.name;

    const std::string frameRange = "N from 0 to " + std::to_string(kMaxFrames);
    const std::string secondRange = "S from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
    const std::string coordinateRange = "from -" +
                                        std::to_string(static_cast<int>(kMaxCoordinate)) + " to " +
                                        std::to_string(static_cast<int>(kMaxCoordinate));
    if (n == "frames") {
        // The parse writes straight into c.count, which is harmless on failure because c is then
        // discarded. A malformed number gets the usage text, while a well-formed one that is too
        // large gets the allowed range.
        if (w.size() != 2 || !ParseInt(w[1], c.count) || c.count < 0)
            return Fail(error, "usage: frames N");
        if (c.count > kMaxFrames) return Fail(error, Bound("frames", frameRange));
    } else if (n == "wait") {
        if (w.size() != 2 || !ParseFloat(w[1], c.seconds) || c.seconds < 0)
            return Fail(error, "usage: wait S");
        if (c.seconds > kMaxSeconds) return Fail(error, Bound("wait", secondRange));
    } else if (n == "screen" || n == "log" || n == "quit" || n == "audio") {
        if (w.size() != 1) return Fail(error, "usage: " + n);
    } else if (n == "wait-screen") {
        // The time limit when S is left out; ParseFloat overwrites it when S is given.
        c.seconds = 10;
        if (w.size() < 2 || w.size() > 3 || !ParseInt(w[1], c.count) ||
            (w.size() == 3 && !ParseFloat(w[2], c.seconds)))
            return Fail(error, "usage: wait-screen N [S]");
        if (!Within(c.seconds, 0, kMaxSeconds))
            return Fail(error, Bound("wait-screen", secondRange));
    } else if (n == "press" || n == "where-button") {
        // Only the first dot splits the word: "Menu.Open.x" gives the class "Menu" and the
        // operation "Open.x".
        auto dot = w.size() >= 2 ? w[1].find('.') : std::string::npos;
        if (w.size() < 2 || w.size() > 3 || dot == std::string::npos)
            return Fail(error, "usage: " + n + " Class.Operation [ARG]");
        c.cls = w[1].substr(0, dot);
        c.operation = w[1].substr(dot + 1);
        if (w.size() == 3) c.argument = w[2];
    } else if (TakesOneRef(n)) {
        if (w.size() != 2) return Fail(error, "usage: " + n + " REF");
        // ParseScriptRef has already set error, so the failure is passed on without a new message.
        c.ref = ParseScriptRef(w[1], error);
        if (!c.ref) return std::nullopt;
    } else if (n == "drag") {
        if (w.size() != 5 || !ParseFloat(w[2], c.dx) || !ParseFloat(w[3], c.dy) ||
            !ParseInt(w[4], c.count) || c.count < 1)
            return Fail(error, "usage: drag REF DX DY N (N at least 1)");
        if (c.count > kMaxFrames)
            return Fail(error, Bound("drag", "N from 1 to " + std::to_string(kMaxFrames)));
        if (!Within(c.dx, -kMaxCoordinate, kMaxCoordinate) ||
            !Within(c.dy, -kMaxCoordinate, kMaxCoordinate))
            return Fail(error, Bound("drag", "DX and DY " + coordinateRange));
        c.ref = ParseScriptRef(w[1], error);
        if (!c.ref) return std::nullopt;
    } else if (n == "pref") {
        // `set-string` needs only three words, so its TEXT may be empty.
        bool ok = (w.size() == 3 && w[1] == "get") || (w.size() == 4 && w[1] == "set") ||
                  (w.size() >= 3 && w[1] == "set-string");
        if (!ok)
            return Fail(error, "usage: pref get KEY | pref set KEY N | pref set-string KEY TEXT");
        if (w[1] == "set" && !ParseInt(w[3], c.count))
            return Fail(error, "pref set needs a 32-bit integer");
        if (w[1] == "set-string") {
            // TEXT is the rest of the line after the key, less the one
            // separator before it.
            std::size_t at = split[2].end;
            // In "pref set-string k  a b" the key ends at 17. One space is skipped and the text is
            // " a b", its second space kept. With nothing after the key, `at` equals the line's
            // length and substr gives an empty string.
            if (at < line.size() && line[at] == ' ') ++at;
            c.text = line.substr(at);
        }
    } else if (n == "key") {
        // The length is counted in decoded characters, not bytes, so a two-byte letter such as "é"
        // is one LETTER.
        bool ok = w.size() == 2 &&
                  (w[1] == "back" || w[1] == "backspace" || engine::DecodeUtf8(w[1]).size() == 1);
        if (!ok) return Fail(error, "usage: key back | key backspace | key LETTER");
        c.text = w[1];
    } else if (n == "type") {
        // TEXT is the rest of the line, spaces included, less the one
        // separator before it.
        std::size_t at = split[0].end;
        if (at < line.size() && line[at] == ' ') ++at;
        c.text = at < line.size() ? line.substr(at) : "";
        // Tested on the words, so a line with only blanks after `type` is refused although its
        // text is not empty.
        if (w.size() < 2) return Fail(error, "usage: type TEXT");
    } else if (n == "pixel") {
        // Without R, c.radius keeps the value a new ScriptCommand starts with.
        bool ok =
            w.size() >= 3 && w.size() <= 4 && ParseFloat(w[1], c.dx) && ParseFloat(w[2], c.dy) &&
            (w.size() == 3 || (ParseFloat(w[3], c.radius) && c.radius >= 0 && c.radius <= 100));
        if (!ok) return Fail(error, "usage: pixel X Y [R]");
        if (!Within(c.dx, -kMaxCoordinate, kMaxCoordinate) ||
            !Within(c.dy, -kMaxCoordinate, kMaxCoordinate))
            return Fail(error, Bound("pixel", "X and Y " + coordinateRange));
    } else if (n == "date") {
        auto d = w.size() == 2 ? ParseDate(w[1]) : std::nullopt;
        if (!d) return Fail(error, "usage: date YYYY-MM-DD");
        c.date = *d;
    } else if (n == "screenshot") {
        // A size of its own draws the canvas scaled to it, as a phone shows it.
        bool ok =
            w.size() == 2 || (w.size() == 4 && ParseFloat(w[2], c.dx) && ParseFloat(w[3], c.dy) &&
                              c.dx >= 16 && c.dy >= 16 && c.dx <= 4096 && c.dy <= 4096);
        if (!ok) return Fail(error, "usage: screenshot FILE [WIDTH HEIGHT]");
        // FILE is a single word here, unlike in `backup`: "screenshot a b" has three words and is
        // refused.
        c.text = w[1];
        // The file's name would end at the NUL for the system.
        if (c.text.find('\0') != std::string::npos)
            return Fail(error, "a file name cannot hold a NUL byte: " + Quote(c.text));
    } else if (n == "backup" || n == "restore") {
        // FILE is the rest of the line after the one separator, so that a
        // name may hold spaces.
        std::size_t at = split[0].end;
        if (at < line.size() && line[at] == ' ') ++at;
        // Blanks at the end of the line become part of the name too.
        c.text = at < line.size() ? line.substr(at) : "";
        if (w.size() < 2) return Fail(error, "usage: " + n + " FILE");
        if (c.text.find('\0') != std::string::npos)
            return Fail(error, "a file name cannot hold a NUL byte: " + Quote(c.text));
    } else if (n != "ads" && n != "review" && n != "browser" && n != "share") {
        // Those four are read by the services that serve them.
        return Fail(error, "unknown command " + Quote(n));
    }
    // For the four service commands just name and words are filled in; the hooks check the rest.
    return c;
}

}  // namespace crossbar::app
