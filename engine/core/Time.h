#pragma once
// Game time, frame time, real time since launch and today's universal date.
// The engine advances game time once per frame; real time and the date come
// from injectable sources so tests and scripts can fix them.
#include <functional>

namespace engine {

struct Date {
    int year = 1970, month = 1, day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

class Time {
public:
    // Seconds of game time since launch, and of the last frame.
    static double GameTime();
    static float DeltaTime();
    // Seconds of real time since launch, not affected by the fixed step.
    static double RealTime();
    // Today's date in universal time.
    static Date Today();
    static int DayOfMonth() { return Today().day; }
    // Seconds since midnight of today in universal time (0 to 86399). With a
    // fixed date its day begins when it was set: the game time since then.
    static int SecondsOfDay();

    // Engine side.
    static void Advance(float dt);
    static void Reset();
    static void SetRealClock(std::function<double()> clock);
    static void SetDateSource(std::function<Date()> source);
    static void SetFixedDate(Date date);
};

}  // namespace engine
