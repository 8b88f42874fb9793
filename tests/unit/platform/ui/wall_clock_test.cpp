// The wall clock of the platform: the system's time, or a test's in its place, and its moments in
// local time, worked out here by hand for two zones, before 1970 and past what a date shows.
// Windows' C library shows no moment before 1970, so those cases are not tried there.
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/ui.h"
#include "support/time_zone.h"

namespace ui {
namespace {

// 2027-01-04 12:34:56 UTC, in s since 1970.
constexpr std::int64_t aMonday = 1'799'066'096;

TEST(WallClock, IsTheSystemsTimeOrTheOneATestGives) {
    // The system's: some time after this code was written (2026-01-01 00:00 UTC).
    EXPECT_GT(currentUnixMs(), 1'767'225'600'000);
    setWallClock([] { return aMonday * 1000 + 789; });
    EXPECT_EQ(currentUnixMs(), aMonday * 1000 + 789);
    setWallClock({});
    EXPECT_GT(currentUnixMs(), 1'767'225'600'000);
}

TEST(WallClock, LocalTimeOfAMomentInTheZoneOfTheSystem) {
    // zone | ms since 1970 | the local time
    const struct {
        const char* zone;
        std::int64_t unixMs;
        LocalTime local;
    } cases[] = {
        {"UTC", aMonday * 1000 + 789, {2027, 1, 4, 12, 34, 56, 789}},
        {"UTC", 0, {1970, 1, 1, 0, 0, 0, 0}},
        {"UTC", 946'684'799'999, {1999, 12, 31, 23, 59, 59, 999}},
        {"XYZ-2", 946'684'799'999, {2000, 1, 1, 1, 59, 59, 999}},
        {"XYZ-2", aMonday * 1000 + 7, {2027, 1, 4, 14, 34, 56, 7}},
#ifndef _WIN32
        // Before 1970 the milliseconds still count forward from the second. (Windows' C library
        // counts no moment before 1970: zeros there.)
        {"UTC", -1, {1969, 12, 31, 23, 59, 59, 999}},
        {"UTC", -1001, {1969, 12, 31, 23, 59, 58, 999}},
#endif
        // Beyond the years a date of four digits shows, or the system counts: zeros.
        {"UTC", 253'402'300'800'000, {}},
        {"UTC", std::numeric_limits<std::int64_t>::max(), {}},
        {"UTC", std::numeric_limits<std::int64_t>::min(), {}},
    };
    for (const auto& c : cases) {
        const testing_support::TimeZone zone(c.zone);
        EXPECT_EQ(localTime(c.unixMs), c.local) << c.zone << " " << c.unixMs;
    }
}

}  // namespace
}  // namespace ui
