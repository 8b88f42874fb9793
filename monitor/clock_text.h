// Moments of the wall clock as the monitors write them, in local time, 24-hour and zero-padded:
// the Frames window's rows ("12:34:56.789") and the clock columns of the saved .csv files
// ("2027-01-04 12:34:56.789"). A moment the system cannot show reads as zeros.
#pragma once

#include <cstdint>
#include <string>

namespace vorn {

// "hh:mm:ss.mmm".
std::string clockText(std::int64_t unixMs);
// "YYYY-MM-DD HH:MM:SS.mmm".
std::string dateClockText(std::int64_t unixMs);

}  // namespace vorn
