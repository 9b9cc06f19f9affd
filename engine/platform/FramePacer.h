#pragma once
// When the next frame may come, and whether it is drawn: frames never come
// faster than the display refreshes (60 Hz where it reports nothing), not
// even after one that came late, and nothing is drawn while the window is hidden or minimised. Shared by the
// desktop window's loop and any other loop that runs the engine (a browser's
// animation frames), which ask it the same questions.
namespace engine {

class FramePacer {
public:
    // `refreshRate` in Hz; 0 or less when the display reports none.
    explicit FramePacer(int refreshRate = 0);

    static constexpr int kDefaultRate = 60;
    // The seconds between frames.
    double Period() const { return period_; }
    // Seconds to wait at `now` (seconds on any steady clock) before the next
    // frame may start; 0 when it may start at once.
    double WaitFor(double now) const;
    // A frame starts at `now`: the next may start a period later.
    void FrameStarted(double now);
    // Whether a frame that is due should be drawn at all (the renderer then
    // draws it only when something on it changed).
    static bool ShouldDraw(bool hidden) { return !hidden; }

private:
    double period_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace engine
