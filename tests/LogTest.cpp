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

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrain) {
    MainThreadQueue q;
    std::vector<int> seen;
    q.Post([&] { seen.push_back(1); });
    q.Post([&] {
        seen.push_back(2);
        q.Post([&] { seen.push_back(3); });  // runs on the next drain
    });
    EXPECT_TRUE(seen.empty());
    q.Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    q.Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
