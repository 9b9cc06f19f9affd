/*
 * Keeps the process's clocks in one static state. Game time moves only when Advance is called,
 * while real time and the date come from a replaceable function or, without one, from the system.
 * Fixing the date also ties the seconds of the day to game time. There is no lock around the
 * state.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct State {
    double gameTime = 0;
    float deltaTime = 0;
    // Taken when the state is first used, so real time counts from then or from the last Reset.
    SteadyClock::time_point launch = SteadyClock::now();
    std::function<double()> realClock;
    std::function<Date()> dateSource;
    bool fixedDate = false;
    double fixedSince = 0;
};

State& S() {
    static State state;
    return state;
}

Date SystemToday() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The C library counts years from 1900 and months from 0.
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

}  // namespace

double Time::GameTime() {
    return S().gameTime;
}
float Time::DeltaTime() {
    return S().deltaTime;
}

double Time::RealTime() {
    State& s = S();
    if (s.realClock) return s.realClock();
    return std::chrono::duration<double>(SteadyClock::now() - s.launch).count();
}

Date Time::Today() {
    State& s = S();
    return s.dateSource ? s.dateSource() : SystemToday();
}

int Time::SecondsOfDay() {
    State& s = S();
    // A date fixed at game time 100 reads 3600 at game time 90100: 90000 seconds have passed, less
    // one day of 86400. The date itself does not move on.
    if (s.fixedDate) return static_cast<int>(s.gameTime - s.fixedSince) % 86400;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
}

void Time::Advance(float dt) {
    S().deltaTime = dt;
    S().gameTime += dt;
}

// fixedSince returns to 0 together with gameTime, or the seconds of a fixed day would turn
// negative. Injected clock and date sources stay in place.
void Time::Reset() {
    State& s = S();
    s.gameTime = 0;
    s.fixedSince = 0;
    s.deltaTime = 0;
    s.launch = SteadyClock::now();
}

void Time::SetRealClock(std::function<double()> clock) {
    S().realClock = std::move(clock);
}
void Time::SetDateSource(std::function<Date()> source) {
    S().dateSource = std::move(source);
    // A custom source replaces a fixed date, so SecondsOfDay goes back to the system clock.
    S().fixedDate = false;
}
void Time::SetFixedDate(Date date) {
    S().dateSource = [date] { return date; };
    S().fixedDate = true;
    S().fixedSince = S().gameTime;
}

}  // namespace engine
