// The program's millisecond clock, which a test may replace.
#include <chrono>
#include <functional>

#include "platform/ui/ui.h"

namespace ui {

namespace {
std::function<std::uint32_t()> clockOverride;
}  // namespace

std::uint32_t currentTimeMs() {
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void setClock(std::function<std::uint32_t()> clock) { clockOverride = std::move(clock); }

bool clockIsReal() { return !clockOverride; }

}  // namespace ui
