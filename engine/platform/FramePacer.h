#pragma once
// When the next frame may come, and whether it is drawn: frames never come
// faster than the display refreshes (60 Hz where it reports nothing), not
// even after one that came late; an idle window's come at a third of it;
// nothing is drawn while the window is hidden or minimised. Shared by the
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
    // What the frame did: whether it put anything new on the screen. After
    // kIdleFrames frames in a row that did not, the window is idle (nothing
    // moves but, now and then, the slowly drifting ground) and frames come
    // at a third of the rate (20 a second at 60 Hz) until one draws again or
    // input arrives, which ends the wait once a whole period has passed.
    void FrameEnded(bool drew);
    void InputArrived() { quiet_ = 0; }
    bool Idle() const { return quiet_ >= kIdleFrames; }
    static constexpr int kIdleFrames = 30;
    static constexpr int kIdleSlowdown = 3;
    // Whether a frame that is due should be drawn at all (the renderer then
    // draws it only when something on it changed).
    static bool ShouldDraw(bool hidden) { return !hidden; }

private:
    double period_;
    double last_ = 0;
    bool started_ = false;
    int quiet_ = 0;
};

}  // namespace engine
