#pragma once
// A one-screen engine for the widget tests: the test builds the screen, then
// steps it by 1/60 s frames from game time 0.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace widgettest {

constexpr float kStep = 1.0f / 60.0f;

class WidgetScene : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Audio::ClearHistory();
    }

    // Builds screen 0 with `build` and shows it at once.
    void Show(std::function<void(engine::GameObject& canvas)> build) {
        engine.RegisterScreen(0, std::move(build));
        engine.Start(0);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kStep);
        framesRun_ += n;
    }

    // From now on RunTo counts from here.
    void Mark() { origin_ = framesRun_; }

    // Steps frames until `seconds` of game time have passed since the mark
    // (or since the first frame).
    void RunTo(double seconds) {
        int target = origin_ + static_cast<int>(seconds * 60 + 0.5);
        Frames(target - framesRun_);
    }

    engine::Engine engine;

private:
    int framesRun_ = 0;
    int origin_ = 0;
};

}  // namespace widgettest
