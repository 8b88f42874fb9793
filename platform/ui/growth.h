// How a control of a resizable window follows the window's size: its template place, with the
// edges its style bits name moved by as much as the window grew. The same arithmetic serves the
// model in dialog units and the Qt backend in pixels.
#pragma once

#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui {

// The place (left, top, right, bottom) in a window grown by dx and dy beyond its template size.
constexpr Rect grownPlace(Rect place, unsigned controlStyle, int dx, int dy) {
    const bool moveX = (controlStyle & style::moveRight) != 0;
    const bool moveY = (controlStyle & style::moveDown) != 0;
    if (moveX) place.left += dx;
    if (moveX || (controlStyle & style::growRight)) place.right += dx;
    if (moveY) place.top += dy;
    if (moveY || (controlStyle & style::growDown)) place.bottom += dy;
    return place;
}

}  // namespace ui
