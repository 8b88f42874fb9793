// The program's clocks, which a test may replace: the millisecond clock that times waits, and the
// wall clock with its local time that tells people when.
#include <chrono>
#include <ctime>
#include <functional>

#include "platform/ui/ui.h"

namespace ui {

namespace {
std::function<std::uint32_t()> clockOverride;
std::function<std::int64_t()> wallClockOverride;
}  // namespace

std::uint32_t currentTimeMs() {
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void setClock(std::function<std::uint32_t()> clock) { clockOverride = std::move(clock); }

bool clockIsReal() { return !clockOverride; }

std::int64_t currentUnixMs() {
    if (wallClockOverride) return wallClockOverride();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(std::function<std::int64_t()> clock) { wallClockOverride = std::move(clock); }

LocalTime localTime(std::int64_t unixMs) {
    // Whole seconds rounded down, so that a moment before 1970 keeps its milliseconds positive.
    std::int64_t seconds = unixMs / 1000;
    int ms = static_cast<int>(unixMs % 1000);
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0) return {};
#else
    if (!localtime_r(&t, &local)) return {};
#endif
    if (local.tm_year < 1 - 1900 || local.tm_year > 9999 - 1900) return {};
    return LocalTime{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
}

}  // namespace ui
