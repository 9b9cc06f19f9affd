#pragma once
// The game's log: information, warning and error lines. Lines go to every
// installed sink; the default sink writes to standard error. Tests and the
// script driver install a capturing sink to read what was logged.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// "info: TEXT", "warning: TEXT" or "error: TEXT".
std::string FormatLogLine(const LogLine& line);

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks are called on the thread that logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines also go to standard error (on by default), and from
    // which level up (all by default); sinks see every line whatever these say.
    static void SetEchoToStderr(bool echo);
    static void SetEchoLevel(LogLevel least);
};

// Collects log lines while alive; for tests and the script driver. A capture
// given a most number of lines keeps only the newest that many: the oldest
// are dropped, and the next Take begins with a line saying how many.
class LogCapture {
public:
    static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

    explicit LogCapture(std::size_t maxLines = kUnbounded);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines since the last Take, cleared; first, when lines were dropped,
    // "warning: N older log lines were dropped (the log keeps the last M)".
    std::vector<LogLine> Take();
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    // True if any line of any level contains the text.
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    void Keep(const LogLine& line);

    int id_;
    std::size_t maxLines_;
    std::size_t dropped_ = 0;
    std::vector<LogLine> lines_;
};

}  // namespace engine
