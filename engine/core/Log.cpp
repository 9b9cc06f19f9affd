/*
 * Passes a log line to standard error, if echo and level allow it, and then to the registered
 * sinks. All of this runs under one mutex, which also guards the settings and the list of sinks.
 * The mutex is not recursive and is held while sinks run, so a sink must not call Log itself.
 * LogCapture is such a sink: it registers on construction, stores what it is sent and unregisters
 * on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Ids rise with each AddSink and the map is sorted by id, so sinks run in the order they were
    // added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

std::string FormatLogLine(const LogLine& line) {
    return std::string(LevelName(line.level)) + ": " + line.text;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The comparison relies on LogLevel listing its values from least to most severe.
    if (s.echo && level >= s.echoLevel) {
        std::string formatted = FormatLogLine(line);
        // The line goes through "%s", so a percent sign in the text prints as it is.
        std::fprintf(stderr, "%s\n", formatted.c_str());
    }
    for (auto& [id, sink] : s.sinks)
        sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel least) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = least;
}

// A limit of 0 becomes 1, so Keep has room for the line it is given. Registration waits for the
// body, when the members it writes to exist, because another thread may log at once. The sink
// holds `this`, so the object must stay where it is.
LogCapture::LogCapture(std::size_t maxLines) : maxLines_(maxLines == 0 ? 1 : maxLines) {
    id_ = Log::AddSink([this](const LogLine& line) { Keep(line); });
}

void LogCapture::Keep(const LogLine& line) {
    if (lines_.size() >= maxLines_) {
        // A tenth at a time, so a full capture does not shift every line
        // along for each new one.
        const std::size_t drop = std::max<std::size_t>(1, maxLines_ / 10);
        // With a limit of 50, the 51st line first removes 5 and leaves 46 stored; limits below 20
        // remove one at a time.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    lines_.push_back(line);
}

// RemoveSink waits for the mutex, so a Write in progress finishes with this capture before its
// members go.
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

std::vector<LogLine> LogCapture::Take() {
    std::vector<LogLine> out;
    if (dropped_ > 0) {
        out.reserve(lines_.size() + 1);
        // The notice comes on top of the stored lines, so the result can hold maxLines_ + 1
        // entries.
        out.push_back(
            {LogLevel::Warning, std::to_string(dropped_) +
                                    " older log lines were dropped (the log keeps the last " +
                                    std::to_string(maxLines_) + ")"});
        dropped_ = 0;
    }
    std::move(lines_.begin(), lines_.end(), std::back_inserter(out));
    // Moving the lines out leaves emptied entries behind, which still count towards the limit
    // until cleared.
    lines_.clear();
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
