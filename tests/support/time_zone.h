// A time zone for the length of a test: TZ set and read again by the C library, the one before
// (or none) back after, so that local times in a test are those its expectations work out.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/platform.h"

namespace testing_support {

class TimeZone {
public:
    // A zone as TZ names it: "UTC", or "XYZ-2" for two hours east of UTC without summer time.
    explicit TimeZone(const std::string& zone) {
        if (const char* before = std::getenv("TZ")) before_ = before;
        setEnvironment("TZ", zone);
        readZone();
    }
    ~TimeZone() {
        if (before_)
            setEnvironment("TZ", *before_);
        else
            unsetEnvironment("TZ");
        readZone();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    static void readZone() {
#ifdef _WIN32
        _tzset();
#else
        tzset();
#endif
    }
    std::optional<std::string> before_;
};

}  // namespace testing_support
