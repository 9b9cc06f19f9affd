/*
 * Checks the log capture and the main-thread queue from outside, by feeding them and comparing
 * what comes out. Log lines go through the static Log into a local LogCapture, and Take hands them
 * over and empties it. Posted work waits in the queue until Drain.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

using namespace engine;

TEST(Log, CaptureSeesLevelsAndFormats) {
    LogCapture capture;
    Log::Info("Correcto");
    Log::Warning("careful");
    Log::Error("Cannot find file! named x");
    auto lines = capture.Take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(FormatLogLine(lines[0]), "info: Correcto");
    EXPECT_EQ(FormatLogLine(lines[1]), "warning: careful");
    EXPECT_EQ(FormatLogLine(lines[2]), "error: Cannot find file! named x");
    EXPECT_TRUE(capture.Take().empty());
}

TEST(Log, ABoundedCaptureDropsTheOldestLinesAndSaysSo) {
    Log::SetEchoToStderr(false);
    LogCapture capture(10);
    for (int k = 1; k <= 10; ++k)
        Log::Info("line " + std::to_string(k));
    // Full but not over: nothing dropped, no notice.
    std::vector<LogLine> lines = capture.Take();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().text, "line 1");

    for (int k = 1; k <= 25; ++k)
        Log::Info("line " + std::to_string(k));
    Log::SetEchoToStderr(true);
    lines = capture.Take();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(FormatLogLine(lines[0]),
              "warning: 15 older log lines were dropped (the log keeps the last 10)");
    EXPECT_EQ(lines[1].text, "line 16");
    EXPECT_EQ(lines.back().text, "line 25");
    // The notice is given once.
    Log::Info("more");
    EXPECT_EQ(capture.Take().size(), 1u);
}

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrain) {
    MainThreadQueue q;
    std::vector<int> seen;
    q.Post([&] { seen.push_back(1); });
    q.Post([&] {
        seen.push_back(2);
        q.Post([&] { seen.push_back(3); });  // runs on the next drain
    });
    // Posting alone must run nothing, even on the thread that later drains.
    EXPECT_TRUE(seen.empty());
    q.Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    q.Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
