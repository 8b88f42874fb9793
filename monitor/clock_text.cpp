#include "monitor/clock_text.h"

#include <cstdio>

#include "platform/ui/ui.h"

namespace vorn {

std::string clockText(std::int64_t unixMs) {
    const ui::LocalTime t = ui::localTime(unixMs);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", t.hour, t.minute, t.second, t.millisecond);
    return text;
}

std::string dateClockText(std::int64_t unixMs) {
    const ui::LocalTime t = ui::localTime(unixMs);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return text;
}

}  // namespace vorn
