// Dialog units to pixels, as the template coordinates are meant: x * baseX / 4, y * baseY / 8,
// rounded to nearest with halves away from zero.
#pragma once

#include <cstdint>

namespace ui {

constexpr int mulDiv(int value, int numerator, int denominator) {
    const std::int64_t p = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t q = p >= 0 ? (p + half) / denominator : (p - half) / denominator;
    return static_cast<int>(q);
}

struct BaseUnits {
    int x;
    int y;
};

constexpr int unitsToPixelsX(int x, BaseUnits b) { return mulDiv(x, b.x, 4); }
constexpr int unitsToPixelsY(int y, BaseUnits b) { return mulDiv(y, b.y, 8); }

// Base units from a font: horizontal advance of "A".."Z""a".."z", and the font height.
constexpr int baseUnitX(int advanceOf52Letters) { return (advanceOf52Letters / 26 + 1) / 2; }

// Fixed base units of the headless backend (those of an 8-point sans serif at 96 dpi).
constexpr BaseUnits headlessBaseUnits{6, 13};

}  // namespace ui
